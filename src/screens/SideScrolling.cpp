/*
 * Moves a rect by speed each frame and wraps it at the limits.
 */
#include "screens/SideScrolling.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"

void SideScrolling::Awake() {
    m_rectTransform = GetComponent<engine::RectTransform>();
    if (!m_rectTransform) {
        engine::Log::Error("SideScrolling: no RectTransform on its node");
    }
}

void SideScrolling::Update() {
    engine::RectTransform* rect = m_rectTransform.Get();
    if (rect == nullptr) {
        return;
    }
    engine::Vector2 position = rect->AnchoredPosition();
    position.x += speed;
    // The overshoot is dropped: with limits (-100, 100) and speed -3, a rect at -99 reaches -102
    // and is put at 100.
    if (position.x < limits.x) {
        position.x = limits.y;
    }
    if (position.x > limits.y) {
        position.x = limits.x;
    }
    rect->SetAnchoredPosition(position);
}
