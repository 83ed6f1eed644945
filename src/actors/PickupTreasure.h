#pragma once

#include "actors/Pickup.h"

// One of the level's treasures: counted when its icon reaches the head-up display, so the last
// one wins the level on arrival, not at the touch.
class PickupTreasure final : public Pickup {
  public:
    PickupTreasure() = default;

    void Pick() override;

  private:
    // On the icon's arrival; touches only the running level, since the treasure may be gone.
    static void AddTreasure();
};
