#pragma once

#include "engine/Component.h"

// Moves its node by the "Horizontal" / "Vertical" axes within a rectangle, facing the way it
// goes (the art faces left; moving right mirrors it).
class DemoMover final : public engine::Component {
  public:
    // Scene settings
    float speed = 3.0F;
    float halfWidth = 5.0F;
    float halfHeight = 3.0F;

  protected:
    void Update() override;
};
