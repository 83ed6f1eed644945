#include "engine/Graphic.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/RectTransform.h"

namespace engine {

Graphic::~Graphic() = default;

void Graphic::Awake() {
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

Button* Graphic::EnclosingButton() const {
    return GetNode().GetComponentInParent<Button>();
}

Color Graphic::TintedColor() const {
    const Button* button = EnclosingButton();
    if (button == nullptr) {
        return color;
    }
    const Color tint = button->CurrentTint();
    if (button->targetGraphic.Get() == this) {
        return color * tint;
    }
    return color.WithAlpha(color.a * tint.a);
}

}  // namespace engine
