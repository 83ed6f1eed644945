#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "flow/DailyChallenge.h"

// Where the game controller gets the daily level: a maker above the flow (levelgen's
// DailyLevelMaker), which the front end places in the scene with the day it read from its
// clock, since game code reads none.
class DailySource : public engine::Component {
  public:
    // The day the front end gave, in days since 1970-01-01, UTC.
    virtual std::int64_t Today() const = 0;
    // Moves today's preparation on by a bounded share of a frame; today's level once it has
    // been proven winnable, else null (call again next frame).
    virtual const DailyChallenge* Prepare() = 0;
};
