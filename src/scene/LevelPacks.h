#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "board/LevelController.h"

// The game's three level packs as the level controller holds them: pack PACK_EASY,
// PACK_MEDIUM and PACK_HARD in that order, each level with its board size, the rabbit's start
// cell, the time limit, the tutorial key and one Treasure category whose count is the level's
// treasure target. The categories hold no cells: the game builds and plays the level from its
// file (data/Levels/level_<pack>_<level>.xml), the one source of its numbers; these copies must
// agree with it, and the game and `meadowdash-levels validate` report a row that does not.
class LevelPacks final {
  public:
    LevelPacks() = delete;

    // What the screens show of each pack without building its levels, in pack order.
    static constexpr std::size_t kCount = 3;
    static constexpr std::array<const char*, kCount> kNameKeys = {
        "pack_name_easy", "pack_name_medium", "pack_name_hard"};
    // The pack's wolf, which the menus show for it.
    static constexpr std::array<const char*, kCount> kWolfSprites = {"wolf_easy", "wolf_medium",
                                                                     "wolf_hard"};

    // kCount packs, named by kNameKeys.
    static std::vector<LevelController::LevelPack> All();
};
