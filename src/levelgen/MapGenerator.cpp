/*
 * Draws a level from a seed: one SplitMix64 stream decides every random choice, and a Draft holds
 * the board as characters while the steps fill it. Generate lays walls, plants hedge on the cells
 * they cut off, perhaps sets two caves, then puts down items and wolves, each step using what the
 * earlier ones left free. The text goes through LevelMapReader and LevelValidator twice: first
 * with the longest clock, to learn the time the route needs, then with the clock set from it.
 * Adding, dropping or reordering a draw changes the levels that seeds give.
 */
#include "levelgen/MapGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "levelgen/LevelMapReader.h"
#include "levelgen/LevelPrinter.h"
#include "levelgen/SplitMix64.h"

namespace {

using GridObjectType = LevelController::GridObjectType;

constexpr std::array<CellIndex, 4> kSteps = {CellIndex{1, 0}, CellIndex{-1, 0}, CellIndex{0, 1},
                                             CellIndex{0, -1}};

int Distance(const CellIndex& a, const CellIndex& b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

// The board being drawn, one LevelPrinter character per cell, row 0 at the bottom.
class Draft final {
  public:
    // Every cell begins free, the start's included; the start is kept in m_start and gets its
    // symbol only in Text.
    Draft(int columns, int rows, CellIndex start)
        : m_columns(columns),
          m_rows(rows),
          m_start(start),
          m_cells(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows),
                  LevelPrinter::kFree) {}

    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    const CellIndex& Start() const { return m_start; }
    bool OnBoard(const CellIndex& cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < m_columns && cell.y < m_rows;
    }
    // At and Set do not check bounds, so callers pass cells known to be on the board or test
    // OnBoard first, as Buildable does.
    char At(const CellIndex& cell) const { return m_cells[Offset(cell)]; }
    void Set(const CellIndex& cell, char symbol) { m_cells[Offset(cell)] = symbol; }
    // Free, and not the start or beside it, where the rabbit needs room to set off.
    bool Buildable(const CellIndex& cell) const {
        return OnBoard(cell) && At(cell) == LevelPrinter::kFree &&
               (std::abs(cell.x - m_start.x) > 1 || std::abs(cell.y - m_start.y) > 1);
    }

    // The free cells the rabbit can walk to from its start, nearest first.
    std::vector<CellIndex> Walkable() const {
        std::vector<bool> seen(m_cells.size(), false);
        std::vector<CellIndex> found;
        std::deque<CellIndex> open{m_start};
        seen[Offset(m_start)] = true;
        while (!open.empty()) {
            const CellIndex cell = open.front();
            open.pop_front();
            found.push_back(cell);
            for (const CellIndex& step : kSteps) {
                const CellIndex next = cell + step;
                if (OnBoard(next) && !seen[Offset(next)] && At(next) == LevelPrinter::kFree) {
                    // Marked when queued rather than when taken out, so a cell with two visited
                    // neighbours enters the queue once.
                    seen[Offset(next)] = true;
                    open.push_back(next);
                }
            }
        }
        // The start is queued first and so always heads the list; removing it keeps items and
        // caves off it.
        found.erase(found.begin());
        return found;
    }

    std::string Text(int seconds) const {
        std::string text = "time " + std::to_string(seconds) + "\n";
        // Row 0 is the bottom one, so the text begins with the highest row.
        for (int y = m_rows - 1; y >= 0; --y) {
            text += '|';
            for (int x = 0; x < m_columns; ++x) {
                text += CellIndex(x, y) == m_start ? LevelPrinter::kStart : At({x, y});
            }
            text += "|\n";
        }
        return text;
    }

  private:
    std::size_t Offset(const CellIndex& cell) const {
        return static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(m_columns) +
               static_cast<std::size_t>(cell.x);
    }

    int m_columns;
    int m_rows;
    CellIndex m_start;
    std::vector<char> m_cells;
};

void PlaceWall(Draft& draft, SplitMix64& draws) {
    const char material =
        LevelPrinter::Symbol(draws.Percent(55) ? GridObjectType::Trees : GridObjectType::Rocks);
    const bool across = draws.Percent(50);
    // On a 12 by 8 board a wall across is 3 to 6 cells long and an upright one 2 to 5.
    const int length =
        across ? draws.Between(3, draft.Columns() / 2) : draws.Between(2, draft.Rows() - 3);
    // The ranges keep the whole wall on the board: 6 cells across 12 columns start at x 1 to 6 and
    // end at 11 at the latest. Column 0 never gets a wall. The braces also fix the order of the
    // two draws, x before y, which function arguments would not.
    const CellIndex from{draws.Between(1, draft.Columns() - (across ? length : 1)),
                         draws.Between(0, draft.Rows() - (across ? 1 : length))};
    // Longer walls mostly leave a way through.
    const int gap = length >= 4 && draws.Percent(60) ? draws.Between(1, length - 2) : -1;
    for (int k = 0; k < length; ++k) {
        const CellIndex cell = from + (across ? CellIndex{k, 0} : CellIndex{0, k});
        // A gap of -1 matches no k and leaves the wall whole; otherwise it is never an end cell,
        // so a wall of 5 may miss cell 1, 2 or 3. Cells already taken or near the start are
        // skipped too.
        if (k != gap && draft.Buildable(cell)) {
            draft.Set(cell, material);
        }
    }
}

void PlaceWalls(Draft& draft, SplitMix64& draws) {
    const int walls = draws.Between(3, 6);
    for (int i = 0; i < walls; ++i) {
        PlaceWall(draft, draws);
    }
    const int loose = draws.Between(0, 5);
    for (int i = 0; i < loose; ++i) {
        const CellIndex cell{draws.Between(0, draft.Columns() - 1),
                             draws.Between(0, draft.Rows() - 1)};
        // A rock drawn for an unsuitable cell is dropped, not drawn again, so fewer may appear
        // than were drawn.
        if (draft.Buildable(cell)) {
            draft.Set(cell, LevelPrinter::Symbol(GridObjectType::Rocks));
        }
    }
}

// A pocket no way leads into would only hold what cannot be reached.
void FillPockets(Draft& draft) {
    std::vector<bool> walkable(static_cast<std::size_t>(draft.Columns() * draft.Rows()), false);
    for (const CellIndex& cell : draft.Walkable()) {
        walkable[static_cast<std::size_t>(cell.y * draft.Columns() + cell.x)] = true;
    }
    for (int y = 0; y < draft.Rows(); ++y) {
        for (int x = 0; x < draft.Columns(); ++x) {
            const auto at = static_cast<std::size_t>(y * draft.Columns() + x);
            // Walkable leaves the start out of its list, so it needs its own test here or it would
            // be planted over.
            if (!walkable[at] && CellIndex(x, y) != draft.Start() &&
                draft.At({x, y}) == LevelPrinter::kFree) {
                draft.Set({x, y}, LevelPrinter::Symbol(GridObjectType::Trees));
            }
        }
    }
}

// The cells still open to items, in an order drawn from the seed; Take removes the first that
// suits.
class Spots final {
  public:
    Spots(std::vector<CellIndex> cells, SplitMix64& draws) : m_cells(std::move(cells)) {
        // A Fisher-Yates shuffle: each pass swaps the last open place with one at or before it. It
        // takes one draw fewer than there are cells, so the draws that follow depend on the shape
        // of the board.
        for (std::size_t i = m_cells.size(); i > 1; --i) {
            std::swap(m_cells[i - 1], m_cells[static_cast<std::size_t>(draws.Below(i))]);
        }
    }

