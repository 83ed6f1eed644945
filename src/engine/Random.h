#pragma once

#include <cstdint>

namespace engine {

// The one random source shared by the whole program. It starts from a non-deterministic seed;
// after Seed the sequence of draws is fully reproducible. Not thread-safe: draws belong on the
// main loop.
class Random final {
  public:
    Random() = delete;

    static void Seed(std::uint32_t seed);
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty
    // (maxExclusive <= minInclusive), without consuming a draw.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in the closed range between the two bounds, which may come in either order;
    // both bounds can be returned.
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1], both ends included.
    static float Value();
};

}  // namespace engine
