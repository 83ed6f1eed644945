#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

class Button;
class Canvas;
class RectTransform;

// Base of what a canvas draws (Image, Text): a colour and a rect. A graphic is drawn when it is
// enabled, its node is active and a canvas holds it (see Canvas::GraphicsInDrawOrder).
class Graphic : public Component {
  public:
    ~Graphic() override;

    // Scene settings
    Color color = Color::White();
    // Whether pointer ray casts hit this graphic (and so whether it blocks what lies below).
    bool raycastTarget = true;

    // The node's rect; one is added when the node has none (a graphic always has a rect).
    RectTransform& GetRectTransform() const;
    Canvas* GetCanvas() const;
    // The nearest Button on this node or above it; null if none.
    Button* EnclosingButton() const;
    // color as drawn: times the enclosing button's tint when this is the button's target
    // graphic; any other graphic of a button (a label, an icon) takes only the tint's alpha, so
    // a disabled button fades as a whole.
    Color TintedColor() const;

  protected:
    Graphic() = default;

    void Awake() override;
};

}  // namespace engine
