/*
 * Checks a camera controller and the pivot it aims from by placing a rabbit node, then either
 * calling Set for a jump or ticking the engine for a gradual follow. The expected positions come
 * from one rule per axis: take the midpoint of board centre and rabbit, and pull it to within 3 of
 * the rabbit if it lies farther off. The bounds fixture clamps that aim to a rect and then adds an
 * offset. The follow depends on a static time scale, so the fixture resets the clock around each
 * test.
 */
#include "actors/CameraController.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "actors/CameraPivot.h"
#include "board/Grid.h"
#include "common/UpdateManager.h"
#include "engine/Engine.h"
#include "engine/Node.h"

namespace {

constexpr float kDepth = -10.0F;

// A 10 x 6 board of unit cells from the origin (centre (5, 3)), its pivot, the rabbit and the
// camera with weight 0.5 and a maximum distance of 3 on both axes.
class CameraControllerTest : public testing::Test {
  protected:
    void SetUp() override {
        UpdateManager::ResetClock();
        grid.m_matrixSize = {10, 6};
        pivot.m_grid = &grid;
        pivotNode.SetPosition({0.0F, 0.0F, 4.0F});
        cameraNode.SetPosition({0.0F, 0.0F, kDepth});
        camera.m_Pivot = &pivotNode;
        camera.m_Target = &rabbit;
        camera.m_maxDistanceFromTarget = {3.0F, 3.0F};
    }
    void TearDown() override { UpdateManager::ResetClock(); }

