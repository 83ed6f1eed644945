#pragma once

#include <cstdint>

// A small random source whose draws are decided by its seed alone, the same on every machine,
// compiler and standard library (Steele, Lea and Flood's SplitMix64, with ranges mapped here
// rather than by the standard library's distributions, which differ between libraries): the
// level generator's, whose levels must be the same everywhere.
class SplitMix64 final {
  public:
    explicit SplitMix64(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t Next();
    // Uniform in [0, bound); 0 for a bound of 0, without a draw.
    std::uint64_t Below(std::uint64_t bound);
    // Uniform in [low, high], both included; low when high < low.
    int Between(int low, int high);
    // True with a chance of percent in a hundred.
    bool Percent(int percent);

    // The generator's output function: a well-mixed 64-bit value of x, for hashing a number
    // into a seed.
    static std::uint64_t Mix(std::uint64_t x);

  private:
    std::uint64_t m_state;
};
