/*
 * Looks up a graphic's rect, canvas and tint from its node on each call, so nothing is cached here
 * that could go stale.
 */
#include "engine/Graphic.h"

#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/TintSource.h"

namespace engine {

Graphic::~Graphic() = default;

void Graphic::Awake() {
    // Called for its side effect: a node without a rect gains one.
    GetRectTransform();
}

RectTransform& Graphic::GetRectTransform() const {
    if (auto* rect = GetComponent<RectTransform>()) {
        return *rect;
    }
    return GetNode().AddComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    return GetNode().GetComponentInParent<Canvas>();
}

Color Graphic::TintedColor() const {
    const auto* source = GetNode().GetComponentInParent<TintSource>();
    return source != nullptr ? color * source->TintFor(*this) : color;
}

}  // namespace engine
