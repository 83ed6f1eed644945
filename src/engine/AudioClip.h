#pragma once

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

    float LengthSeconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                              : 0.0F;
    }
};

}  // namespace engine
