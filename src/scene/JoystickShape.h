#pragma once

#include "engine/Vector2.h"

// The proportions of the joystick's pictures, which its layout keeps: the knob's face stays
// inside the ring of the background however far it is pushed.
class JoystickShape final {
  public:
    JoystickShape() = delete;

    // The inner edge of the background's ring, as a share of the background's half size.
    static constexpr float kRingInner = 108.0F / 128.0F;
    // The knob's face with its outline, as a share of the knob's half size.
    static constexpr float kKnobOuter = 56.0F / 64.0F;

    // The share of the background's half size that a knob of this size may travel from the
    // centre and stay inside the ring (the joystick's handleRange).
    static constexpr float HandleRange(engine::Vector2 background, engine::Vector2 knob) {
        return (kRingInner * background.x - kKnobOuter * knob.x) / background.x;
    }
};
