/*
 * Copies the button's pulsing state to the glow node each frame, calling SetActive only when the
 * two differ.
 */
#include "screens/PulseGlow.h"

#include "engine/Node.h"
#include "screens/ButtonLevelSelect.h"

void PulseGlow::Update() {
    const ButtonLevelSelect* button = m_button.Get();
    engine::Node* glow = m_glow.Get();
    if (button == nullptr || glow == nullptr) {
        return;
    }
    if (glow->ActiveSelf() != button->IsPulsing()) {
        glow->SetActive(button->IsPulsing());
    }
}
