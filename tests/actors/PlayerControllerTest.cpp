/*
 * Checks the rabbit's controller: steering, being caught, reset, dropping meat and the shared time
 * of speed boosts. The fixture leaves the rabbit inactive so that a test can set fields first;
 * Activate then puts it on its cell and wakes it, and Reset or SetActive lets it take orders. Time
 * passes through Frames, an eighth of a second each. The game clock's scale can be held at 0 while
 * the engine goes on ticking, and several tests rely on that difference. The boost test builds a
 * smaller scene of its own for each row of its table.
 */
#include "actors/PlayerController.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "actors/CharacterMotor.h"
#include "actors/InteractableMeat.h"
#include "board/Grid.h"
#include "board/GridObject.h"
#include "board/GridObjectsController.h"
#include "common/UpdateManager.h"
#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "session/GameplaySession.h"
#include "session/StatsType.h"

namespace {

// A binary fraction, so that timers add up exactly: a 1 s hop is 8 frames.
constexpr float kFrame = 0.125F;
// Different from one on x and y, so that a reset to the scene's scale can be told from a reset to
// plain one.
const engine::Vector3 kSceneScale{1.5F, 1.5F, 1.0F};

// Calls Caught from its Update, as a wolf does when its trigger area meets the rabbit's.
class CatchingWolf final : public engine::Component {
  public:
    engine::Ref<PlayerController> target;

  protected:
    // It calls again on each frame, so it also tests catches that come after the first.
    void Update() override {
        if (target) {
            target->Caught();
        }
    }
};

// A 5 x 5 board of unit cells from the origin, a session to hold the meat count, and the rabbit
// built inactive (hopping motor, sprite on a child, meat template) so that each test can change
// it before Activate() creates it.
class PlayerControllerTest : public testing::Test {
  protected:
    void SetUp() override {
        // The clock is static. It is reset here and in TearDown, so a scale of 0 set by one test
        // can't stop the next.
        UpdateManager::ResetClock();
        grid.m_matrixSize = {5, 5};
        controller.m_grid = &grid;
        rabbit.SetActive(false);
        rabbit.SetTag("Player");
        rabbit.SetLocalScale(kSceneScale);
        gridObject = &rabbit.AddComponent<GridObject>();
        motor = &rabbit.AddComponent<CharacterMotor>();
        sprite = &scene.CreateNode("visual", &rabbit).AddComponent<engine::SpriteRenderer>();
        player = &rabbit.AddComponent<PlayerController>();
        player->m_meatParent = &meatHolder;
        // The builder makes a piece of dropped meat. The interactable component is what sets it
        // apart from meat to be picked up, which may carry the same tag.
        player->m_meatTemplate = engine::Template("Meat", [](engine::Node& root) {
            root.SetTag("Meat");
            root.AddComponent<GridObject>();
            root.AddComponent<InteractableMeat>();
        });
    }
    void TearDown() override { UpdateManager::ResetClock(); }

    void Activate(const CellIndex& start = {1, 1}) {
        // Snapping comes first, so the rabbit already has its grid and cell when it wakes.
        gridObject->Snap(&grid, start);
        rabbit.SetActive(true);
    }

    void Frames(int count) {
        for (int k = 0; k < count; ++k) {
            engine.Tick(kFrame);
        }
    }

    static void GiveMeat(int count) { GameplaySession::ModifyStat(StatsType::Meat, count); }
    static int Meat() { return GameplaySession::GetStat(StatsType::Meat); }

    // Cells of the dropped meat, in drop order.
    std::vector<CellIndex> MeatCells() const {
        std::vector<CellIndex> cells;
        // New meat is added as the last child of the holder, so the child order is the drop order.
        for (std::size_t k = 0; k < meatHolder.ChildCount(); ++k) {
            cells.push_back(meatHolder.Child(k)->GetComponent<GridObject>()->Index());
        }
        return cells;
    }

