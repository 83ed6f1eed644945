#include "engine/Random.h"

#include <algorithm>
#include <random>

namespace engine {

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
    return distribution(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float lo = std::min(minInclusive, maxInclusive);
    const float hi = std::max(minInclusive, maxInclusive);
    // Dividing by 2^32 - 1 rather than 2^32 makes both 0 and 1 reachable, so the range is closed.
    static_assert(std::mt19937::min() == 0 && std::mt19937::max() == 4294967295U);
    const double u = static_cast<double>(Generator()()) / 4294967295.0;
    // This form is exact at both ends; the clamp only guards rounding on the way to float.
    const double mixed = static_cast<double>(lo) * (1.0 - u) + static_cast<double>(hi) * u;
    return std::clamp(static_cast<float>(mixed), lo, hi);
}

float Random::Value() {
    return Range(0.0F, 1.0F);
}

}  // namespace engine
