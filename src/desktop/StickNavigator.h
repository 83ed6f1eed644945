#pragma once

#include <optional>

#include "engine/InputAction.h"
#include "engine/Vector2.h"

// Turns a gamepad stick into navigation steps, as a held arrow key repeats: one step when the
// stick is pushed past kPressThreshold, then repeats while it stays that way. It lets go below
// kReleaseThreshold, so a stick resting near the threshold does not flicker.
class StickNavigator final {
  public:
    static constexpr float kPressThreshold = 0.6F;
    static constexpr float kReleaseThreshold = 0.4F;
    static constexpr float kFirstRepeatSeconds = 0.45F;
    static constexpr float kRepeatSeconds = 0.15F;

    struct Move {
        engine::InputAction action;
        // A repeat of the push before, not a new push.
        bool repeat;
    };

    // stick: x to the right, y upwards, each in [-1, 1]; seconds since the last call. The step
    // to take now, if any.
    std::optional<Move> Step(const engine::Vector2& stick, float seconds);

  private:
    std::optional<engine::InputAction> m_held;
    float m_untilRepeat = 0.0F;
};
