/*
 * Pins how a float becomes a sign and how a 2D offset becomes a single grid step. Zeros and ties
 * have no natural answer, so both tables spell out the one that callers get. Each pass traces its
 * input, so that a failure names the case.
 */
#include "common/Direction.h"

#include <gtest/gtest.h>

#include <limits>

#include "common/CellIndex.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(DirectionTest, SignTreatsZeroAsPositive) {
    struct Case {
        float v;
        int expected;
    };
    // -0.0F compares equal to zero and gives 1, which reading the sign bit would turn into -1. The
    // 1e-30F pair shows that there is no tolerance band around zero.
    for (const Case c : {Case{0.0F, 1}, Case{-0.0F, 1}, Case{1e-30F, 1}, Case{-1e-30F, -1},
                         Case{3.5F, 1}, Case{-3.5F, -1}, Case{kInf, 1}, Case{-kInf, -1}}) {
        SCOPED_TRACE(testing::Message() << "v = " << c.v);
        EXPECT_EQ(Direction::Sign(c.v), c.expected);
    }
}

TEST(DirectionTest, DominantAxisPicksTheLargerComponent) {
    struct Case {
        engine::Vector2 d;
        CellIndex expected;
    };
    // The horizontal axis wins only when |x| is strictly greater than |y|: 1.0001 against 1 steps
    // sideways, while 1 against 1 falls through to y. The sign of the chosen component then sets
    // the direction, with zero counted as positive.
    const Case cases[] = {
        // Zero vectors step up.
        {{0.0F, 0.0F}, {0, 1}},
        {{-0.0F, -0.0F}, {0, 1}},
        {{0.0F, -0.0F}, {0, 1}},
        // Exact diagonals go vertically in every quadrant.
        {{1.0F, 1.0F}, {0, 1}},
        {{-1.0F, 1.0F}, {0, 1}},
        {{-1.0F, -1.0F}, {0, -1}},
        {{1.0F, -1.0F}, {0, -1}},
        {{-0.25F, -0.25F}, {0, -1}},
        // Near-diagonals follow whichever component is larger.
        {{1.0001F, 1.0F}, {1, 0}},
        {{-1.0001F, 1.0F}, {-1, 0}},
        {{-1.0001F, -1.0F}, {-1, 0}},
        {{1.0F, 1.0001F}, {0, 1}},
        {{1.0F, -1.0001F}, {0, -1}},
        // Axis-aligned, including a signed zero on the minor axis.
        {{3.0F, 0.0F}, {1, 0}},
        {{-3.0F, 0.0F}, {-1, 0}},
        {{5.0F, -0.0F}, {1, 0}},
        {{-5.0F, -0.0F}, {-1, 0}},
        {{0.0F, 2.0F}, {0, 1}},
        {{0.0F, -2.0F}, {0, -1}},
        {{-0.0F, 0.5F}, {0, 1}},
        // Magnitude does not matter, only the comparison.
        {{0.3F, -0.2F}, {1, 0}},
        {{-0.2F, -0.3F}, {0, -1}},
        {{-1e6F, 999999.0F}, {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "d = " << c.d);
        EXPECT_EQ(Direction::DominantAxis(c.d), c.expected);
    }
}

}  // namespace
