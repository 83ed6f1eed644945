#pragma once

#include <vector>

#include "board/LevelController.h"

// One object that level setup creates for a level, on the cell it gets there.
struct PlacedObject final {
    LevelController::GridObjectType type = LevelController::GridObjectType::Treasure;
    CellIndex cell;
    // The position of its category in the level's list, from 0.
    int category = 0;

    // Every object level setup places, in creation order: per category, its first count
    // cells. Objects of a category with fewer cells than its count get no cell and are left
    // out; cells past the count are not used.
    static std::vector<PlacedObject> AllOf(const LevelController::Level& level);
};
