#include "levelgen/RoutePlanner.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A board drawn as text, top row first: '#' blocks, 'C' is a cave, 'R' the rabbit, 'T' a
// target and 'x' a cell whose entry is forbidden.
struct Drawn {
    CellIndex size;
    std::vector<CellIndex> blocked;
    std::vector<CellIndex> caves;
    std::vector<CellIndex> targets;
    std::vector<CellIndex> forbidden;
    CellIndex rabbit;
};

Drawn Draw(const std::vector<std::string>& rows) {
    Drawn drawn;
    drawn.size = {static_cast<int>(rows.front().size()), static_cast<int>(rows.size())};
    for (int row = 0; row < drawn.size.y; ++row) {
        const int y = drawn.size.y - 1 - row;
        for (int x = 0; x < drawn.size.x; ++x) {
            const char mark = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)];
            const CellIndex cell{x, y};
            switch (mark) {
                case '#':
                    drawn.blocked.push_back(cell);
                    break;
                case 'C':
                    drawn.caves.push_back(cell);
                    break;
                case 'T':
                    drawn.targets.push_back(cell);
                    break;
                case 'x':
                    drawn.forbidden.push_back(cell);
                    break;
                case 'R':
                    drawn.rabbit = cell;
                    break;
                default:
                    break;
            }
        }
    }
    return drawn;
}

constexpr float kStep = RoutePlanner::kStepSeconds;
constexpr float kCave = RoutePlanner::kCaveTransitSeconds;

struct Case {
    const char* name;
    std::vector<std::string> rows;
    float seconds;
    std::optional<CellIndex> firstStep;
};

TEST(RoutePlannerTest, WorstCaseSecondsAndFirstStep) {
    const std::vector<Case> cases = {
        {"open row", {"R...T"}, 4 * kStep, CellIndex{1, 0}},
        // Round the wall's end: six cells however it goes.
        {"wall", {"R.#.T", "....."}, 6 * kStep, CellIndex{1, 0}},
        // The only way is the left cave, which drops the rabbit beside the right one: on
        // (5, 1) the treasure is two cells off, but from (3, 1) it is six, and that counts.
        {"cave with several landings",
         {"R.#.....", "#C#.C..T", "###....."},
         kStep + kCave + 6 * kStep,
         CellIndex{1, 0}},
        {"cave whose landings cannot all reach the target",
         {"R.#.#...", "#C#.C..T", "###.#..."},
         RoutePlanner::kUnreachable,
         std::nullopt},
        {"walled-in target", {"R..#T#", "...###"}, RoutePlanner::kUnreachable, std::nullopt},
        // A forbidden cell (a wolf's) sends the route the long way round.
        {"forbidden cell", {"R.x.T", "....."}, 6 * kStep, CellIndex{1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Drawn drawn = Draw(c.rows);
        RoutePlanner planner(drawn.size, drawn.blocked, drawn.caves);
        for (const CellIndex& cell : drawn.forbidden) {
            planner.SetPenalty(cell, RoutePlanner::kUnreachable);
        }
        const RoutePlanner::Field field = planner.SecondsTo(drawn.targets);
        EXPECT_FLOAT_EQ(planner.SecondsAt(field, drawn.rabbit), c.seconds);
        EXPECT_EQ(planner.BestStep(field, drawn.rabbit), c.firstStep);
    }
}

TEST(RoutePlannerTest, LandingsAreTheCrossableStraightNeighbours) {
    const Drawn drawn = Draw({"C#.", ".C.", "#.C"});
    const RoutePlanner planner(drawn.size, drawn.blocked, drawn.caves);
    EXPECT_EQ(planner.LandingCells({1, 1}), (std::vector<CellIndex>{{2, 1}, {0, 1}, {1, 0}}));
    EXPECT_EQ(planner.LandingCells({0, 2}), (std::vector<CellIndex>{{0, 1}}));
    EXPECT_FALSE(planner.Crossable({1, 1}));
    EXPECT_FALSE(planner.Crossable({3, 0}));
}

TEST(RoutePlannerTest, RefusesABoardWithoutCells) {
    EXPECT_THROW(RoutePlanner({0, 4}, {}, {}), std::invalid_argument);
}

}  // namespace
