#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/LevelController.h"
#include "board/LevelLoader.h"
#include "levelgen/RoutePlanner.h"

// Checks that a level can be set up cleanly and won: first by the game's own loader rules
// (LevelLoader::FindFault: the board's size, the start and every placed cell on the board, no
// count above its cells), then one object per cell and none on the rabbit's start, no cells
// past a category's count, every treasure reachable from the start, and a time limit that
// allows the route to collect them. A file named as a shipped level must also agree with its
// pack row.
//
// The route is the RoutePlanner's, the one the test bot steers by: the rabbit crosses
// free cells, items and wolves' home cells; trees, rocks and caves block it, and pushing into a
// cave puts it on a free cell beside one of the other caves, drawn at random, so a cave counts
// with its worst landing. The route goes from the start to the nearest treasure not yet taken,
// again and again, timed at PlayerTuning::kGlideSpeed; it never beats the best route, so a limit
// that covers it is safe.
class LevelValidator final {
  public:
    static constexpr float kCaveTransitSeconds = RoutePlanner::kCaveTransitSeconds;
    // The time limit must be at least the route's gliding time times kRouteFactor plus
    // kSpareSeconds: a careful player turns, waits for wolves and starts late.
    static constexpr float kRouteFactor = 1.25F;
    static constexpr float kSpareSeconds = 2.0F;
    // Wolves' home cells must leave the rabbit room when the countdown ends: an easy or medium
    // wolf at least this many cells (rows plus columns) from the start, a hard wolf outside its
    // chase range (columns plus half the rows, rounded down, above kHardWolfRange).
    static constexpr int kWolfStartDistance = 5;
    static constexpr int kHardWolfRange = 3;

    struct Report {
        // One line per problem, each prefixed with the level's name and ": " by CheckFile.
        std::vector<std::string> problems;
        // The route's gliding time, caves at their worst landing; none when some treasure
        // cannot be reached.
        std::optional<float> routeSeconds;
        // The least time limit the route allows.
        std::optional<float> neededSeconds;
        // The level's own limit, in seconds.
        float timeLimit = 0.0F;

        bool Ok() const { return problems.empty(); }
    };

    LevelValidator() = delete;

    static Report Check(const LevelController::Level& level);
    // Reads the file through LevelLoader::ParseLevel and checks it; a file that cannot be read
    // or loaded gives one problem. A file named level_<pack>_<level>.xml whose level the packs
    // hold is compared with its pack row, a mismatch being one more problem. name prefixes
    // every line.
    static Report CheckFile(const std::filesystem::path& file, std::string_view name);
    // The level files under resourceRoot/Levels ("level_<pack>_<level>.xml"), by pack and
    // then level number; empty when there is no such folder.
    static std::vector<std::filesystem::path> ShippedLevels(
        const std::filesystem::path& resourceRoot);
};
