#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound: mono float samples in [-1, 1] at a fixed rate. Shared and immutable once made.
struct AudioClip final {
    static constexpr int kSampleRate = 44100;

    std::string name;
    std::vector<float> samples;
    int sampleRate = kSampleRate;
    // A clip that is timed but never heard (a run without sound output) leaves samples empty
    // and says here how many it would hold.
    std::size_t silentLength = 0;

    // Samples the clip lasts, heard or not.
    std::size_t Length() const { return samples.empty() ? silentLength : samples.size(); }
    float LengthSeconds() const {
        return sampleRate > 0 ? static_cast<float>(Length()) / static_cast<float>(sampleRate)
                              : 0.0F;
    }
};

}  // namespace engine
