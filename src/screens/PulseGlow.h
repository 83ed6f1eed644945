#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}  // namespace engine

class ButtonLevelSelect;

// A halo behind a level button that shows while the button pulses, so that the level to play
// next stands out on the map. Checked every frame: pulsing starts when the map is shown, after
// the buttons have woken.
class PulseGlow final : public engine::Component {
  public:
    PulseGlow() = default;
    PulseGlow(const PulseGlow&) = delete;
    PulseGlow& operator=(const PulseGlow&) = delete;

    // Scene settings
    engine::Ref<ButtonLevelSelect> m_button;
    // Active exactly while m_button pulses; left alone without a button.
    engine::Ref<engine::Node> m_glow;

  protected:
    void Update() override;
};
