/*
 * Plays sounds by index and applies one global volume, through the controller that the static
 * functions look up in the scene. Awake records the sources' starting volumes, and SetVolume
 * computes from that record rather than from the current volumes, so repeated changes do not drift
 * and a volume of 0 can be undone.
 */
#include "common/AudioController.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneInstance.h"

AudioController& AudioController::Instance() {
    return engine::SceneInstance<AudioController>::Require("No AudioController in the scene");
}

void AudioController::Awake() {
    m_initVolumes.clear();
    m_initVolumes.reserve(m_audioSources.size());
    for (const engine::Ref<engine::AudioSource>& source : m_audioSources) {
        // An empty entry still gets a value, which keeps both lists aligned by index.
        m_initVolumes.push_back(source ? source->volume : 0.0F);
    }
}

void AudioController::PlaySFX(int id) {
    const AudioController& controller = Instance();
    engine::AudioSource* source = nullptr;
    if (id >= 0 && static_cast<std::size_t>(id) < controller.m_audioSources.size()) {
        source = controller.m_audioSources[static_cast<std::size_t>(id)].Get();
    }
    // Logged rather than thrown: callers play a sound in the middle of their own work (a pickup
    // plays before it leaves the board), which a wrong index must not cut short.
    if (source == nullptr) {
        engine::Log::Error("AudioController has no source at index " + std::to_string(id));
        return;
    }
    source->Play();
}

void AudioController::SetVolume(float volume) {
    AudioController& controller = Instance();
    controller.m_volume = volume;
    // The shorter length keeps both lookups in range when the source list has changed since Awake.
    const std::size_t count =
        std::min(controller.m_audioSources.size(), controller.m_initVolumes.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (engine::AudioSource* source = controller.m_audioSources[i].Get()) {
            // A source recorded at 0.8 goes to 0.4 for volume 0.5 and back to 0.8 for 1; volume is
            // not clamped.
            source->volume = controller.m_initVolumes[i] * volume;
        }
    }
}

float AudioController::Volume() {
    return Instance().m_volume;
}

int AudioController::uiButton() {
    return Instance().m_uiButtonSourceIndex;
}

int AudioController::itemPick() {
    return Instance().m_itemPick;
}

int AudioController::rabbitCarrot() {
    return Instance().m_rabbitCarrot;
}

int AudioController::wolfCatch() {
    return Instance().m_wolfCatch;
}
