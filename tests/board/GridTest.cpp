/*
 * Checks the geometry of a grid: where the pivot puts the board around its node, how a cell index
 * maps to the world position of its centre, and which cell is nearest to a position. Expected
 * values come from small boards worked out by hand, and the nearest-cell search is also compared
 * with a plain scan over many points. Most tests write the size fields directly, while the resize
 * test goes through the setters because those raise the event.
 */
#include "board/Grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class GridTest : public testing::Test {
  protected:
    // The order of these members matters: the node lives in the engine's scene and the grid on
    // that node, and members are initialised in declaration order.
    engine::Engine engine;
    engine::Node& node = engine.GetScene().CreateNode("grid");
    Grid& grid = node.AddComponent<Grid>();
};

// The start corner is the node position minus the pivot times the board size, with the pivot
// limited to 0..1 on each axis. For (0.25, 0.75) that is (10 - 0.25 * 8, 20 - 0.75 * 6) = (8,
// 15.5); (2, -1) counts as (1, 0) and gives (10 - 8, 20) = (2, 20).
TEST_F(GridTest, PivotPlacesTheBoardAroundTheNode) {
    struct Case {
        Vector2 pivot;
        Vector2 start;
    };
    // A 4 x 2 board of 2 x 3 cells (8 x 6 world units) with the node at (10, 20).
    const Case cases[] = {
        {{0.0F, 0.0F}, {10.0F, 20.0F}},   // node on the start corner
        {{0.5F, 0.5F}, {6.0F, 17.0F}},    // centred
        {{1.0F, 1.0F}, {2.0F, 14.0F}},    // node on the end corner
        {{2.0F, -1.0F}, {2.0F, 20.0F}},   // acts as (1, 0)
        {{0.25F, 0.75F}, {8.0F, 15.5F}},  // per axis
    };
    node.SetPosition({10.0F, 20.0F, 7.0F});
    grid.m_cellSize = {2.0F, 3.0F};
    grid.m_matrixSize = {4, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pivot " << c.pivot);
        grid.m_pivot = c.pivot;
        EXPECT_EQ(grid.Size(), Vector2(8.0F, 6.0F));
        EXPECT_EQ(grid.StartPosition(), c.start);
        EXPECT_EQ(grid.EndPosition(), c.start + Vector2(8.0F, 6.0F));
        EXPECT_EQ(grid.Center(), c.start + Vector2(4.0F, 3.0F));
    }
    grid.m_pivot = {0.5F, 0.5F};
    EXPECT_EQ(grid.Center(), Vector2(10.0F, 20.0F));
}

TEST_F(GridTest, PositionsFollowTheNodeAndExtrapolateOutsideTheBoard) {
    grid.m_cellSize = {2.0F, 3.0F};
    grid.m_matrixSize = {4, 2};
    EXPECT_EQ(grid.GetPosition({0, 0}), Vector2(1.0F, 1.5F));
    EXPECT_EQ(grid.GetPosition({3, 1}), Vector2(7.0F, 4.5F));
    // A centre lies at start + (index + 0.5) * cell size, with no limit to the board: (-0.5 * 2,
    // 5.5 * 3) = (-1, 16.5).
    EXPECT_EQ(grid.GetPosition({-1, 5}), Vector2(-1.0F, 16.5F));
    node.SetPosition({-4.0F, 1.0F, 0.0F});
    EXPECT_EQ(grid.GetPosition({0, 0}), Vector2(-3.0F, 2.5F));
}

TEST_F(GridTest, ValidIndicesLieInsideTheMatrix) {
    grid.m_matrixSize = {3, 2};
    for (const CellIndex inside : {CellIndex{0, 0}, CellIndex{2, 1}, CellIndex{1, 0}}) {
        EXPECT_TRUE(grid.IsValidIndex(inside)) << inside;
    }
    // The matrix size itself is the first invalid index on each axis, so x = 3 and y = 2 already
    // fail on a 3 x 2 board.
    for (const CellIndex outside :
         {CellIndex{-1, 0}, CellIndex{0, -1}, CellIndex{3, 0}, CellIndex{0, 2}, CellIndex{3, 2}}) {
        EXPECT_FALSE(grid.IsValidIndex(outside)) << outside;
    }
}

