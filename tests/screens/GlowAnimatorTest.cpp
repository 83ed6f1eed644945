/*
 * Drives a GlowAnimator on a test node frame by frame and checks the scale, timer and rotation it
 * produces. MakeGlow sets up a node with a straight 0-to-1 curve, each test ticks the engine by a
 * fixed step, and ExpectScaleFactor compares the node's scale with its initial one. With that
 * curve the factor is 1 + 1.2 × the phase of the pulse, so expected values can be worked out by
 * hand. The parameterised suites repeat a scenario for both settings of m_useTime.
 */
#include "screens/GlowAnimator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Quaternion.h"
#include "screens/DecorationFixture.h"

namespace {

constexpr float kTolerance = 1e-4F;
// Exact in binary, so that the timer lands on the curve's ends.
constexpr float kStep = 0.125F;
const engine::Vector3 kInitScale{2.0F, 3.0F, 1.0F};

class GlowAnimatorTest : public testing_support::DecorationFixture {
  protected:
    GlowAnimator& MakeGlow(bool useTime, float rotationSpeed = 0.0F) {
        // The node stays inactive until the fields are filled in, so the component wakes with them
        // and with kInitScale as the scale to multiply.
        engine::Node& node = MakeInactiveNode("Glow");
        node.SetLocalScale(kInitScale);
        auto& glow = node.AddComponent<GlowAnimator>();
        glow.m_useTime = useTime;
        glow.m_rotationSpeed = rotationSpeed;
        glow.m_scaleCurve = engine::AnimationCurve::Linear(0.0F, 0.0F, 1.0F, 1.0F);
        node.SetActive(true);
        return glow;
    }
};

// All three axes must carry the same factor. The unequal initial scales expose a mixed-up axis: a
// factor of 1.6 expects (3.2, 4.8, 1.6).
void ExpectScaleFactor(const GlowAnimator& glow, float factor) {
    const engine::Vector3& scale = glow.GetNode().LocalScale();
    EXPECT_NEAR(scale.x, kInitScale.x * factor, kTolerance);
    EXPECT_NEAR(scale.y, kInitScale.y * factor, kTolerance);
    EXPECT_NEAR(scale.z, kInitScale.z * factor, kTolerance);
}

class GlowAnimatorClockTest : public GlowAnimatorTest, public testing::WithParamInterface<bool> {};

TEST_P(GlowAnimatorClockTest, PulsesUpToAmplitudeOverOneSecondAndBackOverTheNext) {
    GlowAnimator& glow = MakeGlow(GetParam());
    for (int frame = 1; frame <= 16; ++frame) {
        engine.Tick(kStep);
        // Frames 1 to 8 climb and 9 to 16 descend: frame 12 gives 16 - 12 = 4 steps, a phase of
        // 0.5 and a factor of 1.6.
        const int stepsFromStart = frame <= 8 ? frame : 16 - frame;
        const float phase = static_cast<float>(stepsFromStart) * kStep;
        SCOPED_TRACE(frame);
        ExpectScaleFactor(glow, 1.0F + 1.2F * phase);
    }
    ExpectScaleFactor(glow, 1.0F);
    // The seventeenth frame must climb again, which shows that the timer turns at the lower end as
    // well.
    engine.Tick(kStep);
    ExpectScaleFactor(glow, 1.0F + 1.2F * kStep);
}

INSTANTIATE_TEST_SUITE_P(BothClocks, GlowAnimatorClockTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "EngineTime" : "GameClock";
                         });

struct FrozenCase {
    const char* name;
    bool useTime;
    bool moves;
};

class GlowAnimatorFrozenTest : public GlowAnimatorTest,
                               public testing::WithParamInterface<FrozenCase> {};

