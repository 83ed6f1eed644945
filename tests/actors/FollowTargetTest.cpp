/*
 * Checks that a follower node takes up its target's position plus an offset, at once or smoothed,
 * and stays put without a target. The fixture wires both nodes up, the tests move the target and
 * tick the engine, and the follower's position is compared exactly.
 */
#include "actors/FollowTarget.h"

#include <gtest/gtest.h>

#include "common/UpdateManager.h"
#include "engine/Engine.h"
#include "engine/Node.h"

namespace {

// Moves its node in a routine, the latest point of a frame before LateUpdate.
class RoutineMover final : public engine::Component {
  public:
    void Go() { StartRoutine(Step()); }

  private:
    engine::Routine Step() {
        for (;;) {
            // Waiting comes before moving, so Go itself moves nothing and each later tick adds one
            // unit.
            co_await engine::NextFrame{};
            GetNode().SetPosition(GetNode().Position() + engine::Vector3(1.0F, 0.0F, 0.0F));
        }
    }
};

class FollowTargetTest : public testing::Test {
  protected:
    void SetUp() override {
        // The clock is static, so it is reset before and after each test; otherwise a time scale
        // of 0 would leak into the next one.
        UpdateManager::ResetClock();
        follower.Target = &target;
        follower.m_Offsets = {0.0F, 2.0F, -10.0F};
    }
    void TearDown() override { UpdateManager::ResetClock(); }

    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    engine::Node& followerNode = scene.CreateNode("follower");
    FollowTarget& follower = followerNode.AddComponent<FollowTarget>();
    engine::Node& target = scene.CreateNode("target");
    RoutineMover& mover = target.AddComponent<RoutineMover>();
};

TEST_F(FollowTargetTest, KeepsTheOffsetAfterTheFramesMovesEvenWhenFrozen) {
    scene.CreateNode("clock").AddComponent<UpdateManager>();
    UpdateManager::timeScale = 0.0F;
    mover.Go();
    engine.Tick(0.1F);
    engine.Tick(0.1F);
    EXPECT_EQ(target.Position(), engine::Vector3(2.0F, 0.0F, 0.0F));
    // Two ticks moved the target by 2. A follower that ran before the routine would still be at x
    // = 1.
    EXPECT_EQ(followerNode.Position(), engine::Vector3(2.0F, 2.0F, -10.0F));
}

TEST_F(FollowTargetTest, SmoothingUsesTheEnginesSmoothedFrameTime) {
    follower.m_Smooth = true;
    follower.m_Speed = 4.0F;
    target.SetPosition({4.0F, -2.0F, 10.0F});  // desired (4, 0, 0)
    // Speed times frame time is 4 x 0.125 = 0.5, so half of the 4 units are covered. On the long
    // frame below the product is cut to 1, and the follower arrives without overshooting.
    engine.Tick(0.125F);                       // factor 0.5
    EXPECT_EQ(followerNode.Position(), engine::Vector3(2.0F, 0.0F, 0.0F));
    engine.Tick(1.0F);  // factor clamped to 1
    EXPECT_EQ(followerNode.Position(), engine::Vector3(4.0F, 0.0F, 0.0F));
}

TEST_F(FollowTargetTest, WithoutATargetItStays) {
    follower.Target.Reset();
    followerNode.SetPosition({1.0F, 1.0F, 1.0F});
    engine.Tick(0.1F);
    EXPECT_EQ(followerNode.Position(), engine::Vector3(1.0F, 1.0F, 1.0F));
}

}  // namespace
