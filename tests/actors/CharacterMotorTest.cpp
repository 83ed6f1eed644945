/*
 * Drives a character motor frame by frame and checks its two ways of moving: timed hops from cell
 * to cell, and glides at constant speed that need a Move call each frame. A test adjusts the
 * motor's fields, calls Activate to snap the character to a cell and start it, then issues
 * commands and ticks the engine. Two clocks matter: hops run on the game clock and stop at time
 * scale 0, while glides, the trail's linger and speed reverts run on engine time. The grid
 * registry and the node's position are checked separately, because a hop changes the first at once
 * and the second gradually.
 */
#include "actors/CharacterMotor.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "actors/Building.h"
#include "board/Grid.h"
#include "board/GridObject.h"
#include "board/GridObjectsController.h"
#include "common/UpdateManager.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/TrailRenderer.h"

namespace {

// A binary fraction, so that hop timers land exactly on the duration: a 1 s hop is 8 frames.
constexpr float kHopFrame = 0.125F;
// At the glide fixture's speed of 3 this makes one step 0.05 units.
constexpr float kGlideFrame = 1.0F / 60.0F;
// A rest scale other than 1 tells a squash multiplied into the captured scale (peak 2 × 1.3 = 2.6)
// from one written as an absolute value (1.3).
const engine::Vector3 kRestScale{2.0F, 2.0F, 1.0F};

// Calls Move every frame from its Update, as the player's input does while the stick is held.
class Steering final : public engine::Component {
  public:
    engine::Ref<CharacterMotor> motor;
    engine::Vector2 direction;
    // Clearing this ends the Move calls altogether instead of sending a zero direction, so a test
    // can see how the motor notices that steering has stopped.
    bool holding = true;

  protected:
    void Update() override {
        if (holding && motor) {
            motor->Move(direction);
        }
    }
};

// Counts pushes; optionally takes the motor over at the first one, as a cave does.
class CountingBuilding final : public Building {
  public:
    int calls = 0;
    ::GridObject* pushedBy = nullptr;
    engine::Ref<CharacterMotor> takeOver;

    // The leading :: is needed because Building has a GridObject() accessor, which hides the type
    // of the same name inside this class.
    void Interact(::GridObject& obj) override {
        ++calls;
        pushedBy = &obj;
        // An empty reference leaves the building a plain counter. When it is set, the motor
        // becomes busy in the middle of its own push, so it has to cope with its state changing
        // during this call.
        if (takeOver) {
            takeOver->SetBusy(true);
        }
    }
};

// A 5 x 5 board of unit cells from the origin, and a character built inactive so that each
// test can set the motor up before it is created by Activate().
class CharacterMotorTest : public testing::Test {
  protected:
    void SetUp() override {
        UpdateManager::ResetClock();
        grid.m_matrixSize = {5, 5};
        controller.m_grid = &grid;
        // Has to precede the AddComponent calls: on an active node the motor could capture its
        // fields, such as the default hop duration, before a test has changed them.
        character.SetActive(false);
        gridObject = &character.AddComponent<GridObject>();
        animator = &character.AddComponent<engine::Animator>();
        trail = &scene.CreateNode("trail", &character).AddComponent<engine::TrailRenderer>();
        visual.SetParent(&character, false);
        visual.SetLocalScale(kRestScale);
        motor = &character.AddComponent<CharacterMotor>();
        motor->m_trail = trail;
        motor->m_objectToOrient = &visual;
    }
    void TearDown() override { UpdateManager::ResetClock(); }

    // Snaps first, so that the character already has its cell and position when the motor starts.
    // The default (2, 2) is the middle of the board, at (2.5, 2.5), with a free neighbour on each
    // side.
    void Activate(const CellIndex& start = {2, 2}) {
        gridObject->Snap(&grid, start);
        character.SetActive(true);
    }

    // The tag doubles as the node's name. Snapping registers the object on its cell, which is how
    // a gliding motor comes to find it as a neighbour.
    GridObject& Place(const CellIndex& cell, const std::string& tag) {
        engine::Node& node = scene.CreateNode(tag);
        node.SetTag(tag);
        GridObject& object = node.AddComponent<GridObject>();
        object.Snap(&grid, cell);
        return object;
    }

