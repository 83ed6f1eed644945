/*
 * Polls the seconds left and divides them by the most seen during the current boost, so it needs
 * no signal when a boost starts, grows or ends.
 */
#include "screens/BootsTimer.h"

#include "common/ProgressBar.h"
#include "engine/Node.h"

void BootsTimer::OnEnable() {
    Refresh();
}

void BootsTimer::Update() {
    Refresh();
}

void BootsTimer::Refresh() {
    const float left = m_secondsLeft ? m_secondsLeft() : 0.0F;
    if (left <= 0.0F) {
        // Forgetting the old length lets a shorter boost start full next time.
        m_full = 0.0F;
        m_fraction = 0.0F;
    } else {
        // A boost that grew (more boots) is full again at its new length.
        if (left > m_full) {
            m_full = left;
        }
        // With 5 seconds as full and 3 left this is 0.6; boots that raise the time left to 8 make
        // it 1 again.
        m_fraction = left / m_full;
        if (ProgressBar* bar = m_bar.Get()) {
            bar->SetStatus(m_fraction);
        }
    }
    if (engine::Node* shown = m_shown.Get();
        shown != nullptr && shown->ActiveSelf() != (left > 0.0F)) {
        shown->SetActive(left > 0.0F);
    }
}
