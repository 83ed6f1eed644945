/*
 * Switches on the title whose index equals the map's difficulty and the others off; without a map,
 * titles stay as they are.
 */
#include "screens/PackTitle.h"

#include <cstddef>

#include "engine/Node.h"
#include "screens/LevelSelect.h"

void PackTitle::OnEnable() {
    const LevelSelect* map = m_levelSelect.Get();
    if (map == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < m_titles.size(); ++i) {
        if (engine::Node* title = m_titles[i].Get()) {
            title->SetActive(static_cast<int>(i) == map->Difficulty());
        }
    }
}
