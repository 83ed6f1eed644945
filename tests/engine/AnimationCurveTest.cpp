/*
 * Pins down how a curve of keyframes is evaluated and edited. Most tests build a curve, then pass
 * a table of times and expected values to a shared helper that compares them within a small
 * tolerance. Between two keys the value follows a cubic Hermite segment shaped by the left key's
 * outgoing and the right key's incoming tangent; outside the keys the nearest end value is held.
 * The editing tests check that keys stay sorted with one key per time, which evaluation by
 * neighbouring keys relies on.
 */
#include "engine/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

using Keyframe = AnimationCurve::Keyframe;

constexpr float kInf = std::numeric_limits<float>::infinity();

struct Sample {
    float time;
    float expected;
};

// The trace adds the sampled time to a failure, which would otherwise show only the two values.
void ExpectSamples(const AnimationCurve& curve, const std::vector<Sample>& samples) {
    for (const Sample& sample : samples) {
        SCOPED_TRACE(testing::Message() << "t = " << sample.time);
        EXPECT_NEAR(curve.Evaluate(sample.time), sample.expected, 1e-5F);
    }
}

std::vector<float> KeyTimes(const AnimationCurve& curve) {
    std::vector<float> times;
    for (const Keyframe& key : curve.Keys()) {
        times.push_back(key.time);
    }
    return times;
}

TEST(AnimationCurveTest, LinearIsStraightInsideAndHeldOutside) {
    // The line rises by (6 - 2) / (3 - 1) = 2 per unit of time, so t = 2.75 gives 2 + 1.75 * 2 =
    // 5.5.
    const AnimationCurve curve = AnimationCurve::Linear(1.0F, 2.0F, 3.0F, 6.0F);
    ExpectSamples(curve, {{-10.0F, 2.0F},
                          {1.0F, 2.0F},
                          {1.5F, 3.0F},
                          {2.0F, 4.0F},
                          {2.75F, 5.5F},
                          {3.0F, 6.0F},
                          {50.0F, 6.0F}});
}

TEST(AnimationCurveTest, LinearAcceptsEndPointsInEitherOrder) {
    EXPECT_EQ(AnimationCurve::Linear(3.0F, 6.0F, 1.0F, 2.0F),
              AnimationCurve::Linear(1.0F, 2.0F, 3.0F, 6.0F));
}

TEST(AnimationCurveTest, ConstantHoldsItsValueEverywhere) {
    const AnimationCurve curve = AnimationCurve::Constant(0.0F, 2.0F, 5.0F);
    ExpectSamples(curve, {{-1.0F, 5.0F}, {0.0F, 5.0F}, {0.7F, 5.0F}, {2.0F, 5.0F}, {9.0F, 5.0F}});
}

TEST(AnimationCurveTest, EaseInOutFollowsSmoothstepWithFlatEnds) {
    // For t = 0.5 the fraction is s = 0.25, and 3 * 0.0625 - 2 * 0.015625 = 0.15625 of the rise of
    // 4.
    const AnimationCurve curve = AnimationCurve::EaseInOut(0.0F, 0.0F, 2.0F, 4.0F);
    // Zero end tangents reduce the Hermite segment to 3s^2 - 2s^3.
    ExpectSamples(curve, {{-1.0F, 0.0F},
                          {0.0F, 0.0F},
                          {0.5F, 4.0F * 0.15625F},
                          {1.0F, 2.0F},
                          {1.5F, 4.0F * 0.84375F},
                          {2.0F, 4.0F},
                          {3.0F, 4.0F}});
}

TEST(AnimationCurveTest, ReadyMadeCurvesWithEqualTimesHaveOneKey) {
    // With both ends at t = 1 the first value, 3, is kept and the 8 is dropped. This is the
    // reverse of adding a duplicate key, where the later one wins.
    for (const AnimationCurve& curve : {AnimationCurve::Linear(1.0F, 3.0F, 1.0F, 8.0F),
                                        AnimationCurve::Constant(1.0F, 1.0F, 3.0F),
                                        AnimationCurve::EaseInOut(1.0F, 3.0F, 1.0F, 8.0F)}) {
        ASSERT_EQ(curve.Length(), 1);
        ExpectSamples(curve, {{0.0F, 3.0F}, {1.0F, 3.0F}, {2.0F, 3.0F}});
    }
}

