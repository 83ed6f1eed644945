#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "board/LevelController.h"
#include "engine/Vector2Int.h"
#include "scene/LevelPacks.h"

namespace e2e_test {

// Every level of the shipped packs, pack by pack: x is the pack, y the level in it.
inline std::vector<engine::Vector2Int> ShippedLevels() {
    std::vector<engine::Vector2Int> levels;
    const std::vector<LevelController::LevelPack> packs = LevelPacks::All();
    for (int pack = 0; pack < static_cast<int>(packs.size()); ++pack) {
        for (int level = 0; level < packs[static_cast<std::size_t>(pack)].LevelsCount(); ++level) {
            levels.emplace_back(pack, level);
        }
    }
    return levels;
}

// The name of a test run on one shipped level: Pack<pack>Level<level>.
inline std::string LevelTestName(const testing::TestParamInfo<engine::Vector2Int>& info) {
    return "Pack" + std::to_string(info.param.x) + "Level" + std::to_string(info.param.y);
}

}  // namespace e2e_test
