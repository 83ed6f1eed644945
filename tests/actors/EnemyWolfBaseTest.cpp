/*
 * Steps wolves over a small grid in fixed frames and checks when they step, where they may go and
 * what holds them up. Each WolfTest case builds a WolfWorld, sets the wolf's public fields and
 * then calls Wake; after that, time passes through Frames and the wolf's registered cell is read
 * back. UpdateManager::timeScale is static state shared by all of them, and holding it at 0
 * separates waking from the first step. The last case builds its own scene instead, because it
 * needs sounds, trigger areas and a rabbit that can be caught.
 */
#include "actors/EnemyWolfBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actors/InteractableMeat.h"
#include "actors/PlayerController.h"
#include "actors/SoundFixture.h"
#include "actors/WolfWorld.h"
#include "engine/Collider2D.h"
#include "engine/Log.h"

namespace {

using actors_test::kWolfFrame;
using actors_test::WolfTest;
using actors_test::WolfWorld;

// Game seconds (frame end times) at which the wolf's registered cell changed.
std::vector<float> StepTimes(WolfWorld& world, const EnemyWolfBase& wolf, float seconds) {
    std::vector<float> times;
    CellIndex last = WolfWorld::Cell(wolf);
    // The cast drops a last part of a frame, so the run may end slightly before the asked number
    // of seconds.
    const int frames = static_cast<int>(seconds / kWolfFrame);
    for (int k = 1; k <= frames; ++k) {
        world.Frames(1);
        if (WolfWorld::Cell(wolf) != last) {
            last = WolfWorld::Cell(wolf);
            // The time is worked out from the frame number instead of being summed, so no rounding
            // error builds up. Counting from 1 makes a step in the very first frame read as one
            // frame length, which the caller compares exactly.
            times.push_back(static_cast<float>(k) * kWolfFrame);
        }
    }
    return times;
}

TEST_F(WolfTest, StepsOnItsFirstUnpausedFrameThenEveryIdlePlusHop) {
    WolfWorld world;
    auto& wolf = world.AddWolf<EnemyWolfBase>({3, 3});
    wolf.m_idleTime = {1.0F, 2.0F};
    WolfWorld::Wake(wolf);

    // The countdown holds the game's clock at 0: nothing counts and nothing moves.
    UpdateManager::timeScale = 0.0F;
    world.Frames(16);
    EXPECT_EQ(WolfWorld::Cell(wolf), (CellIndex{3, 3}));
    EXPECT_EQ(wolf.IdleCounter(), 0.0F);

    UpdateManager::timeScale = 1.0F;
    const std::vector<float> times = StepTimes(world, wolf, 40.0F);
    // A gap lasts at most 3 s and a frame, so twelve gaps fit into 40 s, and the step on the first
    // frame comes on top. Fewer than 12 entries would mean a stalled wolf, and the gap checks
    // below would then have too little to judge.
    ASSERT_GE(times.size(), 12U);
    EXPECT_EQ(times.front(), kWolfFrame);
    // Idle time of 1 to 2 s plus a hop of 1 s gives 2 to 3 s between steps. The wolf can only move
    // at a frame, so the upper bound allows one frame more.
    for (std::size_t i = 1; i < times.size(); ++i) {
        const float gap = times[i] - times[i - 1];
        EXPECT_GE(gap, 2.0F);
        EXPECT_LE(gap, 3.0F + kWolfFrame);
    }
}

TEST_F(WolfTest, TetheredWolfAlternatesAndGoesHomeWhateverStandsThere) {
    WolfWorld world;
    auto& wolf = world.AddWolf<EnemyWolfBase>({3, 3});
    // Without idle time only the 1 s hop separates two steps. The wait has to be exceeded, not
    // just reached, so the next step comes nine frames after the last one.
    wolf.m_idleTime = {0.0F, 0.0F};
    WolfWorld::Wake(wolf);

    world.Frames(1);
    const CellIndex out = WolfWorld::Cell(wolf);
    EXPECT_EQ(std::abs(out.x - 3) + std::abs(out.y - 3), 1);
    // The way home is never tested for occupants.
    world.Place({3, 3}, "Rock");
    world.Frames(9);
    EXPECT_EQ(WolfWorld::Cell(wolf), (CellIndex{3, 3}));
    world.Frames(9);
    const CellIndex again = WolfWorld::Cell(wolf);
    EXPECT_EQ(std::abs(again.x - 3) + std::abs(again.y - 3), 1);
}

TEST_F(WolfTest, UntetheredWolfWandersFromWhereItStands) {
    // The larger board leaves four cells on each side of the start, room enough for a walk that
    // isn't pulled back.
    WolfWorld world(9);
    auto& wolf = world.AddWolf<EnemyWolfBase>({4, 4});
    wolf.m_idleTime = {0.0F, 0.0F};
    wolf.m_fixed = false;
    WolfWorld::Wake(wolf);

    CellIndex previous = WolfWorld::Cell(wolf);
    int awayFromHome = 0;
    for (int step = 0; step < 12; ++step) {
        // The first step comes on the first frame after waking, the later ones nine frames apart,
        // so each pass of the loop sees exactly one step.
        world.Frames(step == 0 ? 1 : 9);
        const CellIndex now = WolfWorld::Cell(wolf);
        EXPECT_EQ(std::abs(now.x - previous.x) + std::abs(now.y - previous.y), 1);
        const int homeDistance = std::abs(now.x - 4) + std::abs(now.y - 4);
        // A tethered wolf goes out one cell and back, so its distance from home stays at 0 or 1. A
        // single distance above 1 is enough to show that this one wanders.
        awayFromHome += homeDistance > 1 ? 1 : 0;
        previous = now;
    }
    EXPECT_GT(awayFromHome, 0);
}

TEST_F(WolfTest, SurroundedWolfStaysAndSaysItIsTrappedAtEveryStep) {
    WolfWorld world;
    auto& wolf = world.AddWolf<EnemyWolfBase>({3, 3}, "Grey");
    wolf.m_idleTime = {1.0F, 1.0F};
    // A cell whose occupant carries a listed tag can be hopped on. The rocks' tag isn't in the
    // list, so all four neighbours count as closed.
    wolf.m_canHopOnTags = {"Carrot"};
    for (const CellIndex cell :
         {CellIndex{2, 3}, CellIndex{4, 3}, CellIndex{3, 2}, CellIndex{3, 4}}) {
        world.Place(cell, "Rock");
    }
    WolfWorld::Wake(wolf);
    engine::Log::Capture log;

    // A step on the first frame, then one each time more than 2 s (idle 1 + hop 1) have passed:
    // 17 frames apart.
    world.Frames(1 + 17 * 2 - 1);
    EXPECT_EQ(log.Count(" is trapped! "), 2);
    world.Frames(1);
    EXPECT_EQ(WolfWorld::Cell(wolf), (CellIndex{3, 3}));
    EXPECT_EQ(log.Count(" is trapped! "), 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Grey (EnemyWolfBase) is trapped! No free position around (3, 3)"));
}

TEST_F(WolfTest, MeatHoldsTheWolfUpAndTheBarEmptiesUntilTheNextStep) {
    WolfWorld world;
    auto& wolf = world.AddWolf<EnemyWolfBase>({3, 3});
    wolf.m_idleTime = {1.0F, 1.0F};
    // With its tag listed here, the meat's cell stays open to the wolf while the rocks' cells
    // don't.
    wolf.m_canHopOnTags = {"Meat"};
    // Rocks on three sides leave the meat as the only way out.
    for (const CellIndex cell : {CellIndex{2, 3}, CellIndex{3, 2}, CellIndex{3, 4}}) {
        world.Place(cell, "Rock");
    }
    engine::Node& meatNode = world.Place({4, 3}, "Meat");
    meatNode.AddComponent<InteractableMeat>().m_extraDelay = 2.0F;
    // The reference turns false once the node is destroyed, which is how the test sees that the
    // wolf has used up the meat.
    const engine::Ref<engine::Node> meat = &meatNode;
    WolfWorld::Wake(wolf);
    // The bar is hidden on the wolf's first frame, before its first step.
    UpdateManager::timeScale = 0.0F;
    world.Frames(1);
    EXPECT_FALSE(wolf.m_idleBarParent->ActiveSelf());
    UpdateManager::timeScale = 1.0F;
    engine::Node& holder = *wolf.m_idleBarParent;
    ProgressBar& bar = WolfWorld::Bar(wolf);

    world.Frames(1);
    EXPECT_FALSE(meat);
    EXPECT_EQ(WolfWorld::Cell(wolf), (CellIndex{4, 3}));
    EXPECT_TRUE(holder.ActiveSelf());
    EXPECT_FLOAT_EQ(bar.status, 1.0F);
    // A full bar has an x scale of 0.8 and the scale follows the status, so a status of 0.5 gives
    // 0.4 further down.
    EXPECT_FLOAT_EQ(bar.GetNode().LocalScale().x, 0.8F);

    // Without meat the next step would come after 2 s; the hold-up adds 2 more.
    world.Frames(16);
    EXPECT_EQ(WolfWorld::Cell(wolf), (CellIndex{4, 3}));
    EXPECT_NEAR(bar.status, 0.5F, 1e-4F);
    EXPECT_NEAR(bar.GetNode().LocalScale().x, 0.4F, 1e-4F);
    // The whole wait is 2 + 2 = 4 s, or 32 frames. After 16 of them the bar is half empty; after
    // 32 the time is reached but not yet exceeded, so the wolf leaves on the 33rd.
    world.Frames(16);
    EXPECT_EQ(WolfWorld::Cell(wolf), (CellIndex{4, 3}));
    EXPECT_TRUE(holder.ActiveSelf());
    world.Frames(1);
    EXPECT_EQ(WolfWorld::Cell(wolf), (CellIndex{3, 3}));
    EXPECT_FALSE(holder.ActiveSelf());
    // The step leaves the status at 0.001, not at 0, and the hidden holder keeps the bar out of
    // sight.
    EXPECT_FLOAT_EQ(bar.status, 0.001F);
}

class WolfCatchTest : public actors_test::SoundFixture {
  protected:
    void SetUp() override {
        SoundFixture::SetUp();
        // A fixed seed makes the random draws the same on each run.
        engine::Random::Seed(7);
    }
};

TEST_F(WolfCatchTest, TwoWolvesReachingTheRabbitEachPlayAndStopButCatchItOnce) {
    Controller({1.0F, 1.0F, 1.0F, 1.0F, 1.0F, 1.0F});
    engine::Scene& scene = engine.GetScene();
    scene.CreateNode("clock").AddComponent<UpdateManager>();
    Grid& grid = scene.CreateNode("grid").AddComponent<Grid>();
    grid.m_matrixSize = {7, 7};
    scene.CreateNode("controller").AddComponent<GridObjectsController>().m_grid = &grid;

    engine::Node& rabbit = scene.CreateNode("rabbit");
    rabbit.SetTag("Player");
    // The rabbit and both wolves share cell (3, 3), so their trigger circles overlap from the very
    // first tick.
    rabbit.AddComponent<GridObject>().Snap(&grid, {3, 3});
    rabbit.AddComponent<engine::Collider2D>().radius = 0.4F;
    auto& rabbitMotor = rabbit.AddComponent<CharacterMotor>();
    auto& player = rabbit.AddComponent<PlayerController>();
    player.m_motor = &rabbitMotor;
    // A rabbit starts out inactive; Reset makes it active.
    player.Reset();
    int caught = 0;
    player.OnCaught.Add([&caught] { ++caught; });

    std::vector<EnemyWolfBase*> wolves;
    for (const char* name : {"first", "second"}) {
        engine::Node& node = scene.CreateNode(name);
        node.SetTag("Wolf");
        node.AddComponent<GridObject>().Snap(&grid, {3, 3});
        node.AddComponent<engine::Collider2D>().radius = 0.4F;
        node.AddComponent<CharacterMotor>();
        wolves.push_back(&node.AddComponent<EnemyWolfBase>());
    }

    engine.Tick(kWolfFrame);

    EXPECT_EQ(caught, 1);
    EXPECT_FALSE(player.Active());
    // The catch sound plays once for each wolf, hence 2, although the rabbit reports being caught
    // only once.
    EXPECT_EQ(sources[5]->PlayCount(), 2U);
    for (EnemyWolfBase* wolf : wolves) {
        EXPECT_FALSE(wolf->Enabled());
        // Stopped before its first step: it stays where it caught the rabbit.
        EXPECT_EQ(WolfWorld::Cell(*wolf), (CellIndex{3, 3}));
    }

    // A continued level wakes the wolves with their counters as they were.
    for (EnemyWolfBase* wolf : wolves) {
        wolf->Continue();
        EXPECT_TRUE(wolf->Enabled());
        EXPECT_EQ(wolf->IdleCounter(), 0.0F);
    }
}

}  // namespace
