/*
 * Supplies fixed colours and builds simple UI nodes. Label goes through Place, which creates the
 * node and its RectTransform, and then adds the text; Stretch instead adjusts a rect that already
 * exists.
 */
#include "engine/StandInUi.h"

#include <utility>

#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace engine {

Color StandInUi::Panel() {
    return Color::FromHex(0xFFF8E1);
}

Color StandInUi::Outline() {
    return Color::FromHex(0x6D4C41);
}

Color StandInUi::Ink() {
    return Color::FromHex(0x3E2723);
}

Color StandInUi::Secondary() {
    return Color::FromHex(0xFFB300);
}

RectTransform& StandInUi::Place(Node& parent, const std::string& name, Vector2 anchor,
                                Vector2 position, Vector2 size) {
    Node& node = parent.GetScene().CreateNode(name, &parent);
    auto& rect = node.AddComponent<RectTransform>();
    // Both anchors are the same point, so the rect does not grow with its parent and size is its
    // full size.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

void StandInUi::Stretch(RectTransform& rect, float inset) {
    rect.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    rect.SetPivot({0.5F, 0.5F});
    rect.SetAnchoredPosition({0.0F, 0.0F});
    // The anchors span the parent, so this is a difference from the parent's size: an inset of 10
    // gives -20 per axis, shared equally between opposite sides by the centred pivot.
    rect.SetSizeDelta({-2.0F * inset, -2.0F * inset});
}

Text& StandInUi::Label(Node& parent, const std::string& name, std::string text, Vector2 anchor,
                       Vector2 position, Vector2 size, TextAnchor alignment, bool bold,
                       int fontSize) {
    auto& label = Place(parent, name, anchor, position, size).GetNode().AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.font = bold ? "DejaVuSans-Bold" : "DejaVuSans";
    label.alignment = alignment;
    // Replaces the dark grey set by Text's constructor.
    label.color = Ink();
    label.raycastTarget = false;
    return label;
}

}  // namespace engine
