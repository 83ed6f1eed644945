#include "session/StarRating.h"

#include <algorithm>

int StarsFor(float shareLeft, const StarThresholds& thresholds) {
    const float share = std::clamp(shareLeft, 0.0F, 1.0F);
    if (share >= thresholds.threeStars) {
        return 3;
    }
    return share >= thresholds.twoStars ? 2 : 1;
}
