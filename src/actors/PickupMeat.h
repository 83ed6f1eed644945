#pragma once

#include "actors/Pickup.h"

// A piece of meat for the rabbit to drop later: held from when its icon reaches the head-up
// display.
class PickupMeat final : public Pickup {
  public:
    PickupMeat() = default;

    void Pick() override;

  private:
    // On the icon's arrival; touches only the running level, since the meat may be gone.
    static void AddMeat();
};
