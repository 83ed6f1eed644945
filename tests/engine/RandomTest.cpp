#include "engine/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

TEST(RandomTest, IntRangeCoversTheHalfOpenRange) {
    Random::Seed(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // Five values are possible, so over 2000 draws a value absent from the set points to a
        // wrong range rather than to bad luck.
        const int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(RandomTest, IntRangeOfOneValueAndFullWidth) {
    Random::Seed(2);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(Random::Range(-7, -6), -7);
    }
    // The widest range must not overflow when computing its upper end.
    for (int i = 0; i < 100; ++i) {
        ASSERT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
    }
}

TEST(RandomTest, EmptyOrReversedIntRangeGivesTheLowerBound) {
    struct Case {
        int min;
        int max;
    };
    for (const Case c : {Case{5, 5}, Case{5, 4}, Case{0, -10}, Case{-3, -3}, Case{-1, -9},
                         Case{INT_MAX, INT_MIN}}) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        EXPECT_EQ(Random::Range(c.min, c.max), c.min);
    }
}

// Both halves start from seed 7. If the empty range consumed a draw, the last call would return
// the second number of the sequence instead of the first.
TEST(RandomTest, EmptyIntRangeDoesNotAdvanceTheSequence) {
    Random::Seed(7);
    const int expected = Random::Range(0, 1000000);
    Random::Seed(7);
    Random::Range(3, 3);
    EXPECT_EQ(Random::Range(0, 1000000), expected);
}

TEST(RandomTest, FloatRangeStaysInsideInEitherOrder) {
    Random::Seed(3);
    for (int i = 0; i < 5000; ++i) {
        const float forward = Random::Range(-2.0F, 3.0F);
        ASSERT_GE(forward, -2.0F);
        ASSERT_LE(forward, 3.0F);
        const float reversed = Random::Range(3.0F, -2.0F);
        ASSERT_GE(reversed, -2.0F);
        ASSERT_LE(reversed, 3.0F);
    }
    EXPECT_EQ(Random::Range(1.5F, 1.5F), 1.5F);
}

TEST(RandomTest, ValueIsSpreadOverTheUnitInterval) {
    Random::Seed(4);
    constexpr int kDraws = 20000;
    double sum = 0.0;
    int low = 0;
    for (int i = 0; i < kDraws; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0F);
        ASSERT_LE(v, 1.0F);
        sum += v;
        low += v < 0.1F ? 1 : 0;
    }
    // The mean of 20000 uniform draws strays by about 0.002, so 0.02 leaves ample room. The share
    // below 0.1 catches a source that averages 0.5 but bunches around the middle.
    EXPECT_NEAR(sum / kDraws, 0.5, 0.02);
    EXPECT_NEAR(static_cast<double>(low) / kDraws, 0.1, 0.02);
}

// Interleaves the three kinds of draw, so a repeated sequence shows that one seed governs them
// all. Integers below 100 convert to float exactly, which lets the vectors be compared with ==.
std::vector<float> MixedDraws() {
    std::vector<float> draws;
    for (int i = 0; i < 50; ++i) {
        draws.push_back(static_cast<float>(Random::Range(0, 100)));
        draws.push_back(Random::Range(-1.0F, 1.0F));
        draws.push_back(Random::Value());
    }
    return draws;
}

TEST(RandomTest, SameSeedRepeatsTheSequence) {
    Random::Seed(12345);
    const std::vector<float> first = MixedDraws();
    Random::Seed(12345);
    EXPECT_EQ(MixedDraws(), first);
    Random::Seed(12346);
    EXPECT_NE(MixedDraws(), first);
}

}  // namespace
// The draws of a seed are the same on every platform: these are the ones libstdc++'s
// uniform_int_distribution gave, and any other standard library must give them too.
TEST(RandomTest, IntDrawsOfASeedAreFixed) {
    Random::Seed(20261223U);
    std::vector<int> draws;
    for (const int bound : {2, 3, 10, 1000, 1 << 30}) {
        draws.push_back(Random::Range(0, bound));
    }
    draws.push_back(Random::Range(-5, 5));
    EXPECT_EQ(draws, (std::vector<int>{0, 1, 5, 589, 976885120, 0}));
}

// A sequence of its own draws the same whatever the program drew before, and the program's
// sequence goes on after it as if it had not been used; a second use goes on where the first
// stopped.
TEST(RandomTest, ASequenceOfItsOwnLeavesTheProgramsAlone) {
    Random::Seed(9);
    const int first = Random::Range(0, 1000000);
    const int second = Random::Range(0, 1000000);
    Random::Seed(4);
    const int own = Random::Range(0, 1000000);
    const int ownNext = Random::Range(0, 1000000);

    Random::Seed(9);
    EXPECT_EQ(Random::Range(0, 1000000), first);
    Random::Sequence sequence(4);
    {
        const Random::Sequence::Use use(sequence);
        EXPECT_EQ(Random::Range(0, 1000000), own);
    }
    EXPECT_EQ(Random::Range(0, 1000000), second);
    {
        const Random::Sequence::Use use(sequence);
        EXPECT_EQ(Random::Range(0, 1000000), ownNext);
    }
}

}  // namespace engine
