/*
 * Covers the animator's parameters, its per-tick driver callback and its reset. Parameters are
 * stored under a hash of their name, so the id and the name reach the same entry. On each engine
 * tick an enabled animator advances its state time by the scaled step and calls the driver, which
 * can consume triggers and move the node. Rebind undoes this by returning the node to its starting
 * pose and clearing parameters and state time.
 */
#include "engine/Animator.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/Engine.h"

namespace engine {
namespace {

constexpr float kStep = 0.25F;

class AnimatorTest : public testing::Test {
  protected:
    // Order matters: members are initialised from top to bottom, and each reference comes from the
    // member above it.
    Engine engine;
    Node& node = engine.GetScene().CreateNode("rabbit");
    Animator& animator = node.AddComponent<Animator>();
};

TEST_F(AnimatorTest, HashIsFnv1a) {
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(std::uint32_t{0x811C9DC5U}));
    // The 32-bit hash is cast to int, and this one has its top bit set, so a valid id can be
    // negative.
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(std::uint32_t{0xE40C292CU}));
    EXPECT_NE(Animator::StringToHash("Moving"), Animator::StringToHash("moving"));
}

TEST_F(AnimatorTest, ParametersRoundTripByIdAndByName) {
    const int moving = Animator::StringToHash("Moving");
    // Parameters that were never set read as false or zero.
    EXPECT_FALSE(animator.GetBool(moving));
    EXPECT_EQ(animator.GetFloat("Speed"), 0.0F);
    EXPECT_EQ(animator.GetInteger("Lives"), 0);

    animator.SetBool(moving, true);
    animator.SetFloat("Speed", 2.5F);
    animator.SetInteger(Animator::StringToHash("Lives"), 3);
    EXPECT_TRUE(animator.GetBool("Moving"));
    EXPECT_EQ(animator.GetFloat(Animator::StringToHash("Speed")), 2.5F);
    EXPECT_EQ(animator.GetInteger("Lives"), 3);
    EXPECT_FALSE(animator.GetBool("Speed")) << "each kind has its own table";
}

TEST_F(AnimatorTest, TriggersStaySetUntilConsumedOrReset) {
    animator.SetTrigger("Jump");
    // No driver is installed here, so the tick passes without using up the trigger.
    engine.Tick(kStep);
    EXPECT_TRUE(animator.IsTriggerSet("Jump"));
    EXPECT_TRUE(animator.ConsumeTrigger("Jump"));
    EXPECT_FALSE(animator.ConsumeTrigger("Jump"));
    animator.SetTrigger("Jump");
    animator.ResetTrigger(Animator::StringToHash("Jump"));
    EXPECT_FALSE(animator.IsTriggerSet("Jump"));
}

TEST_F(AnimatorTest, DriverRunsWhileEnabledWithScaledTime) {
    std::vector<float> deltas;
    animator.speed = 2.0F;
    animator.driver = [&deltas](Animator& self, float delta) {
        deltas.push_back(delta);
        // Consuming clears the trigger, so the node is moved on the first of the two ticks only.
        if (self.ConsumeTrigger("Hop")) {
            self.GetNode().SetLocalPosition({1.0F, 0.0F, 0.0F});
        }
    };
    animator.SetTrigger("Hop");
    engine.Tick(kStep);
    engine.Tick(kStep);
    // Each step is 0.25 * speed 2 = 0.5, and two of them bring the state time to 1.
    EXPECT_EQ(deltas, (std::vector<float>{0.5F, 0.5F}));
    EXPECT_FLOAT_EQ(animator.StateTime(), 1.0F);
    EXPECT_EQ(node.LocalPosition(), Vector3(1.0F, 0.0F, 0.0F));

    animator.SetEnabled(false);
    engine.Tick(kStep);
    EXPECT_EQ(deltas.size(), 2U);
    EXPECT_FLOAT_EQ(animator.StateTime(), 1.0F);
}

TEST_F(AnimatorTest, RebindRestoresThePoseFromAwakeAndClearsParameters) {
    Node& other = engine.GetScene().CreateNode("glow");
    // The pose is set before the animator is added, because the animator remembers the pose it
    // finds when it awakes.
    other.SetLocalPosition({1.0F, 2.0F, 0.0F});
    other.SetLocalEulerAngles({0.0F, 0.0F, 30.0F});
    other.SetLocalScale({-1.0F, 1.0F, 1.0F});
    auto& glow = other.AddComponent<Animator>();
    glow.speed = 1.5F;
    // The driver overwrites position, rotation and scale, so each check after Rebind can fail on
    // its own.
    glow.driver = [](Animator& self, float) {
        self.GetNode().SetLocalScale({3.0F, 3.0F, 3.0F});
        self.GetNode().SetLocalPosition({9.0F, 9.0F, 0.0F});
        self.GetNode().SetLocalEulerAngles({0.0F, 0.0F, 90.0F});
    };
    glow.SetBool("Moving", true);
    glow.SetTrigger("Hop");
    engine.Tick(kStep);

    glow.Rebind();
    EXPECT_EQ(other.LocalPosition(), Vector3(1.0F, 2.0F, 0.0F));
    EXPECT_EQ(other.LocalEulerAngles(), Vector3(0.0F, 0.0F, 30.0F));
    EXPECT_EQ(other.LocalScale(), Vector3(-1.0F, 1.0F, 1.0F));
    EXPECT_FALSE(glow.GetBool("Moving"));
    EXPECT_FALSE(glow.IsTriggerSet("Hop"));
    EXPECT_EQ(glow.StateTime(), 0.0F);
    EXPECT_EQ(glow.speed, 1.5F) << "playback speed is not part of the pose";
}

}  // namespace
}  // namespace engine
