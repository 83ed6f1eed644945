/*
 * Picking sends an icon off from the item's position with a callback that later grants the time.
 */
#include "actors/PickupCarrot.h"

#include "engine/Node.h"
#include "screens/CollectableToUI.h"
#include "screens/FloatingText.h"
#include "session/GameplaySession.h"

void PickupCarrot::Pick() {
    // Captures the seconds by value, not this, so the callback never reads the carrot.
    CollectableToUI::Add(StatsType::Carrot, GetNode().Position(),
                         [seconds = m_secondsToAdd] { AddTime(seconds); });
    // Last, as dismissing can destroy the node whose position is read above.
    Pickup::Pick();
}

void PickupCarrot::AddTime(std::int32_t seconds) {
    GameplaySession::ModifyStat(StatsType::Seconds, seconds);
    FloatingText::ShowSecondsGained(seconds);
}
