/*
 * Checks a component that gives an animator a random speed change and a random starting delay at
 * each activation. Activation rewinds the animator, then a routine holds it off until the delay
 * has passed; deactivation switches it off again and can restore the node's first pose. Tests
 * build the node inactive, set its ranges, activate it and step frames of fixed length. Most pin a
 * range to a single value so that the outcome is exact.
 */
#include "screens/RandomAnimatorTime.h"

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "screens/DecorationFixture.h"

namespace {

constexpr float kStep = 0.1F;
const engine::Vector3 kAnimatorPose{1.0F, 2.0F, 0.0F};

class RandomAnimatorTimeTest : public testing_support::DecorationFixture {
  protected:
    engine::Node* node = nullptr;
    engine::Animator* animator = nullptr;
    RandomAnimatorTime* random = nullptr;

    // An animator that wakes at kAnimatorPose and a controller added while the node is
    // inactive, configured before its first activation.
    template <class Configure>
    void Build(Configure configure) {
        node = &scene.CreateNode("Animated");
        // Placed before the animator is added, because the animator takes its default pose from
        // the node when it wakes.
        node->SetLocalPosition(kAnimatorPose);
        animator = &node->AddComponent<engine::Animator>();
        // Deactivated before the controller is added, so its set-up waits for the activation in
        // the test and sees the configured values.
        node->SetActive(false);
        random = &node->AddComponent<RandomAnimatorTime>();
        configure(*random);
    }