// On a tie the lower index wins: x = 3.0 is 0.5 away from the centres at 2.5 and 3.5, and column 2
// is kept. A board without columns or rows has no nearest cell and yields (0, 0).
TEST_F(GridTest, ClosestCellIsTheNearestCentreAndKeepsTheFirstOnTies) {
    struct Case {
        CellIndex matrix;
        Vector3 position;
        CellIndex expected;
    };
    const Case cases[] = {
        {{5, 5}, {2.2F, 3.7F, 0.0F}, {2, 3}},
        {{5, 5}, {2.2F, 3.7F, -99.0F}, {2, 3}},  // z plays no part
        // Halfway between the centres of (2, 3) and (3, 3), and at the corner of four cells.
        {{5, 5}, {3.0F, 3.5F, 0.0F}, {2, 3}},
        {{5, 5}, {3.0F, 3.0F, 0.0F}, {2, 2}},
        // Far outside: the nearest border cell.
        {{5, 5}, {100.0F, 3.2F, 0.0F}, {4, 3}},
        {{5, 5}, {-50.0F, -50.0F, 0.0F}, {0, 0}},
        {{5, 5}, {2.4F, 80.0F, 0.0F}, {2, 4}},
        // No columns or no rows.
        {{0, 5}, {3.2F, 3.2F, 0.0F}, {0, 0}},
        {{5, 0}, {3.2F, 3.2F, 0.0F}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.matrix << " " << c.position);
        grid.m_matrixSize = c.matrix;
        EXPECT_EQ(grid.ClosestIndexTo(c.position), c.expected);
    }
}

// The rule as first written: every cell in turn, x outer and y inner, a strictly closer centre
// replacing the best so far.
CellIndex ScanForClosest(const Grid& grid, const Vector3& position) {
    const Vector2 target(position);
    // Starting from (0, 0) also settles the cases without a winner: on an empty board the loops
    // find no cell to compare, and with NaN or infinite distances the comparison below is false
    // for every cell.
    CellIndex best{0, 0};
    float bestDistance = Vector2::Distance(grid.GetPosition(best), target);
    for (int x = 0; x < grid.MatrixSize().x; ++x) {
        for (int y = 0; y < grid.MatrixSize().y; ++y) {
            const float distance = Vector2::Distance(grid.GetPosition({x, y}), target);
            // The strict comparison keeps the earlier cell on a tie, which means the lower x and,
            // within a column, the lower y.
            if (bestDistance > distance) {
                best = {x, y};
                bestDistance = distance;
            }
        }
    }
    return best;
}

