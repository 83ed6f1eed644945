/*
 * Checks the small value types the engine computes with, vectors, colours, rects and rotations,
 * and then the frame clock. Most cases sit at the edges: factors outside 0 to 1, a vector of no
 * length, points on a border, a negative time step.
 */
#include <gtest/gtest.h>

#include "engine/Color.h"
#include "engine/Mathf.h"
#include "engine/Quaternion.h"
#include "engine/Rect.h"
#include "engine/Time.h"
#include "engine/Vector2.h"
#include "engine/Vector2Int.h"
#include "engine/Vector3.h"

using engine::Color;
using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

TEST(ValueTypes, LerpClampsWhileLerpUnclampedExtrapolates) {
    EXPECT_EQ(Vector2::Lerp({0, 0}, {10, 20}, 1.5F), Vector2(10, 20));
    // At 1.5 the result runs past the end: 10 * 1.5 = 15 and 20 * 1.5 = 30. Below, 2 + (4 - 2) *
    // -1 = 0.
    EXPECT_EQ(Vector2::LerpUnclamped({0, 0}, {10, 20}, 1.5F), Vector2(15, 30));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {4, 4, 4}, -1.0F), Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, -1), 0.0F);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(-0.5F), 0.0F);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(1.5F), 1.0F);
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5F), Color(0.5F, 0.5F, 0.5F, 1.0F));
}

TEST(ValueTypes, LengthDistanceNormaliseAndComponentwiseMinMax) {
    EXPECT_FLOAT_EQ(Vector2(3, 4).Length(), 5.0F);
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0F);
    EXPECT_EQ(Vector2(0, 5).Normalized(), Vector2(0, 1));
    // A zero vector stays zero instead of being divided by its length.
    EXPECT_EQ(Vector2(0, 0).Normalized(), Vector2(0, 0));
    EXPECT_EQ(Vector2::Min({1, 5}, {3, 2}), Vector2(1, 2));
    EXPECT_EQ(Vector3::Max({1, 5, 0}, {3, 2, -1}), Vector3(3, 5, 0));
    EXPECT_EQ(engine::Vector2Int::Max({1, -5}, {-3, 2}), engine::Vector2Int(1, 2));
    // Zero counts as positive; callers never get 0 from it here.
    EXPECT_FLOAT_EQ(Mathf::Sign(0.0F), 1.0F);
}

TEST(ValueTypes, RectContainsItsEdgesAndColorsConvertTo8Bit) {
    const engine::Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.Contains({10, 20}));
    // The far corner, (10 + 30, 20 + 40), still belongs to the rect.
    EXPECT_TRUE(r.Contains({40, 60}));
    EXPECT_FALSE(r.Contains({40.1F, 60}));
    EXPECT_EQ(r.Center(), Vector2(25, 40));
    const Color c = Color::FromHex(0x8BC34A);
    EXPECT_EQ(c.R8(), 0x8B);
    EXPECT_EQ(c.G8(), 0xC3);
    EXPECT_EQ(c.B8(), 0x4A);
}

TEST(ValueTypes, EulerAnglesRoundTripThroughQuaternions) {
    // Different angles can describe the same rotation, so the angles themselves are not compared.
    // Instead a vector is turned by the original and by the converted rotation.
    for (const Vector3& euler :
         {Vector3(0, 0, 90), Vector3(30, 45, 60), Vector3(0, 180, 0), Vector3(10, 350, 270)}) {
        const Vector3 back = engine::Quaternion::Euler(euler).ToEuler();
        const Vector3 again = engine::Quaternion::Euler(back).Rotate({1, 2, 3});
        EXPECT_EQ(again, engine::Quaternion::Euler(euler).Rotate({1, 2, 3})) << euler;
    }
    // Fixes the direction of turning, which a round trip alone would not reveal.
    EXPECT_EQ(engine::Quaternion::Euler({0, 0, 90}).Rotate({1, 0, 0}), Vector3(0, 1, 0));
}

TEST(Time, FrameTimeSmoothedOverRecentFramesAndCounted) {
    engine::Time time;
    EXPECT_EQ(time.FrameCount(), 0U);
    time.Advance(0.1F);
    EXPECT_FLOAT_EQ(time.SmoothDeltaTime(), 0.1F);
    time.Advance(0.3F);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.3F);
    // The mean of the two frames so far: (0.1 + 0.3) / 2.
    EXPECT_FLOAT_EQ(time.SmoothDeltaTime(), 0.2F);
    // Enough equal frames to push 0.1 and 0.3 out of the average, though they still count in the
    // total time as 0.4.
    for (int i = 0; i < engine::Time::kSmoothingFrames; ++i) {
        time.Advance(0.05F);
    }
    EXPECT_NEAR(time.SmoothDeltaTime(), 0.05F, 1e-6);
    EXPECT_EQ(time.FrameCount(), 2U + engine::Time::kSmoothingFrames);
    EXPECT_NEAR(time.TimeSinceStart(), 0.4 + 0.05 * engine::Time::kSmoothingFrames, 1e-5);
    // A negative step is taken as zero, so the frame time never runs backwards.
    time.Advance(-1.0F);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.0F);
    time.SetTargetFrameRate(30);
    EXPECT_EQ(time.TargetFrameRate(), 30);
}
