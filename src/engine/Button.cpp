/*
 * Holds a button's press and interactable state and derives its tint from them. Clicks reach
 * listeners only through Click, which checks the state again.
 */
#include "engine/Button.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
    m_interactable = interactable;
    if (!interactable) {
        m_pressed = false;
    }
}

Color Button::CurrentTint() const {
    if (!m_interactable) {
        return disabledColor;
    }
    return m_pressed ? pressedColor : normalColor;
}

void Button::Click() {
    if (m_interactable && IsActiveAndEnabled()) {
        onClick.Raise();
    }
}

Color Button::TintFor(const Graphic& graphic) const {
    const Color tint = CurrentTint();
    if (targetGraphic.Get() == &graphic) {
        return tint;
    }
    // White leaves the other graphics' colours alone, while the shared alpha fades the whole
    // button together.
    return {1.0F, 1.0F, 1.0F, tint.a};
}

void Button::Awake() {
    if (!targetGraphic) {
        // Fills in only an empty target, so one set beforehand is kept.
        targetGraphic = GetComponent<Graphic>();
    }
}

void Button::OnDisable() {
    m_pressed = false;
}

}  // namespace engine
