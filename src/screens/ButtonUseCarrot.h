#pragma once

#include "engine/Component.h"

// A time-out button that stands for a fixed number of gold carrots; it is offered only while the
// player holds that many. What a press does is wired in the scene.
class ButtonUseCarrot final : public engine::Component {
  public:
    ButtonUseCarrot() = default;
    ButtonUseCarrot(const ButtonUseCarrot&) = delete;
    ButtonUseCarrot& operator=(const ButtonUseCarrot&) = delete;

    // Scene settings
    int amount = 1;

    // Shows the button's own node exactly when the saved gold-carrot total covers amount.
    void Set();
};
