#pragma once

#include <cstdint>

#include "board/LevelController.h"
#include "session/StarRating.h"

// Today's daily level as the game plays it.
struct DailyChallenge final {
    // Days since 1970-01-01, UTC.
    std::int64_t day = 0;
    LevelController::Level level;
    StarThresholds stars;
};