TEST_P(GlowAnimatorFrozenTest, OnlyTheEngineClockKeepsItGoingWhileTheGameIsFrozen) {
    const FrozenCase& c = GetParam();
    GlowAnimator& glow = MakeGlow(c.useTime, 90.0F);
    UpdateManager::timeScale = 0.0F;
    Frames(4, kStep);
    // Four frames of 0.125 s bring the running case to 0.5: a factor of 1.6, and 90 °/s × 0.5 s =
    // 45° of spin.
    const float expectedTimer = c.moves ? 4.0F * kStep : 0.0F;
    EXPECT_NEAR(glow.Timer(), expectedTimer, kTolerance);
    ExpectScaleFactor(glow, 1.0F + 1.2F * expectedTimer);
    EXPECT_NEAR(glow.GetNode().LocalEulerAngles().z, c.moves ? 45.0F : 0.0F, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Clocks, GlowAnimatorFrozenTest,
                         testing::Values(FrozenCase{"GameClockStops", false, false},
                                         FrozenCase{"EngineTimeRuns", true, true}),
                         [](const testing::TestParamInfo<FrozenCase>& info) {
                             return info.param.name;
                         });

TEST_F(GlowAnimatorTest, SpinsAboutItsOwnForwardAxis) {
    GlowAnimator& glow = MakeGlow(true, 90.0F);
    engine::Node& node = glow.GetNode();
    // Tilting the node separates its own forward axis from the world's z; without the tilt a spin
    // about either would pass.
    node.SetLocalEulerAngles({40.0F, 25.0F, 0.0F});
    const engine::Quaternion start = node.Rotation();
    const engine::Vector3 forward = start.Rotate({0.0F, 0.0F, 1.0F});
    const engine::Vector3 up = start.Rotate({0.0F, 1.0F, 0.0F});
    const engine::Vector3 left = start.Rotate({-1.0F, 0.0F, 0.0F});

    Frames(8, kStep);  // 90 °/s for one second

    const engine::Quaternion end = node.Rotation();
    EXPECT_NEAR(engine::Vector3::Distance(end.Rotate({0.0F, 0.0F, 1.0F}), forward), 0.0F, 1e-3F);
    // A quarter turn about forward brings the old left axis to where up was (or its opposite,
    // depending on handedness); either way up has moved by 90°.
    const engine::Vector3 newUp = end.Rotate({0.0F, 1.0F, 0.0F});
    EXPECT_NEAR(engine::Vector3::Dot(newUp, up), 0.0F, 1e-3F);
    EXPECT_NEAR(std::abs(engine::Vector3::Dot(newUp, left)), 1.0F, 1e-3F);
}

TEST_F(GlowAnimatorTest, TimerOvershootsAnEndByLessThanAFrameThenTurnsAndSurvivesDeactivation) {
    GlowAnimator& glow = MakeGlow(false);
    const float step = 0.3F;
    for (float expected : {0.3F, 0.6F, 0.9F, 1.2F, 0.9F}) {
        engine.Tick(step);
        EXPECT_NEAR(glow.Timer(), expected, kTolerance);
    }
    ExpectScaleFactor(glow, 1.0F + 1.2F * 0.9F);

    glow.GetNode().SetActive(false);
    // The timer had turned at 1.2 and was falling when the node went inactive. Going on to 0.9 -
    // 0.3 = 0.6 shows that value and direction are both kept and that these three frames do not
    // count.
    Frames(3, step);
    glow.GetNode().SetActive(true);
    engine.Tick(step);
    EXPECT_NEAR(glow.Timer(), 0.6F, kTolerance);
}

TEST_F(GlowAnimatorTest, ZeroPeriodHoldsThePulseAtTheCurveStartInsteadOfNaN) {
    GlowAnimator& glow = MakeGlow(true);
    glow.m_scaleFrequency = 0.0F;
    // A curve that starts at 0.5 tells a pulse held at its start (factor 1.6) from one that is not
    // applied at all (factor 1).
    glow.m_scaleCurve = engine::AnimationCurve::Linear(0.0F, 0.5F, 1.0F, 1.0F);
    Frames(3, kStep);
    const engine::Vector3& scale = glow.GetNode().LocalScale();
    ASSERT_TRUE(std::isfinite(scale.x) && std::isfinite(scale.y) && std::isfinite(scale.z));
    ExpectScaleFactor(glow, 1.0F + 1.2F * 0.5F);
}

}  // namespace
