/*
 * Passes the boost to the rabbit, then leaves sound and removal to the base Pick(); the rabbit is
 * searched for only while m_player is empty.
 */
#include "actors/PickupBoots.h"

#include "actors/PlayerController.h"
#include "engine/SceneInstance.h"

PlayerController* PickupBoots::Player() {
    if (!m_player) {
        m_player = engine::SceneInstance<PlayerController>::Find(
            engine::WhenMissing::LogError, "No PlayerController in the scene");
    }
    return m_player.Get();
}

void PickupBoots::Pick() {
    if (PlayerController* player = Player()) {
        player->SetSpeedMultiplier(m_strength, m_duration);
    }
    Pickup::Pick();
}