TEST_F(GridTest, ClosestCellAgreesWithAScanOfEveryCell) {
    struct Board {
        CellIndex matrix;
        Vector2 cellSize;
        Vector2 pivot;
        Vector3 node;
    };
    // Starts and steps that floats hold exactly, so that halfway points are true ties.
    const Board boards[] = {
        {{5, 4}, {0.5F, 2.0F}, {0.5F, 0.5F}, {1.25F, -3.0F, 0.0F}},
        {{3, 7}, {1.0F, 1.0F}, {0.0F, 0.0F}, {0.0F, 0.0F, 2.0F}},
        {{1, 1}, {2.0F, 0.25F}, {1.0F, 0.0F}, {-4.0F, 8.0F, 0.0F}},
        {{6, 1}, {0.75F, 1.5F}, {0.0F, 1.0F}, {-0.5F, 1.0F, 0.0F}},
        {{3, 4}, {0.0F, 1.0F}, {0.0F, 0.0F}, {0.0F, 0.0F, 0.0F}},  // cells without width
        {{0, 3}, {1.0F, 1.0F}, {0.0F, 0.0F}, {0.0F, 0.0F, 0.0F}},
        {{4, 0}, {1.0F, 1.0F}, {0.0F, 0.0F}, {0.0F, 0.0F, 0.0F}},
    };
    for (const Board& board : boards) {
        grid.m_matrixSize = board.matrix;
        grid.m_cellSize = board.cellSize;
        grid.m_pivot = board.pivot;
        node.SetPosition(board.node);
        const Vector2 start = grid.StartPosition();
        // Two points far off opposite corners, well beyond the reach of the steps below.
        std::vector<Vector3> points = {{1e6F, -1e6F, 0.0F}, {-1e6F, 1e6F, 0.0F}};
        // Quarter-cell steps from three cells before the board to three past it: centres,
        // halfway points between cells, corners of four cells and points off every side.
        for (int i = -12; i <= 4 * std::max(board.matrix.x, 0) + 12; ++i) {
            for (int j = -12; j <= 4 * std::max(board.matrix.y, 0) + 12; ++j) {
                points.emplace_back(start.x + board.cellSize.x * 0.25F * static_cast<float>(i),
                                    start.y + board.cellSize.y * 0.25F * static_cast<float>(j),
                                    0.0F);
            }
        }
        for (const Vector3& point : points) {
            SCOPED_TRACE(testing::Message() << board.matrix << " " << point);
            // ASSERT_EQ ends the test at the first mismatch, so a wrong rule gives one failure
            // instead of one for each point it affects.
            ASSERT_EQ(grid.ClosestIndexTo(point), ScanForClosest(grid, point));
        }
    }
}

// The scan stays at (0, 0) here, because infinity > infinity and any ordering comparison with NaN
// are false. Casting such a value to int is undefined in C++, so a search that computes the index
// by division has to catch it before the cast.
TEST_F(GridTest, ClosestCellOfAPositionThatIsNotFiniteIsTheFirst) {
    grid.m_matrixSize = {5, 5};
    const float infinity = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Vector3& position : {Vector3(infinity, 2.0F, 0.0F), Vector3(2.0F, -infinity, 0.0F),
                                    Vector3(nan, 2.0F, 0.0F), Vector3(2.0F, nan, 0.0F)}) {
        EXPECT_EQ(grid.ClosestIndexTo(position), CellIndex(0, 0)) << position;
        EXPECT_EQ(grid.ClosestIndexTo(position), ScanForClosest(grid, position)) << position;
    }
}

TEST_F(GridTest, ClosestPositionIsTheCellCentreOnTheBoardPlane) {
    node.SetPosition({0.0F, 0.0F, 5.0F});
    grid.m_cellSize = {2.0F, 2.0F};
    grid.m_matrixSize = {3, 3};
    grid.m_pivot = {0.5F, 0.5F};
    // The centred 6 x 6 board starts at (-3, -3), so its centres lie at -2, 0 and 2 on each axis.
    // 1.4 is nearest to 2 and -0.9 is nearest to 0. The resulting z is 0, taken neither from the
    // node (5) nor from the given position (3).
    EXPECT_EQ(grid.ClosestPositionTo({1.4F, -0.9F, 3.0F}), Vector3(2.0F, 0.0F, 0.0F));
}

TEST_F(GridTest, EveryWriteOfASizeRaisesOnResize) {
    int raised = 0;
    grid.OnResize.Add([&raised] { ++raised; });
    grid.SetMatrixSize({12, 8});
    // Repeats the same size on purpose: the setter raises the event without comparing old and new
    // values, so the count reaches 3.
    grid.SetMatrixSize({12, 8});
    grid.SetCellSize({1.0F, 1.0F});
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(grid.MatrixSize(), CellIndex(12, 8));
    grid.SetCellSize({0.5F, 2.0F});
    EXPECT_EQ(grid.CellSize(), Vector2(0.5F, 2.0F));
}

}  // namespace
