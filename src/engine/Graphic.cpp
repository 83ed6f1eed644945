/*
 * Finds what a graphic needs from its node and the nodes above it, and keeps the rect, tint source
 * and button between calls. The canvas is looked up afresh on each call.
 */
#include "engine/Graphic.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/TintSource.h"

namespace engine {

Graphic::~Graphic() = default;

// Called for its side effect: a node without a RectTransform gets one now.
void Graphic::Awake() {
    GetRectTransform();
}

RectTransform& Graphic::GetRectTransform() const {
    if (RectTransform* kept = m_rect.Get()) {
        return *kept;
    }
    auto* rect = GetComponent<RectTransform>();
    if (rect == nullptr) {
        rect = &GetNode().AddComponent<RectTransform>();
    }
    m_rect = rect;
    return *rect;
}

Canvas* Graphic::GetCanvas() const {
    return GetNode().GetComponentInParent<Canvas>();
}

Color Graphic::TintedColor() const {
    FindAbove();
    return m_tintSource != nullptr ? color * m_tintSource->TintFor(*this) : color;
}

const Button* Graphic::OwningButton() const {
    FindAbove();
    return m_button;
}

void Graphic::FindAbove() const {
    const std::uint64_t stamp = GetNode().PlacementStamp();
    if (stamp == m_aboveStamp) {
        return;
    }
    // Null results are kept under the stamp too, so a graphic with no button above it does not
    // search again on every call.
    m_aboveStamp = stamp;
    m_tintSource = GetNode().GetComponentInParent<TintSource>();
    m_button = GetNode().GetComponentInParent<Button>();
}

}  // namespace engine
