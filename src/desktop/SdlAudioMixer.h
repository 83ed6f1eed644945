#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Ref.h"

namespace engine {
class AudioSource;
class Scene;
}  // namespace engine

// Mixes the scene's audio sources through one SDL audio device. After each frame Sync() reads
// every source's play state and updates the voices the audio thread mixes; without a device
// (headless, or no sound card) it does nothing, and play still goes on.
class SdlAudioMixer final {
  public:
    explicit SdlAudioMixer(bool openDevice);
    ~SdlAudioMixer();
    SdlAudioMixer(const SdlAudioMixer&) = delete;
    SdlAudioMixer& operator=(const SdlAudioMixer&) = delete;

    void Sync(engine::Scene& scene);
    bool HasDevice() const { return m_device != 0; }

  private:
    struct Voice {
        engine::Ref<engine::AudioSource> source;
        std::uint64_t playCount = 0;
        std::uint64_t oneShotSerial = 0;  // 0: the source's main voice
        std::shared_ptr<const engine::AudioClip> clip;
        double position = 0.0;  // in clip samples
        float volume = 1.0F;
        float pitch = 1.0F;
        bool loop = false;
        bool live = true;
    };

    static void Callback(void* self, Uint8* stream, int length);
    void Mix(float* out, int frames);

    SDL_AudioDeviceID m_device = 0;
    int m_rate = engine::AudioClip::kSampleRate;
    std::vector<Voice> m_voices;
    // What has been started per source, so that a sound that ended on the audio thread a little
    // before the source says so is not started again.
    struct Seen {
        engine::Ref<engine::AudioSource> source;
        std::uint64_t playCount = 0;
        std::uint64_t oneShotSerial = 0;
    };
    std::vector<Seen> m_seen;
};