    // Cells that do not suit stay in the list for later calls with another condition; the one
    // taken is gone, so no two objects share a cell.
    std::optional<CellIndex> Take(const std::function<bool(const CellIndex&)>& suits) {
        const auto found = std::find_if(m_cells.begin(), m_cells.end(), suits);
        if (found == m_cells.end()) {
            return std::nullopt;
        }
        const CellIndex cell = *found;
        m_cells.erase(found);
        return cell;
    }

  private:
    std::vector<CellIndex> m_cells;
};

// Places up to count objects: when no remaining cell suits, the rest are left out without notice.
void Put(Draft& draft, Spots& spots, GridObjectType type, int count,
         const std::function<bool(const CellIndex&)>& suits) {
    for (int i = 0; i < count; ++i) {
        if (const std::optional<CellIndex> cell = spots.Take(suits)) {
            draft.Set(*cell, LevelPrinter::Symbol(type));
        }
    }
}

// Two caves far apart; the way on foot is walked again after them, so that nothing is put
// where only a cave leads.
void PlaceCaves(Draft& draft, SplitMix64& draws) {
    if (!draws.Percent(35)) {
        return;
    }
    Spots spots(draft.Walkable(), draws);
    // Walkable cells are free already, so what this adds is the distance from the start.
    const auto away = [&](const CellIndex& cell) { return draft.Buildable(cell); };
    const std::optional<CellIndex> first = spots.Take(away);
    if (!first) {
        return;
    }
    const std::optional<CellIndex> second = spots.Take([&](const CellIndex& cell) {
        // On 12 columns the caves are at least 6 steps apart, columns plus rows. If no cell is
        // that far from the first, neither cave is drawn and no other first cell is tried.
        return away(cell) && Distance(cell, *first) >= draft.Columns() / 2;
    });
    if (second) {
        draft.Set(*first, LevelPrinter::Symbol(GridObjectType::Cave));
        draft.Set(*second, LevelPrinter::Symbol(GridObjectType::Cave));
    }
}

// Of ten rolls, 0 and 1 give Wolf_easy, 9 gives Wolf_hard once per level, and the rest
// Wolf_medium. Rolls of 9, 9, 1 therefore give hard, medium, easy. The flag is set by the roll,
// even if Put then finds no cell for that wolf.
GridObjectType DrawWolf(SplitMix64& draws, bool& chaserPlaced) {
    const auto roll = draws.Below(10);
    if (roll < 2) {
        return GridObjectType::Wolf_easy;
    }
    if (roll == 9 && !chaserPlaced) {
        chaserPlaced = true;
        return GridObjectType::Wolf_hard;
    }
    return GridObjectType::Wolf_medium;
}

void PlaceItemsAndWolves(Draft& draft, SplitMix64& draws) {
    // Taken after the caves are down, since a cave can block the way to cells that were walkable
    // before. One list serves all the calls below, so treasures choose first and wolves get what
    // is left.
    Spots spots(draft.Walkable(), draws);
    const CellIndex start = draft.Start();
    const auto any = [](const CellIndex&) { return true; };
    Put(draft, spots, GridObjectType::Treasure, draws.Between(5, 8),
        [&](const CellIndex& cell) { return Distance(cell, start) >= 3; });
    Put(draft, spots, GridObjectType::Carrot, draws.Between(0, 2), any);
    Put(draft, spots, GridObjectType::Meat, draws.Percent(45) ? 1 : 0, any);
    Put(draft, spots, GridObjectType::Boots, draws.Percent(40) ? 1 : 0, any);
    const int wolves = draws.Between(1, 3);
    bool chaserPlaced = false;
    for (int i = 0; i < wolves; ++i) {
        const GridObjectType kind = DrawWolf(draws, chaserPlaced);
        // The validator's room at the start, for a chaser beyond its range as well.
        Put(draft, spots, kind, 1, [&](const CellIndex& cell) {
            // For Wolf_hard rows count half, rounded down: 4 columns and 3 rows away make 4 + 1 =
            // 5, which must exceed kHardWolfRange.
            const int dx = std::abs(cell.x - start.x);
            const int dy = std::abs(cell.y - start.y);
            return dx + dy >= LevelValidator::kWolfStartDistance &&
                   (kind != GridObjectType::Wolf_hard ||
                    dx + dy / 2 > LevelValidator::kHardWolfRange);
        });
    }
}

}  // namespace

