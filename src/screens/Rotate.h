#pragma once

#include "engine/Component.h"
#include "engine/Vector3.h"

// Spins its node about the scene's vertical (y) axis at 100 degrees per second of engine time,
// so it keeps turning while the game is frozen. The angle is taken from the node's world Euler
// angles at Start and kept across deactivations.
class Rotate final : public engine::Component {
  public:
    static constexpr float DEGREES_PER_SECOND = 100.0F;

    Rotate() = default;
    Rotate(const Rotate&) = delete;
    Rotate& operator=(const Rotate&) = delete;

    // World Euler angles in degrees, written to the node every frame.
    engine::Vector3 angle;

  protected:
    void Start() override;
    void Update() override;
};
