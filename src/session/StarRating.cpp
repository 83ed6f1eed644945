#include "session/StarRating.h"

#include <algorithm>
#include <cmath>

namespace {

// Whole steps only; the small allowance keeps a share that lands on a step (0.9 × 0.5 = 0.45)
// from losing that step to rounding in single precision. Dividing the whole steps gives the
// float nearest to the decimal, the same as the literal written in a level's row.
float RoundedDown(float share) {
    constexpr auto kSteps = static_cast<float>(kThresholdStepsPerShare);
    return std::floor(share * kSteps + 1e-3F) / kSteps;
}

}  // namespace

int StarsFor(float shareLeft, const StarThresholds& thresholds) {
    const float share = std::clamp(shareLeft, 0.0F, 1.0F);
    if (share >= thresholds.threeStars) {
        return 3;
    }
    return share >= thresholds.twoStars ? 2 : 1;
}

StarThresholds ThresholdsFromBotRun(float botShareLeft) {
    const float share = std::isfinite(botShareLeft) ? std::clamp(botShareLeft, 0.0F, 1.0F) : 0.0F;
    return {RoundedDown(share * kTwoStarsOfBot), RoundedDown(share * kThreeStarsOfBot)};
}