    // Passing the same number as both ends of a range leaves the draw no choice: {0.25F, 0.25F}
    // yields 0.25.
    void BuildCustom(engine::Vector2 speedDelta, engine::Vector2 start) {
        Build([&](RandomAnimatorTime& r) {
            r.useCustomValues = true;
            r.speedDeltaLimits = speedDelta;
            r.startLimits = start;
        });
    }
};

TEST_F(RandomAnimatorTimeTest, HoldsTheAnimatorOffForTheDelayOfEngineTimeThenSwitchesItOn) {
    BuildCustom({0.25F, 0.25F}, {0.35F, 0.35F});
    node->SetActive(true);
    EXPECT_FALSE(animator->Enabled());
    EXPECT_TRUE(random->IsRoutineRunning("StartAfter"));
    // The game's clock plays no part in the delay.
    UpdateManager::timeScale = 0.0F;
    // Activated before any frame, the first step adds 0 s; then 0.1 s per frame.
    Frames(4, kStep);
    EXPECT_FALSE(animator->Enabled());
    // After the empty first step, three full steps make 0.3 s and the fourth makes 0.4 s, the
    // first sum past 0.35 s. The animator therefore comes on in the fifth frame.
    Frames(1, kStep);
    EXPECT_TRUE(animator->Enabled());
    EXPECT_FALSE(random->IsRoutineRunning("StartAfter"));
    EXPECT_FLOAT_EQ(animator->speed, 1.25F);
}

TEST_F(RandomAnimatorTimeTest, ZeroDelaySwitchesOnAtOnce) {
    BuildCustom({0.0F, 0.0F}, {0.0F, 0.0F});
    node->SetActive(true);
    // No frame has run, so with a zero delay the switch must happen within the activation itself.
    EXPECT_TRUE(animator->Enabled());
}

TEST_F(RandomAnimatorTimeTest, SpeedChangesAddUpOverActivations) {
    BuildCustom({0.25F, 0.25F}, {0.0F, 0.0F});
    // Deactivating does not undo the change, so each activation adds 0.25 to the speed the last
    // one left, starting from 1.
    for (float expected : {1.25F, 1.5F, 1.75F}) {
        node->SetActive(true);
        EXPECT_FLOAT_EQ(animator->speed, expected);
        node->SetActive(false);
    }
}

TEST_F(RandomAnimatorTimeTest, WithoutCustomValuesSceneRangesAreIgnoredAndDrawsUseTheSharedSource) {
    Build([](RandomAnimatorTime& r) {
        r.speedDeltaLimits = {5.0F, 5.0F};
        r.startLimits = {10.0F, 10.0F};
    });
    engine::Random::Seed(7);
    // These draws must follow the component's own order, speed first and delay second. Reseeding
    // with the same number then makes the activation draw the same two values.
    const float expectedSpeed = 1.0F + engine::Random::Range(-0.05F, 0.05F);
    const float expectedDelay = engine::Random::Range(0.0F, 0.5F);
    engine::Random::Seed(7);
    node->SetActive(true);

    EXPECT_EQ(random->speedDeltaLimits, RandomAnimatorTime::DEFAULT_SPEED_DELTA_LIMITS);
    EXPECT_EQ(random->startLimits, RandomAnimatorTime::DEFAULT_START_LIMITS);
    EXPECT_FLOAT_EQ(animator->speed, expectedSpeed);
    int frames = 0;
    // The limit keeps a broken delay from looping forever; the longest default delay, 0.5 s, needs
    // far fewer than 100 frames.
    while (!animator->Enabled() && frames < 100) {
        engine.Tick(kStep);
        ++frames;
    }
    // The first step adds nothing (no frame yet), each later one kStep.
    int expectedFrames = 0;
    // Repeats the additions instead of dividing, so float rounding falls the same way. A delay of
    // 0.25 s would pass 0, 0.1 and 0.2, giving 3 here and 4 frames in all.
    for (float timer = 0.0F; timer < expectedDelay; timer += kStep) {
        ++expectedFrames;
    }
    EXPECT_EQ(frames, expectedFrames + 1);
}

TEST_F(RandomAnimatorTimeTest, RangesSetAfterAwakeAreIgnoredToo) {
    Build([](RandomAnimatorTime&) {});
    node->SetActive(true);
    node->SetActive(false);
    // Set after the first activation, so the defaults must be put back on later activations too,
    // not only when the component wakes.
    random->startLimits = {10.0F, 10.0F};
    node->SetActive(true);
    EXPECT_EQ(random->startLimits, RandomAnimatorTime::DEFAULT_START_LIMITS);
}

TEST_F(RandomAnimatorTimeTest, ActivationPutsTheAnimatorBackToItsDefaultStateAndPose) {
    BuildCustom({0.0F, 0.0F}, {0.2F, 0.2F});
    animator->SetBool("Open", true);
    // Changed while the node is inactive. No frame runs before the checks, so the activation alone
    // has to bring back state and pose.
    node->SetLocalPosition({9.0F, 9.0F, 9.0F});
    node->SetActive(true);
    EXPECT_FALSE(animator->GetBool("Open"));
    EXPECT_EQ(node->LocalPosition(), kAnimatorPose);
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.0F);
}

struct DeactivationCase {
    const char* name;
    bool forceReset;
    engine::Vector3 expectedPosition;
};

class RandomAnimatorTimeDeactivationTest : public RandomAnimatorTimeTest,
                                           public testing::WithParamInterface<DeactivationCase> {};

