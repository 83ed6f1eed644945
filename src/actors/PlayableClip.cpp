/*
 * Gives every live source the same clip on Awake, then starts them in turn as Play steps m_counter
 * round the list.
 */
#include "actors/PlayableClip.h"

#include <cstddef>

#include "engine/Log.h"
#include "engine/Random.h"

void PlayableClip::Awake() {
    for (const engine::Ref<engine::AudioSource>& source : sources) {
        if (source) {
            source->clip = clip;
        }
    }
}

void PlayableClip::Play() {
    if (sources.empty()) {
        engine::Log::Warning("PlayableClip has no sources to play on");
        return;
    }
    // The list is scene data and may have shrunk since the last play.
    if (static_cast<std::size_t>(m_counter) >= sources.size()) {
        m_counter = 0;
    }
    if (engine::AudioSource* source = sources[static_cast<std::size_t>(m_counter)].Get()) {
        source->pitch = pitch + engine::Random::Range(-pitchDelta, pitchDelta);
        source->Play();
    }
    // Outside the check above, so a dead entry cannot hold up the rotation; three sources give 0,
    // 1, 2, 0.
    m_counter = (m_counter + 1) % static_cast<int>(sources.size());
}