    Steering& Steer(engine::Vector2 direction) {
        Steering& steering = scene.CreateNode("input").AddComponent<Steering>();
        steering.motor = motor;
        steering.direction = direction;
        return steering;
    }

    // Glide tests have to pass their own dt: with the default, speed 3 would cover 0.375 units a
    // frame and jump past the 0.1 lane tolerance.
    void Frames(int count, float dt = kHopFrame) {
        for (int k = 0; k < count; ++k) {
            engine.Tick(dt);
        }
    }

    engine::Vector3 Position() const { return character.Position(); }

    // The references below are initialised from the engine in declaration order, so it has to stay
    // ahead of them.
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    engine::Node& clock = scene.CreateNode("clock");
    UpdateManager& updateManager = clock.AddComponent<UpdateManager>();
    Grid& grid = scene.CreateNode("grid").AddComponent<Grid>();
    GridObjectsController& controller =
        scene.CreateNode("controller").AddComponent<GridObjectsController>();
    engine::Node& character = scene.CreateNode("rabbit");
    engine::Node& visual = scene.CreateNode("visual");
    GridObject* gridObject = nullptr;
    engine::Animator* animator = nullptr;
    engine::TrailRenderer* trail = nullptr;
    CharacterMotor* motor = nullptr;
};

// ---- hops ------------------------------------------------------------------------------------

TEST_F(CharacterMotorTest, CreationSwitchesTheTrailOffAndCapturesTheRestState) {
    // Set before Activate because the default duration is captured when the motor is created.
    motor->m_hopDuration = 0.75F;
    Activate();
    EXPECT_FALSE(trail->emitting);
    EXPECT_EQ(motor->GridObject(), gridObject);
    EXPECT_FLOAT_EQ(motor->DefaultDuration(), 0.75F);
    EXPECT_FALSE(motor->Busy());
}

TEST_F(CharacterMotorTest, HopMovesAlongTheCurvesWithSquashAndStretch) {
    Activate();
    motor->Hop({1.0F, 0.0F});
    EXPECT_TRUE(motor->Busy());
    EXPECT_TRUE(trail->emitting);
    // The registry has the character on its target cell from the start.
    EXPECT_EQ(gridObject->Index(), CellIndex(3, 2));
    EXPECT_EQ(motor->PreviousPosition(), CellIndex(2, 2));

    Frames(2);  // timer 0.25: a quarter of the way, halfway up to the peak scale
    EXPECT_NEAR(Position().x, 2.75F, 1e-5F);
    EXPECT_NEAR(visual.LocalScale().y, 2.0F * (1.0F + 0.3F * 0.5F), 1e-5F);
    Frames(2);  // timer 0.5: the peak
    EXPECT_NEAR(Position().x, 3.0F, 1e-5F);
    EXPECT_NEAR(visual.LocalScale().y, 2.0F * 1.3F, 1e-5F);
    Frames(4);  // timer 1.0: there, but it lands on the next frame
    EXPECT_TRUE(motor->Busy());
    Frames(1);
    EXPECT_FALSE(motor->Busy());
    EXPECT_EQ(Position(), engine::Vector3(3.5F, 2.5F, 0.0F));
    // Facing right is a negative x scale, so landing restores the rest size but keeps the mirrored
    // sign.
    EXPECT_EQ(visual.LocalScale(), engine::Vector3(-2.0F, 2.0F, 1.0F));
    // The trail lingers 0.2 s of engine time after landing.
    EXPECT_TRUE(trail->emitting);
    // One frame after landing is 0.125 s, inside the 0.2 s linger; the second makes 0.25 s and
    // switches the trail off.
    Frames(1);
    EXPECT_TRUE(trail->emitting);
    Frames(1);
    EXPECT_FALSE(trail->emitting);
}

// One hop and its outcome. For a hop that is refused, end equals start and facingX keeps the rest
// value.
struct HopCase {
    const char* name;
    CellIndex start;
    engine::Vector2 direction;
    CellIndex end;
    float facingX;  // the visual's scale x after landing
};

void PrintTo(const HopCase& c, std::ostream* os) {
    *os << c.name;
}

class HopDirectionTest : public CharacterMotorTest, public testing::WithParamInterface<HopCase> {};

// The hop is horizontal only if |x| is strictly greater than |y|: (-0.6, -0.5) goes left, while a
// tie goes vertical. The sign of y then picks up or down, with zero counting as up, so (0, 0) hops
// up.
TEST_P(HopDirectionTest, HopsOneCellAlongTheDominantAxis) {
    const HopCase& c = GetParam();
    Activate(c.start);
    motor->Hop(c.direction);
    // Eight frames bring the timer to the 1 s duration and the ninth lands the hop.
    Frames(9);
    EXPECT_EQ(gridObject->Index(), c.end);
    EXPECT_EQ(engine::Vector2(Position()), grid.GetPosition(c.end));
    EXPECT_FLOAT_EQ(visual.LocalScale().x, c.facingX);
    EXPECT_FALSE(motor->Busy());
    // Holds for the refused hop as well, since the character never left its start cell.
    EXPECT_EQ(motor->PreviousPosition(), c.start);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, HopDirectionTest,
    testing::Values(HopCase{"Right", {2, 2}, {1.0F, 0.0F}, {3, 2}, -2.0F},
                    HopCase{"LeftAndDownish", {2, 2}, {-0.6F, -0.5F}, {1, 2}, 2.0F},
                    HopCase{"ExactDiagonalGoesUp", {2, 2}, {1.0F, 1.0F}, {2, 3}, 2.0F},
                    HopCase{"ExactDiagonalGoesDown", {2, 2}, {1.0F, -1.0F}, {2, 1}, 2.0F},
                    HopCase{"ZeroGoesUp", {2, 2}, {0.0F, 0.0F}, {2, 3}, 2.0F},
                    HopCase{"OffTheBoardIsIgnored", {0, 0}, {-1.0F, 0.0F}, {0, 0}, 2.0F}),
    [](const testing::TestParamInfo<HopCase>& info) { return std::string(info.param.name); });

TEST_F(CharacterMotorTest, HopStandsStillWhileTheGameIsFrozen) {
    Activate();
    motor->Hop({1.0F, 0.0F});
    Frames(2);
    const engine::Vector3 midHop = Position();
    UpdateManager::timeScale = 0.0F;
    // These 20 frames are 2.5 s of engine time, well past the trail's 0.2 s linger; the trail
    // stays on because that countdown belongs to landing.
    Frames(20);
    EXPECT_EQ(Position(), midHop);
    EXPECT_TRUE(motor->Busy());
    EXPECT_TRUE(trail->emitting);

    UpdateManager::timeScale = 1.0F;
    // With the two frames before the freeze this makes nine, the usual length of a hop, so the
    // frozen frames added nothing to the timer.
    Frames(7);
    EXPECT_FALSE(motor->Busy());
    EXPECT_EQ(Position(), engine::Vector3(3.5F, 2.5F, 0.0F));
}

TEST_F(CharacterMotorTest, SecondHopDuringAHopIsIgnored) {
    Activate();
    motor->Hop({1.0F, 0.0F});
    Frames(3);
    // If it were accepted or queued, the index would become (3, 3), either here or after the
    // landing six frames later.
    motor->Hop({0.0F, 1.0F});
    EXPECT_EQ(gridObject->Index(), CellIndex(3, 2));
    Frames(6);
    EXPECT_EQ(gridObject->Index(), CellIndex(3, 2));
    EXPECT_EQ(Position(), engine::Vector3(3.5F, 2.5F, 0.0F));
    EXPECT_EQ(motor->PreviousPosition(), CellIndex(2, 2));
}

TEST_F(CharacterMotorTest, QuickSuccessiveHopsKeepTheTrailOn) {
    Activate();
    motor->Hop({1.0F, 0.0F});
    Frames(9);
    ASSERT_FALSE(motor->Busy());
    Frames(1);  // 0.125 s into the 0.2 s linger
    // Its first step counts the frame just ended, so it lands after 8 frames and lingers 2.
    motor->Hop({0.0F, 1.0F});
    // The first hop's switch-off would come due in the first of these frames (0.125 + 0.125 = 0.25
    // s, past 0.2), so the new hop has to cancel it.
    for (int frame = 0; frame < 9; ++frame) {
        Frames(1);
        ASSERT_TRUE(trail->emitting) << "frame " << frame;
    }
    EXPECT_EQ(gridObject->Index(), CellIndex(3, 3));
    EXPECT_EQ(Position(), engine::Vector3(3.5F, 3.5F, 0.0F));
    Frames(1);
    EXPECT_FALSE(trail->emitting);
}

TEST_F(CharacterMotorTest, ResetDurationWaitsForTheHopToEnd) {
    motor->m_hopDuration = 0.5F;
    Activate();
    motor->SetDuration(1.0F);
    motor->Hop({1.0F, 0.0F});
    Frames(2);
    motor->ResetDuration();
    EXPECT_FLOAT_EQ(motor->Duration(), 1.0F);
    // Eight frames in all: a hop cut to the default 0.5 s would have landed by now.
    Frames(6);  // still the full 1 s hop
    EXPECT_TRUE(motor->Busy());
    EXPECT_FLOAT_EQ(motor->Duration(), 1.0F);
    // The hop lands on the ninth frame; by the tenth the postponed reset has put the default 0.5
    // back.
    Frames(2);
    EXPECT_FALSE(motor->Busy());
    EXPECT_FLOAT_EQ(motor->Duration(), 0.5F);
}

TEST_F(CharacterMotorTest, StopCutsAHopWhereItIs) {
    Activate();
    motor->Hop({1.0F, 0.0F});
    Frames(2);
    const engine::Vector3 midHop = Position();
    // Unlike a landing, Stop switches the trail off without a linger.
    motor->Stop();
    EXPECT_FALSE(motor->Busy());
    EXPECT_FALSE(trail->emitting);
    Frames(10);
    EXPECT_EQ(Position(), midHop);
    // Stop undoes nothing in the registry: the node rests at x 2.75, still over cell (2, 2), while
    // its index is already the target cell. Code that stops a hop has to expect the two to differ.
    EXPECT_EQ(gridObject->Index(), CellIndex(3, 2));
}

TEST_F(CharacterMotorTest, DeactivationResetsTheMotor) {
    motor->m_hopDuration = 0.5F;
    Activate();
    motor->SetDuration(1.0F);
    // The revert is due after 10 s, far beyond the 0.25 s that pass here, so the return to 1 below
    // can only come from the deactivation.
    motor->SetSpeedMultiplier(2.0F, 10.0F);
    motor->Hop({1.0F, 0.0F});
    Frames(2);
    character.SetActive(false);
    EXPECT_FALSE(motor->Busy());
    EXPECT_FALSE(trail->emitting);
    EXPECT_FLOAT_EQ(motor->Duration(), 0.5F);
    EXPECT_FLOAT_EQ(motor->SpeedMultiplier(), 1.0F);
    EXPECT_FLOAT_EQ(animator->speed, 1.0F);
    // Back to rest size, keeping the facing of the cut hop.
    EXPECT_EQ(visual.LocalScale(), engine::Vector3(-2.0F, 2.0F, 1.0F));
}

// ---- speed multiplier ------------------------------------------------------------------------

TEST_F(CharacterMotorTest, OverlappingSpeedRevertsEndWithTheFirst) {
    Activate();
    // The revert counts engine time, which runs on while the game is frozen.
    UpdateManager::timeScale = 0.0F;
    // A binary fraction, so the sums reach 3 s and 4 s exactly.
    constexpr float kStep = 0.25F;
    motor->SetSpeedMultiplier(2.0F, 3.0F);
    EXPECT_FLOAT_EQ(animator->speed, 2.0F);
    Frames(4, kStep);
    // Now two reverts are pending, due at 3 s and 4 s. The second call neither replaces nor
    // extends the first, so the speed drops at 3 s although this call asked for it until 4 s.
    motor->SetSpeedMultiplier(2.0F, 3.0F);
    Frames(7, kStep);  // 2.75 s after the first call
    EXPECT_FLOAT_EQ(motor->SpeedMultiplier(), 2.0F);
    Frames(1, kStep);  // 3 s
    EXPECT_FLOAT_EQ(motor->SpeedMultiplier(), 1.0F);
    EXPECT_FLOAT_EQ(animator->speed, 1.0F);
    // Without a duration no new revert is scheduled, but the pending one is not cancelled either
    // and overwrites this value a second later.
    motor->SetSpeedMultiplier(3.0F);
    Frames(4, kStep);  // the second revert, at 4 s, still restores 1
    EXPECT_FLOAT_EQ(motor->SpeedMultiplier(), 1.0F);
}

TEST_F(CharacterMotorTest, AnimatorSpeedFollowsOnlyWhenEnabled) {
    Activate();
    // Cuts only the link to the animator; the multiplier itself still changes.
    motor->SetAnimationMultiplier(false);
    motor->SetSpeedMultiplier(2.0F);
    EXPECT_FLOAT_EQ(motor->SpeedMultiplier(), 2.0F);
    EXPECT_FLOAT_EQ(animator->speed, 1.0F);
}

// ---- glides ----------------------------------------------------------------------------------

class GlideTest : public CharacterMotorTest {
  protected:
    // Runs before Activate, so the motor starts with the constant movement type already chosen.
    void SetUp() override {
        CharacterMotorTest::SetUp();
        motor->m_movementType = MovementType::Constant;
        // 0.05 units a frame at 60 frames per second: below the lane tolerance.
        motor->m_constantMovementSpeed = 3.0F;
        motor->m_canMoveTowardsTags = {"Carrot"};
    }
};

TEST_F(GlideTest, GlidesOnEngineTimeAndSetsMoving) {
    Activate();
    UpdateManager::timeScale = 0.0F;
    Steering& input = Steer({1.0F, 0.0F});
    Frames(3, kGlideFrame);
    // The glide advances at time scale 0, where a hop would stand still.
    EXPECT_NEAR(Position().x, 2.5F + 3 * 0.05F, 1e-4F);
    EXPECT_FLOAT_EQ(Position().y, 2.5F);
    EXPECT_TRUE(animator->GetBool("Moving"));
    EXPECT_LT(visual.LocalScale().x, 0.0F);

    input.holding = false;
    // Moving has to clear by itself once Move calls cease, since nothing tells the motor that
    // steering ended; the test allows it two frames.
    Frames(2, kGlideFrame);
    EXPECT_FALSE(animator->GetBool("Moving"));

    motor->SetSpeedMultiplier(2.0F);
    const float before = Position().x;
    input.holding = true;
    Frames(1, kGlideFrame);
    // The multiplier scales the step: 0.05 × 2 = 0.1 units in one frame.
    EXPECT_NEAR(Position().x - before, 0.1F, 1e-4F);
}

// Ties go to the vertical axis, the same choice as for hops, and x must not drift at all.
TEST_F(GlideTest, ExactDiagonalGlidesVertically) {
    Activate();
    Steer({1.0F, 1.0F});
    Frames(4, kGlideFrame);
    EXPECT_FLOAT_EQ(Position().x, 2.5F);
    EXPECT_NEAR(Position().y, 2.5F + 4 * 0.05F, 1e-4F);
}

TEST_F(GlideTest, BusyMotorDoesNotGlide) {
    Activate();
    motor->SetBusy(true);
    Steer({1.0F, 0.0F});
    Frames(3, kGlideFrame);
    EXPECT_EQ(Position(), engine::Vector3(2.5F, 2.5F, 0.0F));
    EXPECT_FALSE(animator->GetBool("Moving"));
}

// From x 2.2 the character slides 2.26, 2.32, 2.38, 2.44 and is then within 0.1 of the line at
// 2.5. The remaining eight frames go up by 0.06 each, to about y 2.98.
TEST_F(GlideTest, SlidesOntoTheColumnLineBeforeGoingUp) {
    Activate();
    character.SetPosition({2.2F, 2.5F, 0.0F});
    motor->m_constantMovementSpeed = 3.6F;  // 0.06 a frame
    Steer({0.0F, 1.0F});
    bool reachedLine = false;
    float lastX = 2.2F;
    for (int frame = 0; frame < 12; ++frame) {
        const engine::Vector3 before = Position();
        Frames(1, kGlideFrame);
        const engine::Vector3 after = Position();
        // Judged by the position before the frame, as that is what the motor's choice of axis
        // rests on. The flag latches, so a return to sideways movement after reaching the line
        // would fail.
        if (!reachedLine && 2.5F - before.x > 0.1F) {
            EXPECT_GT(after.x, before.x) << "frame " << frame;
            EXPECT_FLOAT_EQ(after.y, before.y) << "frame " << frame;
        } else {
            reachedLine = true;
            EXPECT_FLOAT_EQ(after.x, before.x) << "frame " << frame;
            EXPECT_GT(after.y, before.y) << "frame " << frame;
        }
        lastX = after.x;
    }
    EXPECT_TRUE(reachedLine);
    // The slide stops within the tolerance and does not snap onto the line, so x stays near 2.44.
    EXPECT_LE(2.5F - lastX, 0.1F);
    EXPECT_GT(Position().y, 2.9F);
}

struct PassCase {
    const char* name;
    const char* tag;
    bool enters;
};

void PrintTo(const PassCase& c, std::ostream* os) {
    *os << c.name;
}

class GlidePassTest : public GlideTest, public testing::WithParamInterface<PassCase> {};

TEST_P(GlidePassTest, NeighbourBlocksUnlessItsTagIsInThePassList) {
    Place({3, 2}, GetParam().tag);
    Activate();
    Steer({1.0F, 0.0F});
    // Twenty steps of 0.05 are one whole cell, enough to cross the border at x 3 and reach about
    // 3.5 when nothing blocks.
    Frames(20, kGlideFrame);
    if (GetParam().enters) {
        EXPECT_EQ(gridObject->Index(), CellIndex(3, 2));
        EXPECT_GT(Position().x, 3.0F);
    } else {
        EXPECT_EQ(gridObject->Index(), CellIndex(2, 2));
        // One untested step off the exact centre, then held.
        EXPECT_NEAR(Position().x, 2.55F, 1e-4F);
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, GlidePassTest,
                         testing::Values(PassCase{"Passable", "Carrot", true},
                                         PassCase{"Blocking", "Tree", false}),
                         [](const testing::TestParamInfo<PassCase>& info) {
                             return std::string(info.param.name);
                         });

// Here the character does not even take the one step off the centre that a blocked glide to the
// right takes, so the position has to stay exactly (0.5, 0.5).
TEST_F(GlideTest, BoardEdgeBlocksAtOnceMovingLeftOrDown) {
    Activate({0, 0});
    Steering& input = Steer({-1.0F, 0.0F});
    Frames(5, kGlideFrame);
    input.direction = {0.0F, -1.0F};
    Frames(5, kGlideFrame);
    EXPECT_EQ(Position(), engine::Vector3(0.5F, 0.5F, 0.0F));
    EXPECT_EQ(gridObject->Index(), CellIndex(0, 0));
}

TEST_F(GlideTest, PushIntoABuildingCallsItOnEveryTestedFrame) {
    GridObject& caveCell = Place({3, 2}, "Cave");
    // The building sits on a child of the node that holds the grid object, so the motor has to
    // look below the neighbour's node to find it.
    engine::Node& entrance = scene.CreateNode("entrance", &caveCell.GetNode());
    auto& building = entrance.AddComponent<CountingBuilding>();
    Activate();
    Steer({1.0F, 0.0F});
    Frames(10, kGlideFrame);
    // The first frame leaves the exact centre untested; every later one tests the cave's cell.
    EXPECT_EQ(building.calls, 9);
    EXPECT_EQ(building.pushedBy, gridObject);
    EXPECT_EQ(gridObject->Index(), CellIndex(2, 2));
    EXPECT_NEAR(Position().x, 2.55F, 1e-4F);
    EXPECT_EQ(building.GridObject(), nullptr);  // its grid object is on the parent node
}

TEST_F(GlideTest, BuildingThatTakesTheCharacterOverEndsTheTesting) {
    GridObject& caveCell = Place({3, 2}, "Cave");
    auto& building = caveCell.GetNode().AddComponent<CountingBuilding>();
    building.takeOver = motor;
    Activate();
    Steer({1.0F, 0.0F});
    Frames(10, kGlideFrame);
    // The first frame is untested and the second makes the call; the busy motor then ignores Move
    // for the other eight.
    EXPECT_EQ(building.calls, 1);
    // With both components on one node the accessor finds the grid object, in contrast to a
    // building on a child node.
    EXPECT_EQ(building.GridObject(), &caveCell);
    EXPECT_TRUE(motor->Busy());
}

}  // namespace