    // Members are initialised in the order of declaration: the engine has to come before the
    // scene, and the scene before the nodes made in it.
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    UpdateManager& clock = scene.CreateNode("clock").AddComponent<UpdateManager>();
    GameplaySession& session = scene.CreateNode("session").AddComponent<GameplaySession>();
    Grid& grid = scene.CreateNode("grid").AddComponent<Grid>();
    GridObjectsController& controller =
        scene.CreateNode("controller").AddComponent<GridObjectsController>();
    engine::Node& meatHolder = scene.CreateNode("meat");
    engine::Node& rabbit = scene.CreateNode("rabbit");
    GridObject* gridObject = nullptr;
    CharacterMotor* motor = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    PlayerController* player = nullptr;
};

// ---- moving ----------------------------------------------------------------------------------

TEST_F(PlayerControllerTest, StartsInactiveAndTakesTheMotorOnItsNode) {
    Activate();
    EXPECT_FALSE(player->Active());
    // The fixture leaves m_motor unset, so this one was found on the rabbit's own node.
    EXPECT_EQ(player->Motor(), motor);
    EXPECT_EQ(player->GridObject(), gridObject);

    player->Move({1.0F, 0.0F});
    player->Hop({0, 1});
    EXPECT_FALSE(motor->Busy());
}

TEST_F(PlayerControllerTest, MovesAndHopsWhileActive) {
    Activate();
    player->Reset();

    player->Move({1.0F, 0.0F});
    EXPECT_TRUE(motor->Busy());
    // The hop's own first step reads a zero frame time: it lands on the ninth frame.
    Frames(9);
    EXPECT_FALSE(motor->Busy());
    EXPECT_EQ(gridObject->Index(), CellIndex(2, 1));

    player->Hop({0, 1});
    // The grid index changes to the target cell while the hop is still under way, so this check
    // doesn't need the landing.
    Frames(8);
    EXPECT_EQ(gridObject->Index(), CellIndex(2, 2));
}

TEST_F(PlayerControllerTest, AStickInsideTheDeadZoneOnEveryAxisSteersNowhere) {
    // The motor steps a zero direction upwards; the rabbit must stay.
    Activate();
    player->Reset();

    player->Move({0.0F, 0.0F});
    Frames(8);

    EXPECT_FALSE(motor->Busy());
    EXPECT_EQ(gridObject->Index(), CellIndex(1, 1));
}

// ---- caught ----------------------------------------------------------------------------------

TEST_F(PlayerControllerTest, TwoWolvesInOneFrameCatchOnce) {
    Activate();
    player->Reset();
    int caught = 0;
    player->OnCaught.Add([&caught] { ++caught; });
    player->Move({1.0F, 0.0F});
    // Three of the hop's frames, so the rabbit is between two cells when the wolves appear.
    Frames(3);
    const engine::Vector3 midHop = rabbit.Position();
    for (const char* name : {"wolf 1", "wolf 2"}) {
        scene.CreateNode(name).AddComponent<CatchingWolf>().target = player;
    }

    Frames(1);
    EXPECT_EQ(caught, 1);
    EXPECT_FALSE(player->Active());
    // The hop is cut where it was.
    EXPECT_FALSE(motor->Busy());
    // The catch comes before the hop's movement in that frame, so the rabbit stays exactly at the
    // position noted.
    EXPECT_EQ(rabbit.Position(), midHop);

    // Both wolves go on calling Caught during these frames, yet the count has to stay at 1 and the
    // order to move has to be ignored.
    Frames(3);
    player->Move({0.0F, 1.0F});
    EXPECT_EQ(caught, 1);
    EXPECT_FALSE(motor->Busy());
}

TEST_F(PlayerControllerTest, CaughtHoldsThenFadesByTheCurve) {
    // Wait: 0.6 x 1 s hop = 0.6 s, over at the fifth frame. Fade: 0.5 s by a curve that ends at
    // half faded, so alpha = 1 - progress / 2.
    player->m_caughtAnimationDuration = 0.5F;
    player->m_caughtAnimationCurve = engine::AnimationCurve::Linear(0.0F, 0.0F, 1.0F, 0.5F);
    // A colour other than white shows that the fade changes nothing but the alpha.
    sprite->color = {1.0F, 0.5F, 0.25F, 1.0F};
    Activate();
    // SetActive is used instead of Reset, because Reset paints the sprite white and would wipe out
    // the colour set above.
    player->SetActive(true);

    player->Caught();

    // The fade already moves on the fifth frame: 0.125 of 0.5 s is a quarter, so alpha is 1 - 0.25
    // / 2 = 0.875. The eighth frame completes it at 0.5, and the ninth shows that it holds there.
    const std::vector<float> alphas = {1.0F, 1.0F, 1.0F, 1.0F, 0.875F, 0.75F, 0.625F, 0.5F, 0.5F};
    for (std::size_t k = 0; k < alphas.size(); ++k) {
        SCOPED_TRACE(k + 1);
        Frames(1);
        EXPECT_EQ(sprite->color, engine::Color(1.0F, 0.5F, 0.25F, alphas[k]));
    }
    // Neither the hold nor the fade may leave a routine behind.
    EXPECT_EQ(player->RoutineCount(), 0U);
}

TEST_F(PlayerControllerTest, TheHoldRunsOnEngineTimeAndTheFadeOnTheGameClock) {
    Activate();
    player->Reset();
    player->Caught();

    UpdateManager::timeScale = 0.0F;
    // Ten frames are 1.25 s, about twice the 0.6 s hold, yet the alpha can't move while the game
    // clock stands still.
    Frames(10);
    EXPECT_FLOAT_EQ(sprite->color.a, 1.0F);

    // The hold is long over: the fade moves on the first frame the game runs again.
    UpdateManager::timeScale = 1.0F;
    Frames(1);
    EXPECT_FLOAT_EQ(sprite->color.a, 1.0F - kFrame);
}

// ---- reset -----------------------------------------------------------------------------------

TEST_F(PlayerControllerTest, ResetBringsBackACaughtBoostedRabbit) {
    Activate();
    player->Reset();
    player->SetSpeedMultiplier(2.0F, 10.0F);
    player->Move({1.0F, 0.0F});
    Frames(3);
    player->Caught();
    // One second passes, more than the hold, so the fade is under way when Reset comes.
    Frames(8);
    rabbit.SetLocalScale({0.2F, 0.2F, 1.0F});
    ASSERT_LT(sprite->color.a, 1.0F);
    // Being caught doesn't end a boost; the reset below does.
    ASSERT_EQ(motor->SpeedMultiplier(), 2.0F);

    player->Reset();

    EXPECT_TRUE(player->Active());
    EXPECT_EQ(rabbit.LocalScale(), kSceneScale);
    EXPECT_EQ(sprite->color, engine::Color::White());
    EXPECT_EQ(motor->SpeedMultiplier(), 1.0F);
    EXPECT_FALSE(motor->Busy());
    EXPECT_EQ(player->RoutineCount(), 0U);
    // A fade that was still running would darken the sprite again within these frames.
    Frames(8);
    EXPECT_EQ(sprite->color, engine::Color::White());
}

TEST_F(PlayerControllerTest, ResetBeforeTheFirstActivationKeepsTheSceneScale) {
    // The rabbit hasn't been woken yet, so this first reset has to note the scene's scale and find
    // the motor itself. The second one has to return to the noted scale, not to the small one set
    // in between.
    player->Reset();
    rabbit.SetLocalScale({0.2F, 0.2F, 1.0F});
    player->Reset();

    EXPECT_EQ(rabbit.LocalScale(), kSceneScale);
    EXPECT_EQ(player->Motor(), motor);
    EXPECT_TRUE(player->Active());
}

// ---- meat ------------------------------------------------------------------------------------

TEST_F(PlayerControllerTest, DropsOneMeatPerCellAndOnlyWhileSomeIsLeft) {
    Activate({1, 1});
    player->Reset();
    // The count is still 0, so nothing is dropped.
    player->PlaceMeat();
    EXPECT_TRUE(MeatCells().empty());

    GiveMeat(3);
    player->PlaceMeat();
    // The second call finds dropped meat on the cell and does nothing, so only one of the three is
    // spent.
    player->PlaceMeat();
    EXPECT_EQ(MeatCells(), std::vector<CellIndex>{CellIndex(1, 1)});
    EXPECT_EQ(Meat(), 2);
    const auto onCell = GridObjectsController::GetObjectsAt({1, 1});
    ASSERT_TRUE(onCell.has_value());
    // The rabbit and the meat share the cell.
    EXPECT_EQ(onCell->size(), 2U);
    // Cells are one unit wide from the origin, so the centre of (1, 1) is at 1.5 on both axes.
    EXPECT_EQ(meatHolder.Child(0)->Position(), engine::Vector3(1.5F, 1.5F, 0.0F));

    // Meat lying there to be picked up is not dropped meat.
    engine::Node& pickup = scene.CreateNode("meat pickup");
    // It has the tag of dropped meat but not the interactable component, so the rabbit may still
    // drop a piece on this cell.
    pickup.SetTag("Meat");
    pickup.AddComponent<GridObject>().Snap(&grid, {3, 3});
    gridObject->Snap({3, 3});
    player->PlaceMeat();
    EXPECT_EQ(MeatCells(), (std::vector<CellIndex>{{1, 1}, {3, 3}}));
    EXPECT_EQ(Meat(), 1);

    GiveMeat(-1);
    // The new cell is empty, so only the count of 0 can be what refuses the drop.
    gridObject->Snap({4, 4});
    player->PlaceMeat();
    EXPECT_EQ(MeatCells().size(), 2U);
    EXPECT_EQ(Meat(), 0);
}

TEST_F(PlayerControllerTest, MeatDroppedMidHopLandsOnTheNearerCell) {
    struct Case {
        int framesIntoHop;  // of the 8 that a hop from (1, 1) to (2, 1) takes
        CellIndex expected;
    };
    for (const Case& c : {Case{2, {1, 1}}, Case{6, {2, 1}}}) {
        SCOPED_TRACE(c.framesIntoHop);
        Activate({1, 1});
        player->Reset();
        GiveMeat(1);
        player->Move({1.0F, 0.0F});
        Frames(c.framesIntoHop);
        // The index names the target cell at both moments, so it can't decide where the meat goes.
        // The drawn position does: 2 of 8 frames is a quarter of the way, nearer to (1, 1), and 6
        // of 8 is nearer to (2, 1).
        ASSERT_EQ(gridObject->Index(), CellIndex(2, 1));

        player->PlaceMeat();

        ASSERT_EQ(MeatCells().size(), 1U);
        EXPECT_EQ(MeatCells().back(), c.expected);
        // The second pass uses the same scene, so the meat is removed, the hop is allowed to end
        // and the rabbit is put to sleep before Activate runs again.
        scene.Destroy(*meatHolder.Child(0));
        Frames(8);
        rabbit.SetActive(false);
    }
}

// ---- speed boost -----------------------------------------------------------------------------

TEST(PlayerControllerBoostTest, BoostsShareTheirRemainingTime) {
    // An action on the controller or the clock and the moment it happens. The steps of a case must
    // be in order of time, because the loop below walks through them once.
    struct Step {
        float at;  // seconds since the first boots
        std::function<void(PlayerController&)> action;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        float ends;            // when the multiplier returns to 1, to a frame
        float lastMultiplier;  // in force just before the end
    };
    const auto boots = [](float multiplier, float duration) {
        return [=](PlayerController& p) { p.SetSpeedMultiplier(multiplier, duration); };
    };
    const auto timeScale = [](float scale) {
        return [=](PlayerController&) { UpdateManager::timeScale = scale; };
    };
    // A new pair adds its time to what is left, and the newest multiplier counts. In the second
    // row 2 s are left at 1 s, and 2 + 3 = 5 more end it at 6. In the third the reset keeps the 2
    // s, the pair at 2 s makes them 3, and the end is at 5. In the last, one second of pause moves
    // the end from 3 to 4.
    const std::vector<Case> cases = {
        {"one pair", {{0.0F, boots(2.0F, 3.0F)}}, 3.0F, 2.0F},
        {"a second pair adds its time",
         {{0.0F, boots(2.0F, 3.0F)}, {1.0F, boots(3.0F, 3.0F)}},
         6.0F,
         3.0F},
        {"time cut short by a reset is kept",
         {{0.0F, boots(2.0F, 3.0F)},
          {1.0F, [](PlayerController& p) { p.Reset(); }},
          {2.0F, boots(2.0F, 1.0F)}},
         5.0F,
         2.0F},
        {"a paused game stops the count",
         {{0.0F, boots(2.0F, 3.0F)}, {1.0F, timeScale(0.0F)}, {2.0F, timeScale(1.0F)}},
         4.0F,
         2.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        UpdateManager::ResetClock();
        engine::Scene& scene = engine.GetScene();
        scene.CreateNode("clock").AddComponent<UpdateManager>();
        engine::Node& node = scene.CreateNode("rabbit");
        CharacterMotor& boosted = node.AddComponent<CharacterMotor>();
        auto& p = node.AddComponent<PlayerController>();
        // The rabbit here has no grid, since a boost needs only the motor and the clock.
        p.Reset();

        const int endFrame = static_cast<int>(c.ends / kFrame);
        std::size_t next = 0;
        for (int frame = 0; frame <= endFrame + 2; ++frame) {
            // An action runs before the tick of its frame, and several that fall on the same frame
            // run in the order of the table.
            while (next < c.steps.size() &&
                   c.steps[next].at / kFrame <= static_cast<float>(frame)) {
                c.steps[next++].action(p);
            }
            // Two frames before the end the boost must still hold, and the loop runs a little past
            // the end before the multiplier is checked for 1. This allows for the frame on which
            // the timer starts or stops.
            if (frame == endFrame - 2) {
                EXPECT_EQ(boosted.SpeedMultiplier(), c.lastMultiplier);
            }
            engine.Tick(kFrame);
        }
        EXPECT_EQ(boosted.SpeedMultiplier(), 1.0F);
        EXPECT_EQ(p.RoutineCount(), 0U);
        // No fixture cleans up here, so the static clock is reset by hand after each case.
        UpdateManager::ResetClock();
    }
}

}  // namespace