TEST(AnimationCurveTest, HermiteScalesTangentsBySegmentDuration) {
    // dt = 2, so m0 = 0 and m1 = 8: the midpoint is 0.5 * 1 + 0.5 * 5 - 0.125 * 8 = 2.
    const AnimationCurve curve{{1.0F, 1.0F, 0.0F, 0.0F}, {3.0F, 5.0F, 4.0F, 0.0F}};
    // The second sample comes to 0.84375 + 0.78125 - 0.375 = 1.25.
    ExpectSamples(curve, {{2.0F, 2.0F},
                          // s = 0.25: h01 = 0.15625, h11 = -0.046875.
                          {1.5F, 0.84375F * 1.0F + 0.15625F * 5.0F - 0.046875F * 8.0F}});
}

TEST(AnimationCurveTest, EachSegmentUsesItsOwnNeighbours) {
    // The middle key has different tangents on its two sides: -1 shapes only the segment before
    // it, 0 only the one after it.
    const AnimationCurve curve{
        {0.0F, 0.0F, 0.0F, 1.0F}, {2.0F, 2.0F, -1.0F, 0.0F}, {3.0F, 10.0F, 0.0F, 0.0F}};
    // First segment: m0 = 2, m1 = -2, midpoint 1 + 0.125 * 2 + 0.125 * 2.
    // Second segment: flat tangents, midpoint halfway between 2 and 10.
    ExpectSamples(curve, {{1.0F, 1.5F}, {2.0F, 2.0F}, {2.5F, 6.0F}});
}

TEST(AnimationCurveTest, InfiniteTangentOnEitherSideMakesAStep) {
    // Fields are time, value, incoming and outgoing tangent. One infinite tangent facing the
    // segment, of either sign, holds the left value until the right key's time is reached; put
    // through the Hermite formula it would yield infinities or NaN.
    const AnimationCurve outStep{{0.0F, 1.0F, 0.0F, kInf}, {1.0F, 3.0F, 0.0F, 0.0F}};
    const AnimationCurve inStep{{0.0F, 1.0F, 0.0F, 0.0F}, {1.0F, 3.0F, -kInf, 0.0F}};
    for (const AnimationCurve* curve : {&outStep, &inStep}) {
        ExpectSamples(*curve, {{0.0F, 1.0F}, {0.5F, 1.0F}, {0.999F, 1.0F}, {1.0F, 3.0F}});
    }
}

TEST(AnimationCurveTest, StepAffectsOnlyItsOwnSegment) {
    const AnimationCurve curve{
        {0.0F, 0.0F, 0.0F, kInf}, {1.0F, 4.0F, 0.0F, 0.0F}, {2.0F, 8.0F, 0.0F, 0.0F}};
    // The second segment has flat tangents at both ends, so its midpoint lies halfway between 4
    // and 8.
    ExpectSamples(curve, {{0.5F, 0.0F}, {1.5F, 6.0F}});
}

TEST(AnimationCurveTest, UnsortedKeysAreSorted) {
    const AnimationCurve curve{{2.0F, 20.0F}, {0.0F, 0.0F}, {1.0F, 10.0F}};
    EXPECT_EQ(KeyTimes(curve), (std::vector<float>{0.0F, 1.0F, 2.0F}));
    EXPECT_EQ(curve.FirstTime(), 0.0F);
    EXPECT_EQ(curve.LastTime(), 2.0F);
    // These samples fall on a key or outside the range, so the tangents left unspecified above do
    // not matter.
    ExpectSamples(curve, {{-1.0F, 0.0F}, {1.0F, 10.0F}, {3.0F, 20.0F}});
}

