/*
 * Sends off a meat icon from the item's position, with AddMeat() as the callback that raises the
 * count by one.
 */
#include "actors/PickupMeat.h"

#include "engine/Node.h"
#include "screens/CollectableToUI.h"
#include "session/GameplaySession.h"

void PickupMeat::Pick() {
    CollectableToUI::Add(StatsType::Meat, GetNode().Position(), &PickupMeat::AddMeat);
    Pickup::Pick();
}

void PickupMeat::AddMeat() {
    GameplaySession::ModifyStat(StatsType::Meat, 1);
}
