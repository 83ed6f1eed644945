/*
 * Steps a 64-bit counter and scrambles it into each draw; the range and chance helpers all draw
 * through Below, so call order decides every result.
 */
#include "levelgen/SplitMix64.h"

std::uint64_t SplitMix64::Mix(std::uint64_t x) {
    x = (x ^ (x >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27U)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31U);
}

std::uint64_t SplitMix64::Next() {
    m_state += 0x9E3779B97F4A7C15ULL;
    return Mix(m_state);
}

// Draws at or past the last whole multiple of bound are drawn again, so no value is favoured.
std::uint64_t SplitMix64::Below(std::uint64_t bound) {
    if (bound == 0) {
        return 0;
    }
    // For bound 10 the remainder is 5, so the top six values are redrawn.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t draw = Next();
    while (draw >= limit) {
        draw = Next();
    }
    return draw % bound;
}

int SplitMix64::Between(int low, int high) {
    if (high < low) {
        return low;
    }
    // Widened first, since high - low can overflow int; -2 to 3 gives 6.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1U;
    return static_cast<int>(static_cast<std::int64_t>(low) +
                            static_cast<std::int64_t>(Below(span)));
}

bool SplitMix64::Percent(int percent) {
    // Uses up a draw even at 0 (never true) or 100 (always true).
    return static_cast<int>(Below(100)) < percent;
}
