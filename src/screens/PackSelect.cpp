/*
 * Locks each pack whose index is above the last unlocked one: with 1 unlocked, packs 0 and 1 can
 * be pressed and 2 onwards cannot.
 */
#include "screens/PackSelect.h"

#include <cstddef>

#include "engine/Button.h"
#include "engine/Node.h"
#include "services/GameStats.h"

void PackSelect::Refresh() {
    const int unlocked = GameStats::LastPackUnlocked();
    for (std::size_t pack = 0; pack < m_packButtons.size(); ++pack) {
        const bool locked = static_cast<int>(pack) > unlocked;
        if (engine::Button* button = m_packButtons[pack].Get()) {
            button->SetInteractable(!locked);
        }
        // m_locks may be shorter than m_packButtons.
        if (pack < m_locks.size()) {
            if (engine::Node* lock = m_locks[pack].Get()) {
                lock->SetActive(locked);
            }
        }
    }
}
