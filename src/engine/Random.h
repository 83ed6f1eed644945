#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// The one random source shared by the whole program. It starts from a non-deterministic seed;
// after Seed the sequence of draws is fully reproducible, and the same on every platform and
// standard library (the mapping to ranges is this class's own). Not thread-safe: draws belong on
// the main loop.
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

    // A sequence of draws of its own, started from a seed. While a Use of it lives, every draw
    // comes from it; once the Use is gone the program's sequence goes on where it was, and the
    // next Use goes on where this one stopped. For work that must draw the same whatever ran
    // before and around it (a level played out of sight, a few frames at a time).
    class Sequence final {
      public:
        explicit Sequence(std::uint32_t seed);
        ~Sequence();
        Sequence(const Sequence&) = delete;
        Sequence& operator=(const Sequence&) = delete;

        class Use final {
          public:
            explicit Use(Sequence& sequence);
            ~Use();
            Use(const Use&) = delete;
            Use& operator=(const Use&) = delete;

          private:
            Sequence& m_sequence;
        };

      private:
        struct State;
        std::unique_ptr<State> m_state;
    };
};

}  // namespace engine
