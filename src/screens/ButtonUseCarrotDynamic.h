#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class TimeContinuer;

// The time-out button that spends what the player has, up to three gold carrots.
class ButtonUseCarrotDynamic final : public engine::Component {
  public:
    static constexpr int MAX_CARROTS = 3;

    ButtonUseCarrotDynamic() = default;
    ButtonUseCarrotDynamic(const ButtonUseCarrotDynamic&) = delete;
    ButtonUseCarrotDynamic& operator=(const ButtonUseCarrotDynamic&) = delete;

    // Scene settings
    engine::Ref<TimeContinuer> gameController;

    // Writes the amount (min(3, total)) into the first text on the node or below; logs an error
    // when shown with no gold carrots.
    void Set();
    // The press: continues with min(3, total) carrots, the total read now.
    void Apply();

  private:
    static int Amount();
};
