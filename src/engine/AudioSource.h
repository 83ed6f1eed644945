#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace engine {

class Scene;

// A sound player on a node. The engine keeps only the play state, timed on engine time (which
// keeps running while the game's clock is frozen); the front end's mixer polls All() after
// each frame and makes the sound:
//   - a PlayCount() different from the one it saw means (re)start the clip from PlayPosition();
//   - IsPlaying() false means silence the source's voice;
//   - OneShots() are independent voices, told apart by serial;
//   - a source missing from All() (disabled, inactive or gone; keep an engine::Ref) is silent.
// Volume and pitch are read live, so a change applies to a sound already playing.
class AudioSource final : public Component {
  public:
    // A PlayOneShot request, alive while its clip can still be sounding.
    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1.0F;
        // Engine time (Time::TimeSinceStart) at the request.
        double startedAt = 0.0;
        // Increases by one per request on this source, from 1.
        std::uint64_t serial = 0;
    };

    AudioSource() = default;

    // Scene settings
    // Shared with the asset library; null plays silence (plays are still counted).
    std::shared_ptr<const AudioClip> clip;
    // Loudness factor in [0, 1]; EffectiveVolume clamps it.
    float volume = 1.0F;
    // Playback rate: 2 plays an octave higher in half the time. 0 holds the sound until Stop.
    float pitch = 1.0F;
    bool loop = false;
    // Plays silently: time runs and IsPlaying answers as usual.
    bool mute = false;
    // Play() each time the source becomes enabled on an active node.
    bool playOnAwake = false;

    // Starts the clip from its beginning, restarting it when already playing. Refused, with a
    // warning, while the source is not enabled on an active node.
    void Play();
    void Stop();
    // From Play until the clip's length / |pitch| has passed in engine time (forever with
    // loop), Stop, or the source's deactivation. False without a clip.
    bool IsPlaying() const;
    // Plays accepted so far.
    std::uint64_t PlayCount() const { return m_playCount; }
    // Seconds into the clip now (wrapped when looping); 0 when not playing.
    float PlayPosition() const;
    // Volume clamped to [0, 1], or 0 when muted.
    float EffectiveVolume() const;

    // Plays clip once on its own voice, alongside whatever the source is playing, at
    // volumeScale × the source's volume. Same refusal as Play; a null clip is ignored.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale = 1.0F);
    // The one-shots whose clip (at the current pitch) may still be sounding, oldest first.
    std::vector<OneShot> OneShots() const;

    // Sources enabled on nodes active in the hierarchy, in hierarchy order: what the mixer
    // polls. Pointers are valid until the scene next changes.
    static std::vector<AudioSource*> All(Scene& scene);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    double Now() const;
    double Elapsed() const;
    // Seconds a clip lasts at the current pitch; infinite for pitch 0.
    double Duration(const AudioClip& sound) const;
    bool MayPlay() const;

    bool m_playing = false;
    double m_startedAt = 0.0;
    std::uint64_t m_playCount = 0;
    std::vector<OneShot> m_oneShots;
    std::uint64_t m_oneShotSerial = 0;
};

}  // namespace engine
