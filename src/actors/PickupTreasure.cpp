/*
 * Hands the treasure icon a static callback that counts one treasure, then runs the common pick,
 * which dismisses the item.
 */
#include "actors/PickupTreasure.h"

#include "engine/Node.h"
#include "screens/CollectableToUI.h"
#include "session/GameplaySession.h"

void PickupTreasure::Pick() {
    CollectableToUI::Add(StatsType::Treasure, GetNode().Position(), &PickupTreasure::AddTreasure);
    Pickup::Pick();
}

void PickupTreasure::AddTreasure() {
    GameplaySession::ModifyStat(StatsType::Treasure, 1);
}
