#pragma once

#include "actors/Pickup.h"

// A piece of meat for the rabbit to drop later: held from the touch on, while its icon flies
// to the head-up display's counter.
class PickupMeat final : public Pickup {
  public:
    PickupMeat() = default;

    void Pick() override;
};
