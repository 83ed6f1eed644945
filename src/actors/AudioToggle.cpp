/*
 * Keeps the button's picture, the global volume and the saved setting in step by sending both
 * start-up and clicks through Apply.
 */
#include "actors/AudioToggle.h"

#include "common/AudioController.h"
#include "services/SaveManager.h"

bool AudioToggle::IsOn() {
    return SaveManager::LoadInt(m_saveKey) == 0;
}

void AudioToggle::SetIsOn(bool on) {
    SaveManager::SaveInt(m_saveKey, on ? 0 : 1);
}

void AudioToggle::Toggle() {
    Apply(!IsOn());
}

void AudioToggle::Awake() {
    m_image = GetNode().GetComponentInChildren<engine::Image>(true);
    Apply(IsOn());
}

void AudioToggle::Apply(bool on) {
    // Without an image, the volume and saved value still change.
    if (engine::Image* image = m_image.Get()) {
        image->sprite = on ? m_spriteOn : m_spriteOff;
    }
    AudioController::SetVolume(on ? m_maxVolume : 0.0F);
    SetIsOn(on);
}
