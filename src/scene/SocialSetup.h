#pragma once

#include "engine/Ref.h"
#include "engine/Template.h"

namespace engine {
class Scene;
}  // namespace engine

namespace QuillmoorSocial {
class ShareSystem;
class SocialSystem;
}  // namespace QuillmoorSocial

class GameplaySession;

// Rating, feedback and sharing in the game scene: a node "Social" with its own canvas above the
// screens (below the popups, so that a message raised from the panel shows over it) holding the
// SocialSystem and the rate panel (inactive until opened): a row of stars and
// three answers, "rate now" (the store page), "it's okay" and "not really" (a feedback mail), and
// "later", which leaves the question unanswered. Pressing the stars is the "rate now" answer.
// The back key closes the panel, and while it is up the menus do not hear that key. The
// ShareSystem sits on a node "Share" of its own, which belongs to the scene.
//
// After a won level, once the end screen's won banner has been up for OFFER_DELAY seconds, the
// panel is offered (SocialSystem::RatePopUp, so never again once answered), at most once a run
// and never over a popup.
//
// A settings screen reaches the same through OpenRatePanel, SendFeedback and ShareGame, which do
// nothing while the scene has no SocialSystem (or, for ShareGame, no ShareSystem).
class SocialSetup final {
  public:
    SocialSetup() = delete;

    // Above every screen, below PopupSetup::kCanvasSortingOrder.
    static constexpr int kCanvasSortingOrder = 90;
    // Seconds of engine time between a win and the offer.
    static constexpr float OFFER_DELAY = 1.2F;
    // Last part of the subject of a mail sent from SendFeedback.
    static constexpr const char* FEEDBACK_SUBJECT = "Feedback";

    struct Pieces {
        engine::Ref<QuillmoorSocial::SocialSystem> social;
        engine::Ref<QuillmoorSocial::ShareSystem> share;
    };

    // The node "Social", every field set; kept across scene loads by its SocialSystem.
    static engine::Template SocialTemplate();
    // The node "Share" with the ShareSystem.
    static engine::Template ShareTemplate();
    // The offer after a won level, listening to session's OnGameWon.
    static engine::Template RateOfferTemplate(const engine::Ref<GameplaySession>& session);
    // Places both (the offer only with a session). The scene needs an EventSystem for the
    // buttons, an AudioController for their sound and a PopupFactory for the copied-link
    // message.
    static Pieces Build(engine::Scene& scene, GameplaySession* session);

    static void OpenRatePanel();
    static void SendFeedback();
    static void ShareGame();
};
