/*
 * Sums a list of voices into a mono float stream on SDL's audio thread, and brings that list into
 * line with the scene's sources whenever Sync runs. SDL holds the device lock while it runs the
 * callback, so Sync takes the same lock before it touches the voices. A main voice gets its
 * position from the source once, when it starts, and Mix advances it from there; its volume and
 * pitch are refreshed on each Sync. Mix marks a voice that has ended, and the next Sync erases it.
 */
#include "desktop/SdlAudioMixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Log.h"

namespace {
// Applied to the sum before it is clamped: one full-scale voice comes out at 0.8, two in step
// reach 1.6 and are cut to 1.
constexpr float kMasterVolume = 0.8F;
}  // namespace

SdlAudioMixer::SdlAudioMixer(bool openDevice) {
    if (!openDevice) {
        return;
    }
    SDL_AudioSpec want{};
    want.freq = engine::AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudioMixer::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the frequency may differ from what was asked, so Mix can count on mono floats and needs
    // no more than the real rate.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (m_device == 0) {
        engine::Log::Warning(
            std::string("No sound device could be opened; playing without sound (") +
            SDL_GetError() + ")");
        return;
    }
    m_rate = have.freq;
    // A device opens paused, so m_rate is set before the first callback can read it.
    SDL_PauseAudioDevice(m_device, 0);
}

SdlAudioMixer::~SdlAudioMixer() {
    if (m_device != 0) {
        // Closing stops the callback, which uses this object, before the members go.
        SDL_CloseAudioDevice(m_device);
    }
}

void SdlAudioMixer::Callback(void* self, Uint8* stream, int length) {
    auto* out =
        reinterpret_cast<float*>(stream);  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
    // The length is in bytes; with one channel a float is a frame, so 4096 bytes are 1024 frames.
    static_cast<SdlAudioMixer*>(self)->Mix(out, length / static_cast<int>(sizeof(float)));
}

void SdlAudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0F);
    for (Voice& voice : m_voices) {
        if (!voice.live || !voice.clip || voice.clip->samples.empty()) {
            continue;
        }
        const auto& samples = voice.clip->samples;
        // Clip samples per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz device steps by
        // 0.5.
        const double step = voice.pitch * static_cast<double>(voice.clip->sampleRate) / m_rate;
        const auto count = static_cast<double>(samples.size());
        for (int i = 0; i < frames; ++i) {
            if (voice.position >= count) {
                if (!voice.loop) {
                    voice.live = false;
                    break;
                }
                // Keeps the overshoot, so a loop of 100 samples at position 100.5 goes on from
                // 0.5.
                voice.position = std::fmod(voice.position, count);
            }
            out[i] += samples[static_cast<std::size_t>(voice.position)] * voice.volume;
            voice.position += step;
        }
    }
    for (int i = 0; i < frames; ++i) {
        out[i] = std::clamp(out[i] * kMasterVolume, -1.0F, 1.0F);
    }
}

void SdlAudioMixer::Sync(engine::Scene& scene) {
    if (m_device == 0) {
        return;
    }
    const std::vector<engine::AudioSource*> sources = engine::AudioSource::All(scene);
    SDL_LockAudioDevice(m_device);
    // Voices whose source is gone, disabled or stopped fall silent.
    for (Voice& voice : m_voices) {
        engine::AudioSource* source = voice.source.Get();
        const bool listed =
            source != nullptr && std::find(sources.begin(), sources.end(), source) != sources.end();
        // One-shots play on after their source stops, as long as it is still listed.
        if (!listed || (voice.oneShotSerial == 0 && !source->IsPlaying())) {
            voice.live = false;
        }
    }
    for (engine::AudioSource* source : sources) {
        const float volume = source->EffectiveVolume();
        // A negative pitch would walk the position below the first sample.
        const float pitch = std::fabs(source->pitch);
        auto seen = std::find_if(m_seen.begin(), m_seen.end(), [source](const Seen& entry) {
            return entry.source.Get() == source;
        });
        if (seen == m_seen.end()) {
            m_seen.push_back({source, 0, 0});
            seen = m_seen.end() - 1;
        }
        auto main = std::find_if(m_voices.begin(), m_voices.end(), [source](const Voice& v) {
            return v.oneShotSerial == 0 && v.source.Get() == source;
        });
        // A changed count means a new start, which replaces a main voice still sounding.
        if (source->IsPlaying() && source->clip && seen->playCount != source->PlayCount()) {
            seen->playCount = source->PlayCount();
            Voice voice;
            voice.source = source;
            voice.playCount = source->PlayCount();
            voice.clip = source->clip;
            voice.position = source->PlayPosition() * static_cast<double>(source->clip->sampleRate);
            voice.loop = source->loop;
            if (main != m_voices.end()) {
                *main = voice;
            } else {
                m_voices.push_back(voice);
                main = m_voices.end() - 1;
            }
        }
        if (main != m_voices.end()) {
            main->volume = volume;
            main->pitch = pitch;
            main->loop = source->loop;
        }
        // These push_backs may move the voices, so main must not be used from here on.
        for (const auto& shot : source->OneShots()) {
            if (shot.serial > seen->oneShotSerial && shot.clip) {
                seen->oneShotSerial = shot.serial;
                Voice voice;
                voice.source = source;
                voice.oneShotSerial = shot.serial;
                voice.clip = shot.clip;
                voice.volume = volume * shot.volumeScale;
                voice.pitch = pitch;
                m_voices.push_back(voice);
            }
        }
    }
    m_voices.erase(
        std::remove_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return !v.live; }),
        m_voices.end());
    m_seen.erase(std::remove_if(m_seen.begin(), m_seen.end(),
                                [](const Seen& entry) { return !entry.source; }),
                 m_seen.end());
    SDL_UnlockAudioDevice(m_device);
}
