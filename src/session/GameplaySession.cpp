/*
 * Runs a level's countdown and counters and tells listeners about each change through the static
 * OnStatModified. The static operations find the session through Instance() and hand changes to
 * Modify, which updates the counters, the clock or the figures kept in GameStats before it raises
 * the event. StartPlaying sets up a level and resets the counters by the same path, while Update
 * takes the frame time off the clock. m_playing gates only that countdown: it is cleared when the
 * treasure target is met, the time runs out or StopPlaying is called.
 */
#include "session/GameplaySession.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "common/MeadowdashUtils.h"
#include "common/UpdateManager.h"
#include "engine/Engine.h"
#include "engine/SceneInstance.h"
#include "services/GameStats.h"

namespace {

// The amount that brings value back to 0, short of the one value whose negation overflows.
std::int32_t Negated(std::int32_t value) {
    return value == std::numeric_limits<std::int32_t>::min()
               ? std::numeric_limits<std::int32_t>::max()
               : -value;
}

}  // namespace

engine::Event<StatsType, std::int32_t> GameplaySession::OnStatModified;

GameplaySession& GameplaySession::Instance() {
    return engine::SceneInstance<GameplaySession>::Require("No GameplaySession in the scene");
}

float GameplaySession::TotalSeconds() {
    return Instance().m_startingSeconds;
}

float GameplaySession::SecondsLeft() {
    return Instance().m_secondsLeft;
}

void GameplaySession::ModifyStat(StatsType type, std::int32_t amount) {
    Instance().Modify(type, amount);
}

void GameplaySession::AddStat(StatsType type) {
    ModifyStat(type, 1);
}

std::int32_t GameplaySession::GetStat(StatsType type) {
    const GameplaySession& session = Instance();
    switch (type) {
        case StatsType::Carrot:
            return session.m_currentCarrots;
        case StatsType::Meat:
            return session.m_currentMeats;
        case StatsType::Treasure:
            return session.m_currentTreasures;
        case StatsType::CarrotGold:
            return GameStats::CarrotsGold();
        case StatsType::Seconds:
            break;
    }
    return 0;
}

void GameplaySession::Modify(StatsType type, std::int32_t amount) {
    // A negative amount gives a gain of 0, so the resets in StartPlaying lower the counters
    // without shrinking the lifetime totals.
    const std::int32_t gain = std::max(amount, 0);
    switch (type) {
        case StatsType::Carrot:
            m_currentCarrots = MeadowdashUtils::SaturatingAdd(m_currentCarrots, amount);
            GameStats::SetCarrotsTotal(
                MeadowdashUtils::SaturatingAdd(GameStats::CarrotsTotal(), gain));
            break;
        case StatsType::Meat:
            m_currentMeats = MeadowdashUtils::SaturatingAdd(m_currentMeats, amount);
            GameStats::SetMeatTotal(MeadowdashUtils::SaturatingAdd(GameStats::MeatTotal(), gain));
            break;
        case StatsType::Treasure:
            GameStats::SetTreasuresTotal(
                MeadowdashUtils::SaturatingAdd(GameStats::TreasuresTotal(), gain));
            m_currentTreasures = MeadowdashUtils::SaturatingAdd(m_currentTreasures, amount);
            // Checked whether or not the clock runs, so the win is settled before the display
            // hears of the last treasure.
            if (m_currentTreasures == m_targetTreasures) {
                // With a target of 3, the change from 2 to 3 raises this and a further one to 4
                // does not. Listeners still see IsPlaying() as true.
                OnGameWon.Raise();
                m_playing = false;
            }
            break;
        case StatsType::CarrotGold:
            GameStats::SetCarrotsGold(
                MeadowdashUtils::SaturatingAdd(GameStats::CarrotsGold(), amount));
            break;
        case StatsType::Seconds:
            m_secondsLeft += static_cast<float>(amount);
            // The scale grows with the clock, so SecondsLeft() stays within TotalSeconds(): 50
            // left of 60 plus 20 gives 70 of 70.
            if (m_secondsLeft > m_startingSeconds) {
                m_startingSeconds = m_secondsLeft;
            }
            break;
    }
    OnStatModified.Raise(type, amount);
}

void GameplaySession::StartPlaying(std::int32_t treasuresCount, float seconds) {
    const std::int32_t treasures = m_currentTreasures;
    // The target and m_playing must be set before the resets: Modify compares the treasure counter
    // with the new target, and a target of 0 has to be able to clear m_playing again.
    m_targetTreasures = treasuresCount;
    m_secondsLeft = seconds;
    m_startingSeconds = seconds;
    m_playing = true;
    Modify(StatsType::Treasure, Negated(treasures));
    Modify(StatsType::Carrot, Negated(m_currentCarrots));
    Modify(StatsType::Meat, Negated(m_currentMeats));
}

void GameplaySession::ResumePlaying() {
    m_playing = true;
}

void GameplaySession::StopPlaying() {
    m_playing = false;
}

void GameplaySession::Update() {
    if (!m_playing) {
        return;
    }
    // The game's frame time, so a frozen game freezes the clock while the tick still comes.
    m_secondsLeft -= UpdateManager::deltaTime;
    // The tick comes before the end check, so on the last frame listeners can read a SecondsLeft()
    // below zero before OnGameOver is raised.
    OnStatModified.Raise(StatsType::Seconds, 1);
    if (m_secondsLeft < 0.0F) {
        OnGameOver.Raise();
        m_playing = false;
    }
}
