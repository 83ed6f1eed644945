/*
 * Listens to the button on its own node from Awake to OnDestroy; each click raises the count, then
 * updates the label and sound if set.
 */
#include "scene/ClickCounter.h"

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Text.h"

void ClickCounter::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.Add(this, &ClickCounter::OnClick);
    }
    // Shows "Clicks: 0" with the default prefix before any click.
    if (label) {
        label->text = prefix + std::to_string(m_count);
    }
}

void ClickCounter::OnDestroy() {
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.Remove(this, &ClickCounter::OnClick);
    }
}

void ClickCounter::OnClick() {
    ++m_count;
    if (label) {
        label->text = prefix + std::to_string(m_count);
    }
    if (sound) {
        sound->Play();
    }
}
