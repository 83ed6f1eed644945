/*
 * Trades one gold carrot for seconds: Apply takes the carrot from the stats, then hands
 * CollectableToUI a callback that adds the time and floats the gain.
 */
#include "screens/GoldCarrot.h"

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "screens/CollectableToUI.h"
#include "screens/FloatingText.h"
#include "services/GameStats.h"
#include "session/GameplaySession.h"

void GoldCarrot::Apply() {
    // A balance below zero is no more a carrot to spend than zero is.
    if (GameStats::CarrotsGold() <= 0) {
        return;
    }
    GameplaySession::ModifyStat(StatsType::CarrotGold, -1);
    engine::Vector3 start;
    if (const engine::RectTransform* rect = m_goldCarrotStart.Get()) {
        const engine::Vector2 position = rect->WorldPosition();
        start = {position.x, position.y, 0.0F};
    } else {
        // Only logged: the carrot is already spent, so the flight still goes ahead with the
        // default start and carries its seconds.
        engine::Log::Error("GoldCarrot has no start rect");
    }
    // The amount is copied into the callback, which therefore needs nothing from this component
    // later.
    CollectableToUI::Add(StatsType::CarrotGold, start,
                         [seconds = m_secondsToAddPerGoldCarrot] { AddSeconds(seconds); });
}

void GoldCarrot::AddSeconds(std::int32_t seconds) {
    GameplaySession::ModifyStat(StatsType::Seconds, seconds);
    FloatingText::ShowSecondsGained(seconds);
}
