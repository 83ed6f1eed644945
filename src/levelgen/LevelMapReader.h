#pragma once

#include <stdexcept>
#include <string_view>

#include "board/LevelController.h"

// Turns a hand-drawn map into a level record, so that level makers draw boards instead of
// typing cells. The text, line by line:
//   # a comment            (and blank lines) are skipped
//   time 45                the time limit in seconds (required; more than 0, at most
//                          kMaxSeconds)
//   tutorial tutorial_move the tutorial key (optional)
//   |..T.#|                one board row, the top row first; every row as wide as the first;
//                          a leading row number and frame lines "+--+" or rulers of digits,
//                          as LevelPrinter draws them, are allowed
// Cells use LevelPrinter's characters; exactly one 'R' marks the rabbit's start. The level
// gets one category per kind present, in GridObjectType order, each with its cells in reading
// order (top row first, left to right) and a count equal to their number.
class LevelMapReader final {
  public:
    // what() names the source and the line.
    class MapError final : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    LevelMapReader() = delete;

    // Longest time limit a map may give: an hour, far past any board's route.
    static constexpr float kMaxSeconds = 3600.0F;

    static LevelController::Level Read(std::string_view text, std::string_view source);
};
