#pragma once

#include "engine/Template.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

class PopupFactory;

// The scene's popups: a node "Popups" with its own canvas drawn over every other screen, holding
// the PopupFactory, its dimming background panel (first child, inactive until a popup raises it)
// and, once shown, the popups themselves. Both templates carry a
// PopupMessagePositiveNegativeAction on a panel centred on the screen: title, message (and, for
// MessagePositiveNegativeIcon, an icon between them), the positive button on the right and the
// negative one on the left, labelled with the language's "button_ok" and "button_cancel" until a
// record names them. Both block the rest of the interface while up. Pictures come from
// engine::AssetLibrary by name; the buttons fall back to flat colours without them.
class PopupSetup final {
  public:
    PopupSetup() = delete;

    static constexpr int kCanvasSortingOrder = 100;

    // The node "Popups" with its canvas, panel and factory, every field set.
    static engine::Template PopupsTemplate();
    // Places PopupsTemplate under canvasParent (a root when null). The scene needs an
    // EventSystem of its own for the buttons, and an AudioController for their sound.
    static PopupFactory& Build(engine::Scene& scene, engine::Node* canvasParent);
    // The template for one popup type; withIcon adds the icon widget.
    static engine::Template MessageTemplate(const char* name, bool withIcon);
};
