/*
 * Judges a level and reports what is wrong as lines of text. The loader's own fault test runs
 * first and ends the check when it finds something, because the later steps count on cells that
 * lie on the board. After it, the level is expanded once into placed objects and a route planner,
 * which the checks for categories, cells, wolves, caves and the route share, each adding to the
 * same report. Checking a file wraps this in reading, parsing and a comparison with the pack row,
 * and puts the level's name before every line.
 */
#include "levelgen/LevelValidator.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <optional>
#include <regex>
#include <span>
#include <string>
#include <tuple>
#include <utility>

#include "board/LevelLoader.h"
#include "engine/RegularFile.h"
#include "engine/Resources.h"
#include "levelgen/PlacedObject.h"
#include "levelgen/RoutePlanner.h"
#include "scene/LevelPacks.h"

namespace {

using Level = LevelController::Level;
using GridObjectType = LevelController::GridObjectType;

std::string FormatCell(const CellIndex& cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

std::string FormatSeconds(float seconds) {
    std::array<char, 32> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.1f", static_cast<double>(seconds));
    return buffer.data();
}

std::string TypeName(GridObjectType type) {
    return LevelController::GridObjectTypeName(type);
}

bool IsBlocking(GridObjectType type) {
    return type == GridObjectType::Trees || type == GridObjectType::Rocks ||
           type == GridObjectType::Cave;
}

bool IsWolf(GridObjectType type) {
    return type == GridObjectType::Wolf_easy || type == GridObjectType::Wolf_medium ||
           type == GridObjectType::Wolf_hard;
}

// Caves go to the planner apart from trees and rocks, since they lead somewhere, so they are
// picked out before IsBlocking is asked. Treasures, items and wolves are left out, which makes
// their cells free to cross.
RoutePlanner PlannerFor(const CellIndex& size, const std::vector<PlacedObject>& objects) {
    std::vector<CellIndex> blocked;
    std::vector<CellIndex> caves;
    for (const PlacedObject& object : objects) {
        if (object.type == GridObjectType::Cave) {
            caves.push_back(object.cell);
        } else if (IsBlocking(object.type)) {
            blocked.push_back(object.cell);
        }
    }
    return {size, blocked, caves};
}

// Categories are named by their place in the list, from 0, as a level can hold several of one
// type.
void CheckCategories(const Level& level, std::vector<std::string>& problems) {
    int categoryID = 0;
    for (const LevelController::ObjectCache& category : level.ObjectsList()) {
        const std::string name =
            "category " + std::to_string(categoryID) + " (" + TypeName(category.type) + ")";
        // Signed and wide, so that comparing it with the signed count involves no unsigned
        // conversion.
        const auto cells = static_cast<std::int64_t>(category.CachedPositions().size());
        // Tested first, because a negative count is also below the number of cells and would get
        // the wrong message.
        if (category.count < 0) {
            problems.push_back(name + " has a negative count " + std::to_string(category.count));
        } else if (category.count < cells) {
            problems.push_back(name + " has " + std::to_string(cells) + " cells but count " +
                               std::to_string(category.count) + ": the rest are never placed");
        }
        ++categoryID;
    }
}

// The loader has already refused cells off the board.
void CheckCells(const Level& level, const std::vector<PlacedObject>& objects,
                std::vector<std::string>& problems) {
    // Keyed by row and then column, so the problems come out in board order, from row 0 up,
    // whatever the order of the categories. The pair is swapped back when the cell is printed.
    std::map<std::pair<std::int32_t, std::int32_t>, std::vector<GridObjectType>> byCell;
    for (const PlacedObject& object : objects) {
        // The object is still entered below, so two objects on the start give two lines here and
        // one for sharing the cell.
        if (object.cell == level.PlayerStart()) {
            problems.push_back(TypeName(object.type) + " at " + FormatCell(object.cell) +
                               " stands on the rabbit's start");
        }
        byCell[{object.cell.y, object.cell.x}].push_back(object.type);
    }
    for (const auto& [key, types] : byCell) {
        if (types.size() < 2) {
            continue;
        }
        std::string names = TypeName(types.front());
        // All objects of a cell go into one line, so three of them read as "A and B and C".
        for (std::size_t i = 1; i < types.size(); ++i) {
            names += " and " + TypeName(types[i]);
        }
        problems.push_back(names + " share cell " + FormatCell({key.second, key.first}));
    }
}

void CheckWolves(const Level& level, const std::vector<PlacedObject>& objects,
                 std::vector<std::string>& problems) {
    for (const PlacedObject& object : objects) {
        if (!IsWolf(object.type)) {
            continue;
        }
        const int dx = std::abs(object.cell.x - level.PlayerStart().x);
        const int dy = std::abs(object.cell.y - level.PlayerStart().y);
        // The two limits differ in kind: the hard wolf's range is itself too close, while the
        // other distance is just far enough. A hard wolf 2 columns and 3 rows away gives 2 + 3 / 2
        // = 3 and is reported; at 4 rows it gives 4 and passes. An easy wolf passes at 2 + 3 = 5
        // and is reported at 2 + 2 = 4.
        const bool tooClose = object.type == GridObjectType::Wolf_hard
                                  ? dx + dy / 2 <= LevelValidator::kHardWolfRange
                                  : dx + dy < LevelValidator::kWolfStartDistance;
        if (tooClose) {
            problems.push_back(TypeName(object.type) + " at " + FormatCell(object.cell) +
                               " is too close to the rabbit's start");
        }
    }
}

void CheckCaves(const RoutePlanner& board, std::vector<std::string>& problems) {
    // A rabbit entering a cave comes out at another one, so a single cave has no exit. A board
    // without caves passes.
    if (board.Caves().size() == 1) {
        problems.push_back("the only cave, at " + FormatCell(board.Caves().front()) +
                           ", leads nowhere");
    }
    // Every cave needs a landing cell, since the exit is drawn at random and any cave can be the
    // one drawn when the rabbit enters another.
    for (const CellIndex& cave : board.Caves()) {
        if (board.LandingCells(cave).empty()) {
            problems.push_back("the cave at " + FormatCell(cave) + " has no free cell to land on");
        }
    }
}

// Fills the report's route and time fields and adds the reachability and time problems.
void CheckRoute(const Level& level, const RoutePlanner& board,
                const std::vector<PlacedObject>& objects, LevelValidator::Report& report) {
    std::vector<CellIndex> treasures;
    for (const PlacedObject& object : objects) {
        if (object.type == GridObjectType::Treasure) {
            treasures.push_back(object.cell);
        }
    }
    // Returns with both route fields unset. Going on with no treasures would report a route of 0
    // seconds.
    if (level.GetObjectsCount(GridObjectType::Treasure) <= 0) {
        report.problems.push_back("there is no treasure: the level is won as it starts");
        return;
    }
    // One field per treasure: the worst-case time to it from anywhere, caves included.
    std::vector<RoutePlanner::Field> fields;
    fields.reserve(treasures.size());
    bool allReached = true;
    for (const CellIndex& treasure : treasures) {
        // Each field answers for every cell of the board, so the walk below looks times up and
        // needs no further search.
        fields.push_back(board.SecondsTo(std::span(&treasure, 1)));
        // The loop goes on after a failure, so every treasure out of reach gets its own line.
        if (board.SecondsAt(fields.back(), level.PlayerStart()) == RoutePlanner::kUnreachable) {
            report.problems.push_back("Treasure at " + FormatCell(treasure) +
                                      " cannot be reached from the rabbit's start");
            allReached = false;
        }
    }
    // The walk needs finite times: kUnreachable must not get into the sum.
    if (!allReached) {
        return;
    }
    float route = 0.0F;
    CellIndex at = level.PlayerStart();
    // Indices shared by treasures and fields, which are in the same order.
    std::vector<std::size_t> left(treasures.size());
    std::iota(left.begin(), left.end(), std::size_t{0});
    while (!left.empty()) {
        // On a tie min_element takes the first, and erasing keeps the order, so the treasure
        // listed earlier is taken and the result is repeatable.
        const auto nearest =
            std::min_element(left.begin(), left.end(), [&](std::size_t a, std::size_t b) {
                return board.SecondsAt(fields[a], at) < board.SecondsAt(fields[b], at);
            });
        // The time is added before the position moves, and the iterator is used for the last time
        // in the erase, which invalidates it.
        route += board.SecondsAt(fields[*nearest], at);
        at = treasures[*nearest];
        left.erase(nearest);
    }
    // A route of 20 s needs 20 * 1.25 + 2 = 27 s.
    const float needed = route * LevelValidator::kRouteFactor + LevelValidator::kSpareSeconds;
    report.routeSeconds = route;
    report.neededSeconds = needed;
    // Written as a negation so that a limit that is not a number counts as too short.
    if (!(level.Time() >= needed)) {
        report.problems.push_back("the time limit of " + FormatSeconds(level.Time()) +
                                  " s is below the " + FormatSeconds(needed) +
                                  " s the route needs (" + FormatSeconds(route) + " s of gliding)");
    }
}

// The whole name must match: "level_0_12.xml" gives 0 and 12, "level_0_12.xml.bak" gives nothing.
// Six digits at most keep std::stoi within int. The pattern is static because building a regex is
// costly.
std::optional<std::pair<int, int>> LevelNumbers(const std::string& fileName) {
    static const std::regex kPattern(R"(level_(\d{1,6})_(\d{1,6})\.xml)");
    std::smatch match;
    if (!std::regex_match(fileName, match, kPattern)) {
        return std::nullopt;
    }
    return std::pair{std::stoi(match[1].str()), std::stoi(match[2].str())};
}

// A file named as a shipped level is played with its pack row, which must agree with it.
std::optional<std::string> PackRowMismatch(const std::filesystem::path& file, const Level& level) {
    const auto numbers = LevelNumbers(file.filename().string());
    if (!numbers) {
        return std::nullopt;
    }
    const auto packs = LevelPacks::All();
    const auto [pack, id] = *numbers;
    // Both numbers count from 0 and index the packs directly; the pattern allows no minus sign.
    // The pack is tested first, as the second test already indexes with it. A file beyond the
    // packs has no row to disagree with.
    if (pack >= static_cast<int>(packs.size()) ||
        id >= packs[static_cast<std::size_t>(pack)].LevelsCount()) {
        return std::nullopt;
    }
    const auto mismatch = LevelLoader::PackRowMismatch(
        level, packs[static_cast<std::size_t>(pack)].Levels()[static_cast<std::size_t>(id)]);
    if (!mismatch) {
        return std::nullopt;
    }
    return "disagrees with its pack row (src/scene/LevelPacks.cpp), the game plays the file: " +
           *mismatch;
}

}  // namespace

LevelValidator::Report LevelValidator::Check(const Level& level) {
    Report report;
    // Set before the loader's test, so a refused level still reports its limit.
    report.timeLimit = level.Time();
    // What the game's loader refuses, by its own check and in its words.
    if (const std::optional<LevelLoader::Fault> fault = LevelLoader::FindFault(level)) {
        report.problems.push_back(fault->reason);
        return report;
    }
    const std::vector<PlacedObject> objects = PlacedObject::AllOf(level);
    const RoutePlanner board = PlannerFor(level.MatrixSize(), objects);
    CheckCategories(level, report.problems);
    CheckCells(level, objects, report.problems);
    CheckWolves(level, objects, report.problems);
    CheckCaves(board, report.problems);
    CheckRoute(level, board, objects, report);
    return report;
}

LevelValidator::Report LevelValidator::CheckFile(const std::filesystem::path& file,
                                                 std::string_view name) {
    const std::string prefix = std::string(name) + ": ";
    Report report;
    std::string problem;
    const std::optional<std::string> text =
        engine::RegularFile::Read(file, engine::Resources::kMaxTextBytes, &problem);
    if (!text) {
        report.problems.push_back(prefix + problem);
        return report;
    }
    try {
        const Level level = LevelLoader::ParseLevel(*text, name);
        // Replaces the whole report, so anything to be added must come after this.
        report = Check(level);
        if (const auto mismatch = PackRowMismatch(file, level)) {
            // Put first, and before the loop below, which gives it the prefix like the others.
            report.problems.insert(report.problems.begin(), *mismatch);
        }
    } catch (const LevelLoader::LoadError& error) {
        // Prefixed here because this path returns before the loop.
        report.problems.push_back(prefix + error.what());
        return report;
    }
    for (std::string& problem : report.problems) {
        problem.insert(0, prefix);
    }
    return report;
}

std::vector<std::filesystem::path> LevelValidator::ShippedLevels(
    const std::filesystem::path& resourceRoot) {
    // The numbers stand before the path so that sorting goes by value: level_0_2 comes before
    // level_0_10, which sorting by name would turn round.
    std::vector<std::tuple<int, int, std::filesystem::path>> found;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(resourceRoot / "Levels", error)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        if (const auto numbers = LevelNumbers(entry.path().filename().string())) {
            found.emplace_back(numbers->first, numbers->second, entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> paths;
    paths.reserve(found.size());
    for (auto& [pack, level, path] : found) {
        paths.push_back(std::move(path));
    }
    return paths;
}
