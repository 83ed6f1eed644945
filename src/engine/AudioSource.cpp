/*
 * Models playback as arithmetic on engine time: Play records a start time, and the queries derive
 * from it, the pitch and the clip length whether the sound still runs and where it is. No
 * per-frame update advances anything. One-shots keep their own start times and serials in a
 * separate list, so Play and Stop leave them alone, while disabling the source ends both kinds.
 */
#include "engine/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

double AudioSource::Now() const {
    return GetEngine().GetTime().TimeSinceStart();
}

double AudioSource::Elapsed() const {
    return Now() - m_startedAt;
}

double AudioSource::Duration(const AudioClip& sound) const {
    // The sign of pitch is dropped, so -2 lasts as long as 2: a 3 s clip takes 1.5 s.
    const double rate = std::fabs(static_cast<double>(pitch));
    if (rate == 0.0) {
        return std::numeric_limits<double>::infinity();
    }
    return static_cast<double>(sound.LengthSeconds()) / rate;
}

bool AudioSource::MayPlay() const {
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource not played: it is disabled or its node is inactive");
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!MayPlay()) {
        return;
    }
    m_playing = true;
    m_startedAt = Now();
    // Counted even without a clip; the changed count is what makes a restart visible to a poller.
    ++m_playCount;
}

void AudioSource::Stop() {
    m_playing = false;
}

bool AudioSource::IsPlaying() const {
    if (!m_playing || !clip) {
        return false;
    }
    // m_playing stays true after a clip runs out, so the elapsed time has to decide here.
    return loop || Elapsed() < Duration(*clip);
}

float AudioSource::PlayPosition() const {
    if (!IsPlaying()) {
        return 0.0F;
    }
    const double position = Elapsed() * std::fabs(static_cast<double>(pitch));
    const double length = clip->LengthSeconds();
    // The length check keeps fmod from dividing by zero. At pitch 2, 3 s into a looping 4 s clip,
    // position is 6 and wraps to 2.
    if (loop && length > 0.0) {
        return static_cast<float>(std::fmod(position, length));
    }
    return static_cast<float>(std::min(position, length));
}

float AudioSource::EffectiveVolume() const {
    return mute ? 0.0F : std::clamp(volume, 0.0F, 1.0F);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale) {
    if (!oneShotClip || !MayPlay()) {
        return;
    }
    // Finished requests are dropped here so that a source nobody mixes does not grow forever.
    const double now = Now();
    std::erase_if(m_oneShots, [&](const OneShot& shot) {
        // Dereferencing is fine because null clips are refused above and so never enter the list.
        return now - shot.startedAt >= Duration(*shot.clip);
    });
    m_oneShots.push_back({std::move(oneShotClip), volumeScale, now, ++m_oneShotSerial});
}

std::vector<AudioSource::OneShot> AudioSource::OneShots() const {
    std::vector<OneShot> alive;
    const double now = Now();
    for (const OneShot& shot : m_oneShots) {
        // Being const, this filters a copy and leaves finished entries for the next PlayOneShot to
        // drop.
        if (now - shot.startedAt < Duration(*shot.clip)) {
            alive.push_back(shot);
        }
    }
    return alive;
}

void AudioSource::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    m_playing = false;
    m_oneShots.clear();
}

std::vector<AudioSource*> AudioSource::All(Scene& scene) {
    std::vector<AudioSource*> sources = scene.FindObjectsOfType<AudioSource>();
    std::erase_if(sources, [](const AudioSource* source) { return !source->Enabled(); });
    return sources;
}

}  // namespace engine
