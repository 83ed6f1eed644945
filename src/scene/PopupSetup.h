#pragma once

#include "engine/Template.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

class PopupFactory;

// The scene's popups: a node "Popups" with its own canvas drawn over every other screen, holding
// the PopupFactory, its dimming background panel (first child, inactive until a popup raises it)
// and, once shown, the popups themselves. One template per PopupFactory::PopupType, each on the
// panel card that the screens use, centred: title, message (and, for the icon kinds, an icon
// between them) and the buttons along the bottom. The two-button kinds carry a
// PopupMessagePositiveNegativeAction, the positive button on the right and the negative one on
// the left, labelled with the language's "button_ok" and "button_cancel" until a record names
// them; MessageDestructiveAction's positive button is the red one. The notices carry a
// PopupMessagePositiveAction with one centred "button_ok". Every kind blocks the rest of the
// interface while up. Pictures come from engine::AssetLibrary by name; without them the panel
// is a flat patch and the buttons flat colours.
class PopupSetup final {
  public:
    PopupSetup() = delete;

    static constexpr int kCanvasSortingOrder = 100;

    // The node "Popups" with its canvas, panel and factory, every field set.
    static engine::Template PopupsTemplate();
    // Places PopupsTemplate under canvasParent (a root when null). The scene needs an
    // EventSystem of its own for the buttons, and an AudioController for their sound.
    static PopupFactory& Build(engine::Scene& scene, engine::Node* canvasParent);
    struct Kind {
        // A negative button beside the positive one; otherwise a notice with one button.
        bool twoButtons = false;
        bool withIcon = false;
        // The positive button loses something (a reset): red.
        bool destructive = false;
    };
    // The template for one popup type.
    static engine::Template MessageTemplate(const char* name, Kind kind);
};
