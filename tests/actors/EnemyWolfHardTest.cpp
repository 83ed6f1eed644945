/*
 * Checks when a hard wolf chases the rabbit, which way it steps then and what it does when that
 * way is blocked. Each trial builds a ChaseWorld, whose constructor wakes the wolf on a held
 * clock; the test may then add rocks or change the wolf, and Step runs the one frame in which it
 * moves. The outcome is read from the change of the registered cell, the wolf's Chasing flag and
 * the indicator node.
 */
#include "actors/EnemyWolfHard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "actors/PlayerController.h"
#include "actors/WolfWorld.h"

namespace {

using actors_test::WolfTest;
using actors_test::WolfWorld;

// A 16 x 16 board with a rabbit and one hard wolf, both placed by the test; the wolf is woken
// with the game's clock held, so that it has taken its home cell but not yet stepped.
struct ChaseWorld : WolfWorld {
    ChaseWorld(const CellIndex& wolfCell, const CellIndex& rabbitCell) : WolfWorld(16) {
        engine::Node& rabbitNode = Place(rabbitCell, "Player");
        auto& motor = rabbitNode.AddComponent<CharacterMotor>();
        rabbitNode.AddComponent<PlayerController>().m_motor = &motor;
        rabbit = rabbitNode.GetComponent<GridObject>();
        wolf = &AddWolf<EnemyWolfHard>(wolfCell);
        indicator = &scene.CreateNode("indicator", &wolf->GetNode());
        wolf->m_chasingIndicator = indicator;
        wolf->m_idleTime = {0.0F, 0.0F};
        // Listing the rabbit's tag keeps the rabbit's own cell open; without it a wolf next to the
        // rabbit would find its chase step blocked.
        wolf->m_canHopOnTags = {"Player", "Meat"};
        UpdateManager::timeScale = 0.0F;
        Wake(*wolf);
        Frames(1);
        // The time scale is static and has to be put back here, or the wolf would stand still in
        // Step.
        UpdateManager::timeScale = 1.0F;
    }

    // Runs the frame of the wolf's next step and returns the offset it stepped by.
    CellIndex Step() {
        // This works for the first step after construction only. The next one would come nine
        // frames later, after the hop, so the tests build a new world for each step.
        const CellIndex before = Cell(*wolf);
        Frames(1);
        return Cell(*wolf) - before;
    }

    GridObject* rabbit = nullptr;
    EnemyWolfHard* wolf = nullptr;
    engine::Node* indicator = nullptr;
};

// The rabbit's offset from the wolf, whether that is near enough for a chase, and the step then
// expected. Where no chase is expected, step is left at zero and not compared.
struct RangeCase {
    CellIndex delta;
    bool chases;
    CellIndex step;
};

std::ostream& operator<<(std::ostream& os, const RangeCase& c) {
    return os << "delta (" << c.delta.x << ", " << c.delta.y << ")";
}

TEST_F(WolfTest, HardWolfChasesWhileVerticalDistanceCountsHalf) {
    const RangeCase cases[] = {
        {{3, 1}, true, {1, 0}},     // 3 + 0 <= 3
        {{2, 3}, true, {0, 1}},     // 2 + 1 <= 3
        {{-1, -5}, true, {0, -1}},  // 1 + 2 <= 3
        {{0, 7}, true, {0, 1}},     // 0 + 3 <= 3: the half is rounded down
        {{-1, -6}, false, {}},      // 1 + 3 > 3
        {{0, 8}, false, {}},        // 0 + 4 > 3
        {{4, 0}, false, {}},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        // From here the farthest case, (0, 8), puts the rabbit on row 15, the last one of the
        // board.
        const CellIndex home{5, 7};
        ChaseWorld world(home, home + c.delta);
        EXPECT_FALSE(world.wolf->Chasing());
        EXPECT_FALSE(world.indicator->ActiveSelf());

        const CellIndex step = world.Step();
        EXPECT_EQ(world.wolf->Chasing(), c.chases);
        EXPECT_EQ(world.indicator->ActiveSelf(), c.chases);
        if (c.chases) {
            // The halving counts for the range only. With the rabbit at (2, 3) the wolf moves
            // vertically, because the direction compares the full distances, 3 against 2.
            EXPECT_EQ(step, c.step);
        } else {
            EXPECT_EQ(std::abs(step.x) + std::abs(step.y), 1);
        }
    }
}

TEST_F(WolfTest, HardWolfBreaksADiagonalTieEitherWayAboutHalfTheTime) {
    int down = 0;
    int right = 0;
    constexpr int kTrials = 200;
    for (int trial = 0; trial < kTrials; ++trial) {
        // The offset (2, -2) is in range, 2 + 1 <= 3, and equally long on both axes.
        ChaseWorld world({5, 5}, {7, 3});
        const CellIndex step = world.Step();
        down += step == CellIndex{0, -1} ? 1 : 0;
        right += step == CellIndex{1, 0} ? 1 : 0;
    }
    EXPECT_EQ(down + right, kTrials);
    // An even choice gives about 100 of the 200 trials to each side. The bound of 70 leaves wide
    // room for chance but still catches a wolf that prefers one axis.
    EXPECT_GT(down, kTrials * 35 / 100);
    EXPECT_GT(right, kTrials * 35 / 100);
}

TEST_F(WolfTest, BlockedChaseStepFallsBackToAPlainStep) {
    // Tethered at home: a random free neighbour, never the rock's cell.
    for (int trial = 0; trial < 20; ++trial) {
        ChaseWorld world({5, 5}, {8, 5});
        world.Place({6, 5}, "Rock");
        const CellIndex step = world.Step();
        // Chasing tells that the rabbit is in range, not that the step went towards it.
        EXPECT_TRUE(world.wolf->Chasing());
        EXPECT_NE(step, (CellIndex{1, 0}));
        EXPECT_EQ(std::abs(step.x) + std::abs(step.y), 1);
    }
    {
        SCOPED_TRACE("tethered, away from home");
        ChaseWorld world({5, 5}, {8, 7});
        // Moved up two cells, the wolf has the rabbit three cells to its right, in range, with a
        // rock between them. The plain step of a tethered wolf then goes one cell back towards
        // home, to (5, 6).
        world.wolf->GetNode().GetComponent<GridObject>()->Snap({5, 7});
        world.Place({6, 7}, "Rock");
        EXPECT_EQ(world.Step(), (CellIndex{0, -1}));
        EXPECT_TRUE(world.wolf->Chasing());
    }
    {
        SCOPED_TRACE("untethered");
        ChaseWorld world({5, 5}, {8, 5});
        // Without the tether the plain step may go to any free neighbour, so only its length and
        // the rock's cell are checked.
        world.wolf->m_fixed = false;
        world.Place({6, 5}, "Rock");
        const CellIndex step = world.Step();
        EXPECT_NE(step, (CellIndex{1, 0}));
        EXPECT_EQ(std::abs(step.x) + std::abs(step.y), 1);
    }
    {
        SCOPED_TRACE("the rabbit itself does not block");
        ChaseWorld world({5, 5}, {6, 5});
        EXPECT_EQ(world.Step(), (CellIndex{1, 0}));
    }
}

}  // namespace
