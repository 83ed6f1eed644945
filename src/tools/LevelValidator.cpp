/*
 * Judges whether a level can be played and won, and lists in plain text what is wrong with it. A
 * level file is read and parsed, its objects are laid out on a board of blocked cells and caves,
 * and a series of checks then appends to one shared list of problems. The last check runs a
 * shortest-time search over the board to estimate how long collecting the treasures takes and
 * compares that with the level's time limit. The board size has to be checked before the board is
 * built, because storage and cell offsets depend on it. Shipped level files are found by name and
 * returned in numeric order.
 */
#include "tools/LevelValidator.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <queue>
#include <regex>
#include <sstream>
#include <tuple>
#include <utility>

#include "board/LevelLoader.h"
#include "tools/PlacedObject.h"

namespace {

using Level = LevelController::Level;
using GridObjectType = LevelController::GridObjectType;

// Infinity is larger than any finite travel time, so the first path found to a cell replaces it.
// It also works as an exact marker to compare against with ==.
constexpr float kUnreached = std::numeric_limits<float>::infinity();
// Straight neighbours only. Gliding and landing beside a cave share this table, so adding
// diagonals would change both.
constexpr std::array<CellIndex, 4> kSteps = {CellIndex{1, 0}, CellIndex{-1, 0}, CellIndex{0, 1},
                                             CellIndex{0, -1}};

std::string FormatCell(const CellIndex& cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

// One decimal, so 12.34 becomes "12.3". snprintf cuts longer text to fit the buffer and still
// terminates it.
std::string FormatSeconds(float seconds) {
    std::array<char, 32> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.1f", static_cast<double>(seconds));
    return buffer.data();
}

std::string TypeName(GridObjectType type) {
    return LevelController::GridObjectTypeName(type);
}

// Caves count as blocking because the rabbit never glides over one. TravelTimes handles them
// apart, as a jump from a neighbouring cell. Treasures and wolves leave their cell crossable.
bool IsBlocking(GridObjectType type) {
    return type == GridObjectType::Trees || type == GridObjectType::Rocks ||
           type == GridObjectType::Cave;
}

bool IsWolf(GridObjectType type) {
    return type == GridObjectType::Wolf_easy || type == GridObjectType::Wolf_medium ||
           type == GridObjectType::Wolf_hard;
}

// The board as the rabbit sees it, and the travel times across it.
class Board final {
  public:
    Board(const CellIndex& size, const std::vector<PlacedObject>& objects) : m_size(size) {
        m_blocked.assign(CellCount(), false);
        for (const PlacedObject& object : objects) {
            // Must come before Offset. On a board 8 wide, (8, 0) would give offset 8, which is the
            // cell (0, 1), and would block the wrong cell.
            if (!OnBoard(object.cell)) {
                continue;
            }
            if (IsBlocking(object.type)) {
                m_blocked[Offset(object.cell)] = true;
            }
            if (object.type == GridObjectType::Cave) {
                m_caves.push_back(object.cell);
            }
        }
    }

    bool OnBoard(const CellIndex& cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < m_size.x && cell.y < m_size.y;
    }
    // The bounds test comes first and guards the lookup, so callers may pass neighbours that lie
    // outside the board.
    bool Crossable(const CellIndex& cell) const {
        return OnBoard(cell) && !m_blocked[Offset(cell)];
    }
    const std::vector<CellIndex>& Caves() const { return m_caves; }

    // The free straight neighbours of a cave, at most four and possibly none. Another cave next to
    // it is blocked and so does not count.
    std::vector<CellIndex> LandingCells(const CellIndex& cave) const {
        std::vector<CellIndex> cells;
        for (const CellIndex& step : kSteps) {
            if (Crossable(cave + step)) {
                cells.push_back(cave + step);
            }
        }
        return cells;
    }

    // Seconds from `from` to every cell, gliding and through caves.
    std::vector<float> TravelTimes(const CellIndex& from) const {
        // Dijkstra's search, with one entry per cell in Offset order. The caller must pass a start
        // on the board, as it is used as an index unchecked. Cells no path leads to keep
        // kUnreached, and so do blocked cells other than the start.
        std::vector<float> times(CellCount(), kUnreached);
        using Entry = std::pair<float, std::size_t>;
        // std::greater turns the queue round so that the smallest time is on top; the default
        // order would hand out the slowest cell first.
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        times[Offset(from)] = 0.0F;
        open.emplace(0.0F, Offset(from));
        // Seconds per cell: a speed of 4 would make each step cost 0.25.
        const float glideStep = 1.0F / PlayerTuning::kGlideSpeed;
        while (!open.empty()) {
            // Plain variables, not a structured binding: the lambda below captures them, and
            // clang 14 refuses to capture a binding.
            const float time = open.top().first;
            const std::size_t offset = open.top().second;
            open.pop();
            // A cell is queued again when a faster path turns up, and the older entry stays in the
            // queue. If it was queued at 3.0 and then at 2.0, the 2.0 entry is handled first and
            // the 3.0 one is dropped here.
            if (time > times[offset]) {
                continue;
            }
            const CellIndex cell = CellAt(offset);
            const auto relax = [&](const CellIndex& next, float cost) {
                const std::size_t at = Offset(next);
                // Strictly less, so an equally fast path does not queue the cell again.
                if (time + cost < times[at]) {
                    times[at] = time + cost;
                    open.emplace(times[at], at);
                }
            };
            for (const CellIndex& step : kSteps) {
                const CellIndex next = cell + step;
                if (Crossable(next)) {
                    relax(next, glideStep);
                    continue;
                }
                // Trees, rocks and the board's edge end here. A cave is blocked too, but it goes
                // on to the jump below.
                if (!OnBoard(next) ||
                    std::find(m_caves.begin(), m_caves.end(), next) == m_caves.end()) {
                    continue;
                }
                // Pushing into a cave can lead out of any other one, so every landing cell of
                // every other cave is offered at the same fixed cost, counted from the cell beside
                // the entrance. With a single cave nothing is added. The search assumes the best
                // exit, whichever one the game would pick.
                for (const CellIndex& exit : m_caves) {
                    if (exit == next) {
                        continue;
                    }
                    for (const CellIndex& landing : LandingCells(exit)) {
                        relax(landing, LevelValidator::kCaveTransitSeconds);
                    }
                }
            }
        }
        return times;
    }

    // The times must come from TravelTimes on this same board, since they are indexed by its
    // offsets.
    float TimeTo(const std::vector<float>& times, const CellIndex& cell) const {
        if (!OnBoard(cell)) {
            return kUnreached;
        }
        return times[Offset(cell)];
    }

  private:
    std::size_t CellCount() const {
        return static_cast<std::size_t>(m_size.x) * static_cast<std::size_t>(m_size.y);
    }
    // Row by row: on a board 8 wide, (3, 2) is 2 * 8 + 3 = 19, and CellAt turns 19 back into 19 %
    // 8 = 3 and 19 / 8 = 2. The cell must be on the board.
    std::size_t Offset(const CellIndex& cell) const {
        return static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(m_size.x) +
               static_cast<std::size_t>(cell.x);
    }
    CellIndex CellAt(std::size_t offset) const {
        const auto columns = static_cast<std::size_t>(m_size.x);
        return {static_cast<std::int32_t>(offset % columns),
                static_cast<std::int32_t>(offset / columns)};
    }

    CellIndex m_size;
    // One flag per cell, indexed by Offset.
    std::vector<bool> m_blocked;
    std::vector<CellIndex> m_caves;
};

// Compares each category's declared count with the cells it lists; the two should be equal. Two
// cells with a count of 5 is reported as too few cells, five cells with a count of 2 as cells that
// are never used. The ID in the message is the category's position in the list, from 0.
void CheckCategories(const Level& level, std::vector<std::string>& problems) {
    int categoryID = 0;
    for (const LevelController::ObjectCache& category : level.ObjectsList()) {
        const std::string name =
            "category " + std::to_string(categoryID) + " (" + TypeName(category.type) + ")";
        // Made signed so that it can be compared with the count without a negative value wrapping
        // round.
        const auto cells = static_cast<std::int64_t>(category.CachedPositions().size());
        if (category.count < 0) {
            problems.push_back(name + " has a negative count " + std::to_string(category.count));
        } else if (category.count > cells) {
            problems.push_back(name + " has count " + std::to_string(category.count) +
                               " but only " + std::to_string(cells) +
                               (cells == 1 ? " cell" : " cells"));
        } else if (category.count < cells) {
            problems.push_back(name + " has " + std::to_string(cells) + " cells but count " +
                               std::to_string(category.count) + ": the rest are never placed");
        }
        ++categoryID;
    }
}

void CheckCells(const Level& level, const Board& board, const std::vector<PlacedObject>& objects,
                std::vector<std::string>& problems) {
    if (!board.OnBoard(level.PlayerStart())) {
        problems.push_back("the rabbit's start " + FormatCell(level.PlayerStart()) +
                           " is off the board");
    }
    // Keyed by row and then column, so shared cells are reported row by row: (5, 0) comes before
    // (0, 1). The key is swapped back when the message is built.
    std::map<std::pair<std::int32_t, std::int32_t>, std::vector<GridObjectType>> byCell;
    for (const PlacedObject& object : objects) {
        if (!board.OnBoard(object.cell)) {
            problems.push_back(TypeName(object.type) + " at " + FormatCell(object.cell) +
                               " is off the board");
            // An object off the board gets this one message and takes no part in the checks for
            // the start and for shared cells.
            continue;
        }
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
        // Hard wolves are measured with rows counting half, rounded down, and the limit itself is
        // too close. For dx = 1 and dy = 5 that is 1 + 2 = 3, while the other wolves use the plain
        // sum, 6, and may stand exactly at their limit.
        const bool tooClose = object.type == GridObjectType::Wolf_hard
                                  ? dx + dy / 2 <= LevelValidator::kHardWolfRange
                                  : dx + dy < LevelValidator::kWolfStartDistance;
        if (tooClose) {
            problems.push_back(TypeName(object.type) + " at " + FormatCell(object.cell) +
                               " is too close to the rabbit's start");
        }
    }
}

// A cave needs a partner to lead to and at least one free straight neighbour to land on. Both
// faults can be reported for the same cave.
void CheckCaves(const Board& board, std::vector<std::string>& problems) {
    if (board.Caves().size() == 1) {
        problems.push_back("the only cave, at " + FormatCell(board.Caves().front()) +
                           ", leads nowhere");
    }
    for (const CellIndex& cave : board.Caves()) {
        if (board.LandingCells(cave).empty()) {
            problems.push_back("the cave at " + FormatCell(cave) + " has no free cell to land on");
        }
    }
}

// Fills the report's route and time fields and adds the reachability and time problems.
void CheckRoute(const Level& level, const Board& board, const std::vector<PlacedObject>& objects,
                LevelValidator::Report& report) {
    std::vector<CellIndex> treasures;
    for (const PlacedObject& object : objects) {
        if (object.type == GridObjectType::Treasure && board.OnBoard(object.cell)) {
            treasures.push_back(object.cell);
        }
    }
    // Tested before the start cell, so a level without treasure is reported even when the rabbit
    // starts off the board.
    if (level.GetObjectsCount(GridObjectType::Treasure) <= 0) {
        report.problems.push_back("there is no treasure: the level is won as it starts");
        return;
    }
    // CheckCells has already reported this, and TravelTimes must not be given such a cell.
    if (!board.OnBoard(level.PlayerStart())) {
        return;
    }
    const std::vector<float> fromStart = board.TravelTimes(level.PlayerStart());
    bool allReached = true;
    for (const CellIndex& treasure : treasures) {
        if (board.TimeTo(fromStart, treasure) == kUnreached) {
            report.problems.push_back("Treasure at " + FormatCell(treasure) +
                                      " cannot be reached from the rabbit's start");
            allReached = false;
        }
    }
    // With a treasure out of reach the route would be infinite, so the time fields are left as
    // they were and no time problem is added.
    if (!allReached) {
        return;
    }
    // Always goes to the nearest treasure left, which gives a possible route but not always the
    // shortest. On an open row with treasures 1 and 5 cells to the right and 2 to the left, it
    // goes 1 + 3 + 7 = 11 cells, where going left first takes 2 + 3 + 4 = 9.
    float route = 0.0F;
    CellIndex at = level.PlayerStart();
    std::vector<CellIndex> left = treasures;
    while (!left.empty()) {
        const std::vector<float> times = board.TravelTimes(at);
        const auto nearest =
            std::min_element(left.begin(), left.end(), [&](const CellIndex& a, const CellIndex& b) {
                return board.TimeTo(times, a) < board.TimeTo(times, b);
            });
        route += board.TimeTo(times, *nearest);
        // Copied before the erase, which invalidates the iterator.
        at = *nearest;
        left.erase(nearest);
    }
    const float needed = route * LevelValidator::kRouteFactor + LevelValidator::kSpareSeconds;
    report.routeSeconds = route;
    report.neededSeconds = needed;
    // Written as a negation so that a time limit that is not a number is reported too; a plain <
    // would let it pass.
    if (!(level.Time() >= needed)) {
        report.problems.push_back("the time limit of " + FormatSeconds(level.Time()) +
                                  " s is below the " + FormatSeconds(needed) +
                                  " s the route needs (" + FormatSeconds(route) + " s of gliding)");
    }
}

// The whole name has to match, so "level_1_2.xml.bak" gives none. Six digits at most keep
// std::stoi within the range of int; "level_2_10.xml" gives 2 and 10.
std::optional<std::pair<int, int>> LevelNumbers(const std::string& fileName) {
    static const std::regex kPattern(R"(level_(\d{1,6})_(\d{1,6})\.xml)");
    std::smatch match;
    if (!std::regex_match(fileName, match, kPattern)) {
        return std::nullopt;
    }
    return std::pair{std::stoi(match[1].str()), std::stoi(match[2].str())};
}

}  // namespace

LevelValidator::Report LevelValidator::Check(const Level& level) {
    Report report;
    report.timeLimit = level.Time();
    const CellIndex size = level.MatrixSize();
    // Returns before Board is built: a negative side cast to an unsigned size would ask for an
    // enormous array.
    if (size.x <= 0 || size.y <= 0) {
        report.problems.push_back("the board size " + FormatCell(size) + " has no cells");
        return report;
    }
    if (size.x > kMaxSide || size.y > kMaxSide) {
        report.problems.push_back("the board size " + FormatCell(size) + " is too large to play");
        return report;
    }
    // All checks work from this one list of objects and the board built from it. Their order is
    // the order of the problems in the report.
    const std::vector<PlacedObject> objects = PlacedObject::AllOf(level);
    const Board board(size, objects);
    CheckCategories(level, report.problems);
    CheckCells(level, board, objects, report.problems);
    CheckWolves(level, objects, report.problems);
    CheckCaves(board, report.problems);
    CheckRoute(level, board, objects, report);
    return report;
}

// Failures to open or parse become a single problem in the report instead of an exception. Only
// LoadError is caught; anything else reaches the caller.
LevelValidator::Report LevelValidator::CheckFile(const std::filesystem::path& file,
                                                 std::string_view name) {
    const std::string prefix = std::string(name) + ": ";
    Report report;
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        report.problems.push_back(prefix + "cannot be opened");
        return report;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        report = Check(LevelLoader::ParseLevel(text.str(), name));
    } catch (const LevelLoader::LoadError& error) {
        report.problems.push_back(prefix + error.what());
        return report;
    }
    // Check knows nothing of file names, so its messages get the prefix here. The error paths
    // above add it themselves and return early, which keeps it from appearing twice.
    for (std::string& problem : report.problems) {
        problem.insert(0, prefix);
    }
    return report;
}

std::vector<std::filesystem::path> LevelValidator::ShippedLevels(
    const std::filesystem::path& resourceRoot) {
    std::vector<std::tuple<int, int, std::filesystem::path>> found;
    std::error_code error;
    // With the error code passed in, a missing or unreadable folder yields an empty range, and so
    // an empty list, instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(resourceRoot / "Levels", error)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        if (const auto numbers = LevelNumbers(entry.path().filename().string())) {
            found.emplace_back(numbers->first, numbers->second, entry.path());
        }
    }
    // Sorts by the two numbers, so level_2_1 comes before level_10_1, which sorting by name would
    // reverse. The path only decides between names with equal numbers, such as level_1_2 and
    // level_01_02.
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> paths;
    paths.reserve(found.size());
    for (auto& [pack, level, path] : found) {
        paths.push_back(std::move(path));
    }
    return paths;
}
