#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace engine {

class Application;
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
//
// The layout is kept and worked out again only when this rect, an ancestor, the hierarchy on the
// way, the screen or the canvas's matching changed.
class RectTransform final : public Component {
  public:
    enum class Axis { Horizontal, Vertical };

    // Corners of the anchor rectangle as fractions of the parent rect, (0, 0) bottom-left.
    const Vector2& AnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(const Vector2& anchor) {
        m_anchorMin = anchor;
        Changed();
    }
    const Vector2& AnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(const Vector2& anchor) {
        m_anchorMax = anchor;
        Changed();
    }
    void SetAnchors(const Vector2& min, const Vector2& max);
    // The pivot's offset from the anchor reference point (the anchor rectangle's point at the
    // pivot's fractions), in reference units.
    const Vector2& AnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(const Vector2& position) {
        m_anchoredPosition = position;
        Changed();
    }
    // The rect's size minus the anchor rectangle's size, in reference units.
    const Vector2& SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(const Vector2& delta) {
        m_sizeDelta = delta;
        Changed();
    }
    // The point the rect is placed by and scales around, as fractions of its size.
    const Vector2& Pivot() const { return m_pivot; }
    void SetPivot(const Vector2& pivot) {
        m_pivot = pivot;
        Changed();
    }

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

    // What a kept frame was laid out against beyond the node's placement stamp.
    struct Screen {
        const Canvas* canvas = nullptr;
        float match = 0.0F;
        bool matchShortSide = false;
        int width = 0;
        int height = 0;
        friend bool operator==(const Screen&, const Screen&) = default;
    };

    static Frame FrameOf(const Node& node);
    static Frame ParentFrameOf(const Node& node);
    Frame LayoutIn(const Frame& parent) const;
    // This rect's frame, kept while nothing it comes from has changed.
    const Frame& KeptFrame() const;
    static Screen ScreenOf(const Canvas* canvas, const Application& application);
    void Changed();

    Vector2 m_anchorMin{0.5F, 0.5F};
    Vector2 m_anchorMax{0.5F, 0.5F};
    Vector2 m_anchoredPosition;
    Vector2 m_sizeDelta{100.0F, 100.0F};
    Vector2 m_pivot{0.5F, 0.5F};

    mutable Frame m_frame;
    mutable std::uint64_t m_frameStamp = 0;
    // The canvas is only read while the stamp is unchanged, which it cannot outlive.
    mutable const Canvas* m_frameCanvas = nullptr;
    mutable Screen m_frameScreen;
};

}  // namespace engine