TEST_P(RandomAnimatorTimeDeactivationTest,
       SwitchesOffInDefaultPoseAndRestoresFirstPoseOnlyWhenForced) {
    const DeactivationCase& c = GetParam();
    Build([&](RandomAnimatorTime& r) {
        r.useCustomValues = true;
        r.speedDeltaLimits = {0.0F, 0.0F};
        // No delay, so the animator runs from the first frame and its driver has time to move the
        // node.
        r.startLimits = {0.0F, 0.0F};
        r.forceReset = c.forceReset;
    });
    // The first pose differs from the animator's own default, which it took when it woke.
    const engine::Vector3 firstPose{5.0F, 6.0F, 0.0F};
    node->SetLocalPosition(firstPose);
    node->SetLocalScale({2.0F, 2.0F, 2.0F});
    node->SetLocalEulerAngles({0.0F, 0.0F, 30.0F});
    // Drifts the node along x every frame, so that by deactivation it stands at neither candidate
    // pose and the position found there must have been restored.
    animator->driver = [](engine::Animator& a, float dt) {
        engine::Vector3 p = a.GetNode().LocalPosition();
        p.x += dt;
        a.GetNode().SetLocalPosition(p);
    };
    node->SetActive(true);
    // The first pose has to be captured before activation rewinds the animator; taken afterwards,
    // it would be kAnimatorPose.
    EXPECT_EQ(random->initPos, firstPose);
    EXPECT_EQ(random->initScale, (engine::Vector3{2.0F, 2.0F, 2.0F}));
    EXPECT_EQ(random->initEuler, (engine::Vector3{0.0F, 0.0F, 30.0F}));
    Frames(3, kStep);

    node->SetActive(false);
    EXPECT_FALSE(animator->Enabled());
    EXPECT_EQ(random->RoutineCount(), 0U);
    EXPECT_EQ(node->LocalPosition(), c.expectedPosition);
    if (c.forceReset) {
        EXPECT_EQ(node->LocalScale(), (engine::Vector3{2.0F, 2.0F, 2.0F}));
        EXPECT_EQ(node->LocalEulerAngles(), (engine::Vector3{0.0F, 0.0F, 30.0F}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    ForceReset, RandomAnimatorTimeDeactivationTest,
    testing::Values(DeactivationCase{"AnimatorDefaultPose", false, kAnimatorPose},
                    DeactivationCase{"FirstPose", true, {5.0F, 6.0F, 0.0F}}),
    [](const testing::TestParamInfo<DeactivationCase>& info) { return info.param.name; });

TEST_F(RandomAnimatorTimeTest, DeactivationDuringTheDelayKeepsTheAnimatorOff) {
    BuildCustom({0.0F, 0.0F}, {0.35F, 0.35F});
    node->SetActive(true);
    Frames(1, kStep);
    node->SetActive(false);
    // A fresh delay, whose first step adds the last frame's 0.1 s.
    node->SetActive(true);
    // The sums now start at 0.1 s, so 0.35 s is passed one step sooner and the fourth frame
    // switches the animator on, not the fifth.
    Frames(3, kStep);
    EXPECT_FALSE(animator->Enabled());
    Frames(1, kStep);
    EXPECT_TRUE(animator->Enabled());
}

TEST_F(RandomAnimatorTimeTest, DisablingTheComponentAloneKeepsTheAnimatorOff) {
    BuildCustom({0.0F, 0.0F}, {0.2F, 0.2F});
    node->SetActive(true);
    random->SetEnabled(false);
    // Ten frames make about 1 s, well past the 0.2 s delay, so a routine still running would have
    // switched the animator on.
    Frames(10, kStep);
    EXPECT_FALSE(animator->Enabled());
}

TEST_F(RandomAnimatorTimeTest, NodeWithoutAnimatorIsReportedOnceAndStillCapturesItsPose) {
    engine::Log::Capture log;
    engine::Node& bare = MakeInactiveNode("Bare");
    bare.SetLocalPosition({3.0F, 0.0F, 0.0F});
    auto& r = bare.AddComponent<RandomAnimatorTime>();
    r.forceReset = true;
    bare.SetActive(true);
    // Moved away from the captured pose, so that deactivation has something to restore even
    // without an animator.
    bare.SetLocalPosition({4.0F, 0.0F, 0.0F});
    bare.SetActive(false);
    bare.SetActive(true);
    Frames(2, kStep);
    EXPECT_EQ(r.GetAnimator(), nullptr);
    EXPECT_EQ(r.initPos, (engine::Vector3{3.0F, 0.0F, 0.0F}));
    EXPECT_EQ(bare.LocalPosition(), (engine::Vector3{3.0F, 0.0F, 0.0F}));
    // Two activations but one report, so a node lacking an animator does not fill the log each
    // time it is shown.
    EXPECT_EQ(log.Count("RandomAnimatorTime: no Animator on its node"), 1);
}

}  // namespace
