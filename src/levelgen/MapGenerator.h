#pragma once

#include <cstdint>
#include <string>

#include "board/LevelController.h"
#include "levelgen/LevelValidator.h"

// Seeded boards like the medium pack's (data/Levels/README.md): 12 to 16 columns and 8 to 10
// rows; hedges of trees and walls of rocks, most with a gap, and a few loose rocks; five to
// eight treasures, up to two carrots, sometimes meat, boots or a pair of caves; one to three
// wolves, mostly roaming ones, now and then a pacing or a chasing one, all far enough from the
// rabbit's start by the left edge; and a clock that gives the validator's route a margin.
// Walls never seal a pocket: a cell the rabbit cannot walk to from its start is filled with
// hedge, and items and wolves go only where it can walk. The same seed gives the same level on
// every machine (SplitMix64, and the validator's arithmetic in float).
class MapGenerator final {
  public:
    struct Generated {
        // The map as LevelMapReader reads it, its time line first.
        std::string map;
        LevelController::Level level;
        // The validator's verdict; a seed whose level it refuses is one to pass over.
        LevelValidator::Report report;
    };

    MapGenerator() = delete;

    // The clock is the validator's least time for the route times 1 + this share, drawn from
    // the range, rounded up to whole seconds.
    static constexpr int kLeastMarginPercent = 15;
    static constexpr int kMostMarginPercent = 40;

    static Generated Generate(std::uint64_t seed);
};
