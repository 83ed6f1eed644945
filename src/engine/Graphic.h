#pragma once

#include <cstdint>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class Button;
class Canvas;
class RectTransform;
class TintSource;

// Base of what a canvas draws (Image, Text): a colour and a rect. A graphic is drawn when it is
// enabled, its node is active and a canvas holds it (see Canvas::GraphicsInDrawOrder).
class Graphic : public Component {
  public:
    // What a graphic is drawn as, so that the front end need not ask its type every frame.
    enum class Kind { Image, Text };

    ~Graphic() override;

    Kind GetKind() const { return m_kind; }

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
    // The nearest Button on this node or above it, which sinks the graphic while pressed; null
    // when there is none.
    const Button* OwningButton() const;

  protected:
    explicit Graphic(Kind kind) : m_kind(kind) {}

    void Awake() override;

  private:
    // The widgets above are found again only when the node's placement stamp changed (a new
    // parent, a component added or removed on the way); while it holds, they are alive.
    void FindAbove() const;

    Kind m_kind;
    mutable Ref<RectTransform> m_rect;
    mutable std::uint64_t m_aboveStamp = 0;
    mutable const TintSource* m_tintSource = nullptr;
    mutable const Button* m_button = nullptr;
};

}  // namespace engine
