#pragma once

#include "engine/Template.h"

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace GDPR {
class GDPRConsentPanel;
}  // namespace GDPR

// The privacy-consent question: a root "Consent" with its own canvas, drawn over the screens and
// under the popups, holding the panel's own table of translations (GDPR/values + tag), the
// GDPRConsentPanel and its two layouts, "Landscape" and "Portrait", both inactive until the panel
// opens one. Each layout dims and swallows everything below it and offers the two answers (the
// primary one, which takes the keyboard focus first, allows personalised adverts), and a button
// that opens the privacy policy, whose address it also shows. An answer is stored and closes the
// layout.
class ConsentSetup final {
  public:
    ConsentSetup() = delete;

    // Over the screens (0) and their overlay (10), under the popups (100).
    static constexpr int kCanvasSortingOrder = 50;
    static constexpr const char* kPolicyLink = "https://meadowdash.example.org/privacy";

    // The node "Consent", every field set.
    static engine::Template ConsentTemplate();
    // Places ConsentTemplate as a root and returns the registered panel: this one, or the one
    // already registered when this copy has destroyed itself.
    static GDPR::GDPRConsentPanel& Build(engine::Scene& scene);
    // Makes a press of button (inside a template's factory, e.g. a settings screen's) open the
    // consent panel again, through a GDPRButton on the button's node.
    static void BindReopen(engine::Button& button);
};
