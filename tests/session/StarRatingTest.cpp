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

}  // namespace
