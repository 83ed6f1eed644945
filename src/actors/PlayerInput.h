#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Vector2.h"

// Turns the joystick's "Horizontal" and "Vertical" axes into a steering direction, raised once
// per frame while the stick is out of its dead zone.
class PlayerInput final : public engine::Component {
  public:
    // Carries the steering direction: length 1, or (0, 0) when the stick is out of the dead zone
    // but each of its components is inside it.
    using InputEvent = engine::Event<engine::Vector2>;

    PlayerInput() = default;

    // Scene settings
    // Raised from Update; the scene connects it to PlayerController::Move.
    InputEvent OnInput;
    // Axis units. A reading shorter than this raises nothing; a component smaller than this in
    // magnitude is dropped before normalising.
    float InputDeadzone = 0.1F;

  protected:
    void Update() override;

  private:
    // This frame's raw stick reading.
    engine::Vector2 m_position;
};
