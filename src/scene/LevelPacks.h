#pragma once

#include <vector>

#include "board/LevelController.h"

// The game's three level packs as the level controller holds them: pack PACK_EASY,
// PACK_MEDIUM and PACK_HARD in that order, each level with its board size, the rabbit's start
// cell, the time limit, the tutorial key and one Treasure category whose count is the level's
// treasure target. The categories hold no cells: the board is always built from the level
// file (data/Levels/level_<pack>_<level>.xml), which must agree with these records.
class LevelPacks final {
  public:
    LevelPacks() = delete;

    static std::vector<LevelController::LevelPack> All();
};
