#pragma once

#include <cstdint>

#include "actors/Pickup.h"

// More time on the clock: the seconds are added when the carrot's icon reaches the head-up
// display, not at the touch. The level's carrot count is left as it is.
class PickupCarrot final : public Pickup {
  public:
    PickupCarrot() = default;

    // Scene settings
    std::int32_t m_secondsToAdd = 3;

    void Pick() override;

  private:
    // On the icon's arrival; touches only the running level, since the carrot may be gone.
    static void AddTime(std::int32_t seconds);
};
