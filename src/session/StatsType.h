#pragma once

#include <cstdint>

// The quantities that GameplaySession counts and announces; the value is also the index of the
// head-up display's flying icon for that kind.
enum class StatsType : std::int32_t {
    // Carrots collected in the running level.
    Carrot = 0,
    // Pieces of meat held in the running level.
    Meat = 1,
    // Treasures collected in the running level.
    Treasure = 2,
    // Gold carrots owned: the saved balance, not a per-level count.
    CarrotGold = 3,
    // Seconds on the level's clock.
    Seconds = 4,
};