    engine::Vector3 CameraPosition() const { return cameraNode.Position(); }

    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    UpdateManager& clock = scene.CreateNode("clock").AddComponent<UpdateManager>();
    Grid& grid = scene.CreateNode("grid").AddComponent<Grid>();
    engine::Node& pivotNode = scene.CreateNode("pivot");
    CameraPivot& pivot = pivotNode.AddComponent<CameraPivot>();
    engine::Node& rabbit = scene.CreateNode("rabbit");
    engine::Node& cameraNode = scene.CreateNode("camera");
    CameraController& camera = cameraNode.AddComponent<CameraController>();
};

struct AimCase {
    const char* name;
    engine::Vector2 rabbitFromCentre;
    engine::Vector2 aimFromCentre;
};

void PrintTo(const AimCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraAimTest : public CameraControllerTest, public testing::WithParamInterface<AimCase> {};

TEST_P(CameraAimTest, SetPutsTheCameraOnTheAimPoint) {
    const AimCase& c = GetParam();
    // For FarUpIsClamped the rabbit stands at (6, 11): the y midpoint 7 is 4 away, so the aim
    // rises to 8, while x keeps its midpoint 5.5.
    rabbit.SetPosition({5.0F + c.rabbitFromCentre.x, 3.0F + c.rabbitFromCentre.y, 0.0F});
    // No tick has run, so the pivot node was last placed at (0, 0) by SetUp; the expected values
    // need Set to work from the current board centre.
    camera.Set();
    EXPECT_EQ(CameraPosition(),
              engine::Vector3(5.0F + c.aimFromCentre.x, 3.0F + c.aimFromCentre.y, kDepth));
}

INSTANTIATE_TEST_SUITE_P(Limits, CameraAimTest,
                         testing::Values(
                             // The midpoint would be 5 from the rabbit, more than 3.
                             AimCase{"FarRightIsClamped", {10.0F, 0.0F}, {7.0F, 0.0F}},
                             AimCase{"FarLeftIsClamped", {-10.0F, 0.0F}, {-7.0F, 0.0F}},
                             AimCase{"FarUpIsClamped", {1.0F, 8.0F}, {0.5F, 5.0F}},
                             AimCase{"NearbyIsTheMidpoint", {4.0F, -2.0F}, {2.0F, -1.0F}},
                             AimCase{"OnTheCentre", {0.0F, 0.0F}, {0.0F, 0.0F}}),
                         [](const testing::TestParamInfo<AimCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CameraControllerTest, SetAfterAResizeShowsTheAimPointInTheFirstFrame) {
    engine.Tick(0.05F);
    // The level setup resizes the board and places the rabbit within one frame, then calls Set
    // while the game is still frozen for the countdown.
    UpdateManager::timeScale = 0.0F;
    grid.SetMatrixSize({16, 10});  // centre (8, 5)
    rabbit.SetPosition({9.0F, 5.0F, 0.0F});
    camera.Set();
    // At time scale 0 the follow covers no distance, so x 8.5, halfway from centre 8 to rabbit 9,
    // has to come from Set itself.
    engine.Tick(0.05F);
    EXPECT_EQ(CameraPosition(), engine::Vector3(8.5F, 5.0F, kDepth));
    EXPECT_EQ(pivotNode.Position(), engine::Vector3(8.0F, 5.0F, 4.0F));
}

TEST_F(CameraControllerTest, FollowsOnTheGameClock) {
    rabbit.SetPosition({5.0F, 3.0F, 0.0F});
    camera.Set();
    rabbit.SetPosition({7.0F, 3.0F, 0.0F});  // aim x 6

    UpdateManager::timeScale = 0.0F;
    engine.Tick(0.05F);
    EXPECT_EQ(CameraPosition(), engine::Vector3(5.0F, 3.0F, kDepth));

    // Speed 10 × 0.05 s covers half the remaining distance.
    UpdateManager::timeScale = 1.0F;
    engine.Tick(0.05F);
    EXPECT_EQ(CameraPosition(), engine::Vector3(5.5F, 3.0F, kDepth));

    // A long frame never overshoots.
    engine.Tick(1.0F);
    // One second at speed 10 gives a step factor of 10, which has to be capped at 1: uncapped, the
    // camera would go from 5.5 to 10.5.
    EXPECT_EQ(CameraPosition(), engine::Vector3(6.0F, 3.0F, kDepth));
}

TEST_F(CameraControllerTest, PivotFollowsTheBoardAtItsOwnDepth) {
    engine.Tick(0.05F);
    EXPECT_EQ(pivotNode.Position(), engine::Vector3(5.0F, 3.0F, 4.0F));
    // The centre is the grid node's position plus half the board size: (-2 + 5, 1 + 3) = (3, 4).
    grid.GetNode().SetPosition({-2.0F, 1.0F, 0.0F});
    engine.Tick(0.05F);
    EXPECT_EQ(pivotNode.Position(), engine::Vector3(3.0F, 4.0F, 4.0F));
}

TEST_F(CameraControllerTest, WithoutATargetTheCameraStays) {
    camera.m_Target.Reset();
    camera.Set();
    engine.Tick(0.05F);
    EXPECT_EQ(CameraPosition(), engine::Vector3(0.0F, 0.0F, kDepth));
}

// A fitter's additions: the aim point held in a rect (here x 4..6, y fixed at 3), the camera
// offset from it by (-1, 0.5).
class CameraBoundsTest : public CameraControllerTest {
  protected:
    void SetUp() override {
        CameraControllerTest::SetUp();
        camera.m_aimOffset = {-1.0F, 0.5F};
        camera.m_aimBounds = engine::Rect(4.0F, 3.0F, 2.0F, 0.0F);
    }
};

TEST_F(CameraBoundsTest, SetHoldsTheAimInTheBoundsAndAddsTheOffset) {
    rabbit.SetPosition({15.0F, 9.0F, 0.0F});  // aim (8, 6) without the bounds
    // In x the distance limit gives 12, the rect caps that at 6 and the offset makes it 5; in y
    // the aim 6 is held at 3 and becomes 3.5.
    camera.Set();
    EXPECT_EQ(CameraPosition(), engine::Vector3(5.0F, 3.5F, kDepth));
    rabbit.SetPosition({5.0F, 3.0F, 0.0F});
    camera.Set();
    EXPECT_EQ(CameraPosition(), engine::Vector3(4.0F, 3.5F, kDepth));
}

TEST_F(CameraBoundsTest, FollowStaysInsideAndACameraLeftOutsideIsBroughtInAtOnce) {
    rabbit.SetPosition({1.0F, 0.0F, 0.0F});  // aim (3, 1.5), held at (4, 3)
    UpdateManager::timeScale = 0.0F;
    // Following moves nothing at time scale 0, so the change from (0, 0) to (3, 3.5) is the bounds
    // being enforced outright.
    engine.Tick(0.05F);
    EXPECT_EQ(CameraPosition(), engine::Vector3(3.0F, 3.5F, kDepth));

    UpdateManager::timeScale = 1.0F;
    rabbit.SetPosition({9.0F, -4.0F, 0.0F});  // aim (7, -0.5), held at (6, 3)
    // Each frame halves the gap, so x goes 3, 4, 4.5, 4.75 and on towards 5; sixty halvings leave
    // less than a float can resolve there.
    for (int frame = 0; frame < 60; ++frame) {
        engine.Tick(0.05F);
        const engine::Vector3 at = CameraPosition();
        EXPECT_GE(at.x, 3.0F - 1e-4F);
        EXPECT_LE(at.x, 5.0F + 1e-4F);
        EXPECT_FLOAT_EQ(at.y, 3.5F);
    }
    EXPECT_EQ(CameraPosition(), engine::Vector3(5.0F, 3.5F, kDepth));
}

}  // namespace
