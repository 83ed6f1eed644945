#pragma once

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace engine {

class Canvas;

// Places a UI node inside its parent's rect. Layout values are in reference units (the
// canvas's 1600 × 900 space); world values are screen pixels, origin bottom-left, y up, the same
// space as Input's pointer.
//
// UI nodes are placed by their RectTransform only: the node's local position and rotation play
// no part. Its local scale (x, y) does: it scales the rect and everything below it around the
// pivot, without changing the layout values.
//
// The parent rect is that of the nearest ancestor with a RectTransform or a Canvas (plain nodes
// in between are passed through); a node with a Canvas fills the screen whatever its own values.
// A rect with no such ancestor is laid out against the screen as a default canvas would be.
class RectTransform final : public Component {
  public:
    enum class Axis { Horizontal, Vertical };

    // Corners of the anchor rectangle as fractions of the parent rect, (0, 0) bottom-left.
    const Vector2& AnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(const Vector2& anchor) { m_anchorMin = anchor; }
    const Vector2& AnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(const Vector2& anchor) { m_anchorMax = anchor; }
    void SetAnchors(const Vector2& min, const Vector2& max);
    // The pivot's offset from the anchor reference point (the anchor rectangle's point at the
    // pivot's fractions), in reference units.
    const Vector2& AnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(const Vector2& position) { m_anchoredPosition = position; }
    // The rect's size minus the anchor rectangle's size, in reference units.
    const Vector2& SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(const Vector2& delta) { m_sizeDelta = delta; }
    // The point the rect is placed by and scales around, as fractions of its size.
    const Vector2& Pivot() const { return m_pivot; }
    void SetPivot(const Vector2& pivot) { m_pivot = pivot; }

    // The rect in reference units relative to the pivot (x, y = -pivot × size).
    engine::Rect Rect() const;
    // Width and height in reference units, before any scale.
    Vector2 Size() const;
    // Changes sizeDelta so that the rect gets this size with the current anchors.
    void SetSize(const Vector2& size);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rect on screen in pixels, with the canvas scale and every local scale on the way.
    engine::Rect WorldRect() const;
    // The pivot on screen, in pixels.
    Vector2 WorldPosition() const;
    // Moves the rect (through anchoredPosition) so that its pivot lands on this screen point.
    // An axis along which an ancestor's scale is zero is left alone. No effect on a canvas node.
    void SetWorldPosition(const Vector2& screenPosition);
    // Screen pixels per reference unit of this rect along x and y (negative when mirrored).
    Vector2 WorldScale() const;

    // The canvas this rect is drawn by: on its node or the nearest above it; null if none.
    Canvas* GetCanvas() const;

  private:
    // A node's placement on screen: its pivot in pixels, pixels per reference unit, and its rect
    // in reference units relative to the pivot.
    struct Frame {
        Vector2 origin;
        Vector2 scale;
        engine::Rect rect;
    };

    static Frame FrameOf(const Node& node);
    static Frame ParentFrameOf(const Node& node);
    Frame LayoutIn(const Frame& parent) const;

    Vector2 m_anchorMin{0.5F, 0.5F};
    Vector2 m_anchorMax{0.5F, 0.5F};
    Vector2 m_anchoredPosition;
    Vector2 m_sizeDelta{100.0F, 100.0F};
    Vector2 m_pivot{0.5F, 0.5F};
};

}  // namespace engine