TEST(AnimationCurveTest, KeyAtAnExistingTimeReplacesIt) {
    // Of the two keys at t = 1 the later one in the list wins, which leaves two keys and the value
    // 7.
    AnimationCurve curve{{1.0F, 1.0F}, {0.0F, 0.0F}, {1.0F, 7.0F}};
    ASSERT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve.Evaluate(1.0F), 7.0F);

    // Replacing a key returns the index of the key already there, and the length does not grow.
    EXPECT_EQ(curve.AddKey({0.0F, -3.0F}), 0);
    EXPECT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve.Evaluate(0.0F), -3.0F);
}

TEST(AnimationCurveTest, AddKeyReturnsTheSortedIndex) {
    AnimationCurve curve{{0.0F, 0.0F}, {2.0F, 0.0F}};
    // An index holds only until the next insertion: the key at t = 1 gets index 1 here and moves
    // to 2 once the key at t = -1 goes in before it.
    EXPECT_EQ(curve.AddKey({1.0F, 5.0F}), 1);
    EXPECT_EQ(curve.AddKey({-1.0F, 5.0F}), 0);
    EXPECT_EQ(curve.AddKey({3.0F, 5.0F}), 4);
    EXPECT_EQ(KeyTimes(curve), (std::vector<float>{-1.0F, 0.0F, 1.0F, 2.0F, 3.0F}));
}

TEST(AnimationCurveTest, RemoveKeyDropsOneKey) {
    AnimationCurve curve{{0.0F, 0.0F}, {1.0F, 1.0F}, {2.0F, 2.0F}};
    curve.RemoveKey(1);
    EXPECT_EQ(KeyTimes(curve), (std::vector<float>{0.0F, 2.0F}));
    // Two keys are left, so index 2 is just past the end.
    EXPECT_THROW(curve.RemoveKey(2), std::out_of_range);
    EXPECT_THROW(curve.RemoveKey(-1), std::out_of_range);
}

TEST(AnimationCurveTest, EmptyCurveReadsZero) {
    const AnimationCurve curve;
    EXPECT_EQ(curve.Length(), 0);
    // Without keys a value still reads as 0, but there is no first or last time to report, so
    // those calls throw.
    ExpectSamples(curve, {{-1.0F, 0.0F}, {0.0F, 0.0F}, {1.0F, 0.0F}});
    EXPECT_THROW(curve.FirstTime(), std::out_of_range);
    EXPECT_THROW(curve.LastTime(), std::out_of_range);
}

TEST(AnimationCurveTest, OneKeyReadsItsValueEverywhere) {
    // The tangents are nonzero on purpose: with no segment to shape they must have no effect.
    // Infinite times are accepted for evaluation, though not for keys.
    const AnimationCurve curve{{0.5F, 4.0F, 3.0F, -3.0F}};
    ExpectSamples(curve, {{-kInf, 4.0F}, {0.0F, 4.0F}, {0.5F, 4.0F}, {1.0F, 4.0F}, {kInf, 4.0F}});
}

TEST(AnimationCurveTest, NonFiniteKeyTimeIsRejected) {
    AnimationCurve curve;
    // A NaN time cannot be sorted, and an infinite one would make a segment of infinite length.
    EXPECT_THROW(curve.AddKey({kInf, 1.0F}), std::invalid_argument);
    EXPECT_THROW(curve.AddKey({std::nanf(""), 1.0F}), std::invalid_argument);
    // The extra parentheses keep the preprocessor from splitting the macro argument at the commas
    // inside the braces.
    EXPECT_THROW((AnimationCurve{{0.0F, 0.0F}, {-kInf, 1.0F}}), std::invalid_argument);
    EXPECT_EQ(curve.Length(), 0);
}

TEST(AnimationCurveTest, NanTimeGivesNan) {
    const AnimationCurve curve = AnimationCurve::Linear(0.0F, 0.0F, 1.0F, 1.0F);
    // NaN compares false with everything, so it could slip past range checks and come out as an
    // ordinary value.
    EXPECT_TRUE(std::isnan(curve.Evaluate(std::nanf(""))));
}

}  // namespace
}  // namespace engine
