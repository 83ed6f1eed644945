#include "engine/Random.h"

#include <algorithm>
#include <memory>
#include <random>
#include <utility>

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

// Multiply and shift, redrawing the few values that would bias the result (Lemire's method),
// written out because std::uniform_int_distribution maps draws differently from one standard
// library to the next. It is the mapping libstdc++ uses, so seeded runs there keep their draws.
int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const auto range = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) -
                                                  static_cast<std::int64_t>(minInclusive));
    std::uint64_t product = std::uint64_t{static_cast<std::uint32_t>(Generator()())} * range;
    auto low = static_cast<std::uint32_t>(product);
    if (low < range) {
        const std::uint32_t threshold = (0U - range) % range;
        while (low < threshold) {
            product = std::uint64_t{static_cast<std::uint32_t>(Generator()())} * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(product >> 32U));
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

struct Random::Sequence::State {
    std::mt19937 generator;
};

Random::Sequence::Sequence(std::uint32_t seed)
    : m_state(std::make_unique<State>(State{std::mt19937(seed)})) {}

Random::Sequence::~Sequence() = default;

// Swapping in and out keeps both sequences where they were.
Random::Sequence::Use::Use(Sequence& sequence) : m_sequence(sequence) {
    std::swap(Generator(), m_sequence.m_state->generator);
}

Random::Sequence::Use::~Use() {
    std::swap(Generator(), m_sequence.m_state->generator);
}

}  // namespace engine
