/*
 * Works out where a node's rectangle lies on screen and keeps the result until something it
 * depends on changes. Queries go through FrameOf, which takes a canvas's frame from the screen and
 * other rectangles' frames from KeptFrame; that in turn lays the rectangle out inside its nearest
 * enclosing frame, so a query can climb up to the canvas. A frame holds the pivot's screen
 * position, the accumulated scale and a rectangle in local units measured from the pivot. Setters
 * change the layout fields and then call Changed, on which the kept frames rely.
 */
#include "engine/RectTransform.h"

#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"

namespace engine {

namespace {

Vector2 Xy(const Vector3& v) {
    return {v.x, v.y};
}

}  // namespace

// Size delta and anchored position stay as they are, so new anchors can move and resize the
// rectangle.
void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    m_anchorMin = min;
    m_anchorMax = max;
    Changed();
}

void RectTransform::Changed() {
    GetNode().MarkPlacementChanged();
}

engine::Rect RectTransform::Rect() const {
    return FrameOf(GetNode()).rect;
}

Vector2 RectTransform::Size() const {
    return Rect().Size();
}

void RectTransform::SetSize(const Vector2& size) {
    SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    // The size delta is what the anchors don't already span: with a parent 800 wide and anchors at
    // 0.25 and 0.75 the span is 400, so a size of 500 stores 100.
    const Vector2 anchorSpan =
        Vector2::Scale(ParentFrameOf(GetNode()).rect.Size(), m_anchorMax - m_anchorMin);
    if (axis == Axis::Horizontal) {
        m_sizeDelta.x = size - anchorSpan.x;
    } else {
        m_sizeDelta.y = size - anchorSpan.y;
    }
    Changed();
}

engine::Rect RectTransform::WorldRect() const {
    const Frame frame = FrameOf(GetNode());
    const Vector2 a = frame.origin + Vector2::Scale(frame.scale, frame.rect.Min());
    const Vector2 b = frame.origin + Vector2::Scale(frame.scale, frame.rect.Max());
    // A negative scale swaps the corners, so they are sorted again per axis.
    return engine::Rect::MinMax(Vector2::Min(a, b), Vector2::Max(a, b));
}

Vector2 RectTransform::WorldPosition() const {
    return FrameOf(GetNode()).origin;
}

void RectTransform::SetWorldPosition(const Vector2& screenPosition) {
    // FrameOf ignores the anchored position of a canvas node, so setting it would move nothing.
    if (GetNode().GetComponent<Canvas>() != nullptr) {
        return;
    }
    const Frame parent = ParentFrameOf(GetNode());
    const Frame current = LayoutIn(parent);
    // Solve origin = parent.origin + parent.scale * local for the pivot's local position; the
    // anchored position moves by the same amount.
    const Vector2 wanted = screenPosition - current.origin;
    // With a zero scale no local offset can move the pivot on screen, so that axis is left alone
    // instead of dividing by zero.
    if (parent.scale.x != 0.0F) {
        m_anchoredPosition.x += wanted.x / parent.scale.x;
    }
    if (parent.scale.y != 0.0F) {
        m_anchoredPosition.y += wanted.y / parent.scale.y;
    }
    Changed();
}

Vector2 RectTransform::WorldScale() const {
    return FrameOf(GetNode()).scale;
}

Canvas* RectTransform::GetCanvas() const {
    return GetNode().GetComponentInParent<Canvas>();
}

RectTransform::Frame RectTransform::FrameOf(const Node& node) {
    const auto* rect = node.GetComponent<RectTransform>();
    // The canvas check comes first: a RectTransform on the same node contributes only its pivot.
    // With a 1600x1200 screen, scale 2 and a centred pivot, the origin is (800, 600) and the
    // rectangle runs from (-400, -300) with size 800x600.
    if (const auto* canvas = node.GetComponent<Canvas>()) {
        const Application& application = node.GetScene().GetEngine().GetApplication();
        const float scale = canvas->ScaleFactor();
        const Vector2 screen = application.ScreenSize();
        const Vector2 pivot = rect != nullptr ? rect->m_pivot : Vector2::Zero();
        const Vector2 size = screen / scale;
        const Vector2 min = -Vector2::Scale(pivot, size);
        return {Vector2::Scale(pivot, screen), {scale, scale}, {min.x, min.y, size.x, size.y}};
    }
    if (rect != nullptr) {
        return rect->KeptFrame();
    }
    return ParentFrameOf(node);
}

const RectTransform::Frame& RectTransform::KeptFrame() const {
    const Node& node = GetNode();
    const std::uint64_t stamp = node.PlacementStamp();
    const Application& application = GetEngine().GetApplication();
    // The stamp covers the way up to the canvas (and keeps the canvas alive while it holds);
    // the canvas's own frame also follows the screen and its matching, which no stamp sees.
    if (stamp == m_frameStamp && ScreenOf(m_frameCanvas, application) == m_frameScreen) {
        return m_frame;
    }
    m_frame = LayoutIn(ParentFrameOf(node));
    m_frameStamp = stamp;
    m_frameCanvas = node.GetComponentInParent<Canvas>();
    m_frameScreen = ScreenOf(m_frameCanvas, application);
    return m_frame;
}

RectTransform::Screen RectTransform::ScreenOf(const Canvas* canvas,
                                              const Application& application) {
    return {canvas, canvas != nullptr ? canvas->matchWidthOrHeight : 0.0F,
            canvas != nullptr && canvas->matchShortSide, application.ScreenWidth(),
            application.ScreenHeight()};
}

// Ancestors with neither component are skipped, so their local scale has no effect here. Without
// any frame above, the whole screen serves as parent, with its origin at zero.
RectTransform::Frame RectTransform::ParentFrameOf(const Node& node) {
    for (const Node* parent = node.Parent(); parent != nullptr; parent = parent->Parent()) {
        if (parent->GetComponent<RectTransform>() != nullptr ||
            parent->GetComponent<Canvas>() != nullptr) {
            return FrameOf(*parent);
        }
    }
    const Application& application = node.GetScene().GetEngine().GetApplication();
    const float scale = Canvas::ScaleFactorFor(application, Canvas::kDefaultMatchWidthOrHeight);
    const Vector2 size = application.ScreenSize() / scale;
    return {Vector2::Zero(), {scale, scale}, {0.0F, 0.0F, size.x, size.y}};
}

RectTransform::Frame RectTransform::LayoutIn(const Frame& parent) const {
    const Vector2 parentMin = parent.rect.Min();
    const Vector2 parentSize = parent.rect.Size();
    const Vector2 anchorMin = parentMin + Vector2::Scale(m_anchorMin, parentSize);
    const Vector2 anchorMax = parentMin + Vector2::Scale(m_anchorMax, parentSize);
    // Equal anchors span nothing, so the size delta is then the full size; with separate anchors
    // it is added to the stretched span.
    const Vector2 size = anchorMax - anchorMin + m_sizeDelta;
    const Vector2 pivotInParent =
        anchorMin + Vector2::Scale(anchorMax - anchorMin, m_pivot) + m_anchoredPosition;
    const Vector2 min = -Vector2::Scale(m_pivot, size);
    return {parent.origin + Vector2::Scale(parent.scale, pivotInParent),
            Vector2::Scale(parent.scale, Xy(GetNode().LocalScale())),
            {min.x, min.y, size.x, size.y}};
}

}  // namespace engine
