#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/TextAnchor.h"
#include "engine/Vector2.h"

namespace engine {

class Node;
class RectTransform;
class Text;

// The palette and widget helpers of the engine's own stand-in screens (simulated adverts, local
// game services), which are drawn without the game's art and share one look.
class StandInUi final {
  public:
    StandInUi() = delete;

    static constexpr int kBodyFont = 32;

    static Color Panel();
    static Color Outline();
    // Text, and the veils behind the views.
    static Color Ink();
    // Buttons of lesser weight: skip, close.
    static Color Secondary();

    // A new child of parent whose rect has anchor as its pivot too: (0, 0) puts it in the
    // parent's bottom-left corner, offset by position.
    static RectTransform& Place(Node& parent, const std::string& name, Vector2 anchor,
                                Vector2 position, Vector2 size);
    // Makes rect fill its parent, inset on every side.
    static void Stretch(RectTransform& rect, float inset);
    // A new child of parent showing text in ink, placed as Place does; it takes no presses.
    static Text& Label(Node& parent, const std::string& name, std::string text, Vector2 anchor,
                       Vector2 position, Vector2 size, TextAnchor alignment, bool bold = false,
                       int fontSize = kBodyFont);
};

}  // namespace engine
