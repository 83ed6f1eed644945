#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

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
    // color as drawn: times the tint of the nearest TintSource on this node or above it (a
    // button tints its target graphic fully; its other graphics, such as a label or an icon,
    // take only the tint's alpha, so a disabled button fades as a whole).
    Color TintedColor() const;

  protected:
    Graphic() = default;

    void Awake() override;
};

}  // namespace engine
