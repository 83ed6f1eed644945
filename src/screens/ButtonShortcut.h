#pragma once

#include "engine/Component.h"
#include "engine/InputAction.h"

// Presses the button on its node when the input action is down, as a click would: only while
// the button is interactable and shown, and not covered (by a popup or an advert drawn over its
// centre). Puts a key or a gamepad button on a screen's button.
class ButtonShortcut final : public engine::Component {
  public:
    ButtonShortcut() = default;
    ButtonShortcut(const ButtonShortcut&) = delete;
    ButtonShortcut& operator=(const ButtonShortcut&) = delete;

    // Scene settings
    engine::InputAction action = engine::InputAction::Submit;

  protected:
    void Update() override;
};
