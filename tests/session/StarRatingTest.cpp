/*
 * Checks how a share is turned into one to three stars, and how the two thresholds are derived
 * from a bot's share, using tables of cases.
 */
#include "session/StarRating.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    float share;
    StarThresholds thresholds;
    int stars;
};

TEST(StarRatingTest, StarsFollowTheThresholdsWithTheEdgesIncluded) {
    const StarThresholds usual{0.25F, 0.5F};
    // Shares outside 0 to 1 are accepted: -0.5 gives one star and 1.7 gives three. Equal
    // thresholds leave no room for two stars, so 0.4 against 0.4/0.4 goes straight to three.
    const Case cases[] = {
        {0.0F, usual, 1},         {0.2499F, usual, 1},     {0.25F, usual, 2},
        {0.4999F, usual, 2},      {0.5F, usual, 3},        {1.0F, usual, 3},
        {1.7F, {0.25F, 1.0F}, 3}, {-0.5F, usual, 1},       {0.0F, {0.0F, 0.0F}, 3},
        {0.3F, {0.4F, 0.4F}, 1},  {0.4F, {0.4F, 0.4F}, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StarsFor(c.share, c.thresholds), c.stars)
            << "share " << c.share << " thresholds " << c.thresholds.twoStars << "/"
            << c.thresholds.threeStars;
    }
}

struct BotCase {
    float botShare;
    StarThresholds thresholds;
};

// Round steps below the bot's share, so its own run earns three stars; steps that the product
// lands on exactly are kept, not lost to single precision.
TEST(StarRatingTest, ThresholdsFromABotRunAreRoundStepsBelowItsShare) {
    // The expected values fit half and nine tenths of the share, capped at 1, rounded down to
    // steps of 0.05: 0.22 gives 0.11 and 0.198, hence 0.1 and 0.15.
    const BotCase cases[] = {
        {0.9F, {0.45F, 0.8F}}, {0.5F, {0.25F, 0.45F}}, {0.22F, {0.1F, 0.15F}},
        {1.0F, {0.5F, 0.9F}},  {1.6F, {0.5F, 0.9F}},   {0.0F, {0.0F, 0.0F}},
        {-1.0F, {0.0F, 0.0F}}, {0.3F, {0.15F, 0.25F}},
    };
    for (const BotCase& c : cases) {
        const StarThresholds got = ThresholdsFromBotRun(c.botShare);
        EXPECT_FLOAT_EQ(got.twoStars, c.thresholds.twoStars) << c.botShare;
        EXPECT_FLOAT_EQ(got.threeStars, c.thresholds.threeStars) << c.botShare;
        EXPECT_EQ(StarsFor(c.botShare, got), 3) << c.botShare;
    }
}

}  // namespace