MapGenerator::Generated MapGenerator::Generate(std::uint64_t seed) {
    SplitMix64 draws(seed);
    const int columns = draws.Between(12, 16);
    const int rows = draws.Between(8, 10);
    Draft draft(columns, rows, {draws.Between(0, 1), draws.Between(rows / 2 - 1, rows / 2)});
    PlaceWalls(draft, draws);
    FillPockets(draft);
    PlaceCaves(draft, draws);
    PlaceItemsAndWolves(draft, draws);
    const int marginPercent = draws.Between(kLeastMarginPercent, kMostMarginPercent);

    const auto longest = static_cast<int>(LevelMapReader::kMaxSeconds);
    Generated generated;
    // A trial reading with the longest clock, so that the needed time is measured before the real
    // clock is known.
    generated.level = LevelMapReader::Read(draft.Text(longest), "generated");
    generated.report = LevelValidator::Check(generated.level);
    int seconds = longest;
    if (generated.report.neededSeconds) {
        // A route of 20.5 seconds with a margin of 20 percent wants 24.6 and gets 25. A result
        // above the longest clock is cut to it, which shrinks the margin; without a needed time
        // the longest clock stays.
        const float wanted =
            *generated.report.neededSeconds * static_cast<float>(100 + marginPercent) / 100.0F;
        seconds = std::clamp(static_cast<int>(std::ceil(wanted)), 1, longest);
    }
    generated.map = draft.Text(seconds);
    // Read and checked again because the first level and report belong to the trial clock. The
    // report may still refuse the level; no other seed is tried here.
    generated.level = LevelMapReader::Read(generated.map, "seed " + std::to_string(seed));
    generated.report = LevelValidator::Check(generated.level);
    return generated;
}
