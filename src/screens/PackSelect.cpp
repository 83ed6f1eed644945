/*
 * Refresh makes two passes over the packs: the first sets buttons and locks from the last unlocked
 * pack, the second writes star totals, adding up the saved records through PackStars.
 */
#include "screens/PackSelect.h"

#include <cstddef>
#include <optional>
#include <string>

#include "board/LevelController.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "services/GameStats.h"

int PackSelect::PackStars(int pack, int levelCount) {
    int stars = 0;
    for (int level = 0; level < levelCount; ++level) {
        // A level without a record adds nothing.
        if (const std::optional<LevelRecord> record = GameStats::GetLevelRecord(pack, level)) {
            stars += record->stars;
        }
    }
    return stars;
}

void PackSelect::Refresh() {
    const int unlocked = GameStats::LastPackUnlocked();
    for (std::size_t pack = 0; pack < m_packButtons.size(); ++pack) {
        // The last unlocked id is itself open: with 2, packs 0 to 2 can be pressed and 3 is
        // locked.
        const bool locked = static_cast<int>(pack) > unlocked;
        if (engine::Button* button = m_packButtons[pack].Get()) {
            button->SetInteractable(!locked);
        }
        if (pack < m_locks.size()) {
            if (engine::Node* lock = m_locks[pack].Get()) {
                lock->SetActive(locked);
            }
        }
    }
    const LevelController* levels = m_levelController.Get();
    for (std::size_t pack = 0; pack < m_starTexts.size(); ++pack) {
        engine::Text* text = m_starTexts[pack].Get();
        // The count is checked before Packs() is indexed; a pack that fails here keeps the text it
        // had.
        if (text == nullptr || levels == nullptr ||
            static_cast<int>(pack) >= levels->PacksCount()) {
            continue;
        }
        const int count = levels->Packs()[pack].LevelsCount();
        text->text = std::to_string(PackStars(static_cast<int>(pack), count)) + "/" +
                     std::to_string(3 * count);
    }
}
