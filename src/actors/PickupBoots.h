#pragma once

#include "actors/Pickup.h"
#include "engine/Ref.h"

class PlayerController;

// A speed boost for the rabbit, given at the touch; boots picked while a boost runs add their
// seconds to it (see PlayerController::SetSpeedMultiplier).
class PickupBoots final : public Pickup {
  public:
    PickupBoots() = default;

    // Scene settings
    // Seconds of game time.
    float m_duration = 3.0F;
    // The rabbit's speed multiplier while the boost runs.
    float m_strength = 2.0F;
    // The rabbit; when empty, the scene's PlayerController, found on first use and stored.
    engine::Ref<PlayerController> m_player;

    // Null, with an error logged, when the scene has no PlayerController.
    PlayerController* Player();

    // Without a rabbit there is no boost, but the boots are still played and dismissed.
    void Pick() override;
};
