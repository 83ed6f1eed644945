#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "session/StatsType.h"

// The running level: the clock that counts down on the game's frame time, the level's counters
// of carrots, meat and treasures, and the one way every counted quantity changes (ModifyStat),
// which also grows the lifetime totals in GameStats. Ends a level on its own in two ways: the
// treasure target met (OnGameWon) and the clock below zero (OnGameOver).
//
// The class-wide operations act on the session found in the scene on first use and remembered
// while it lives; they throw std::runtime_error when the scene has none.
class GameplaySession final : public engine::Component {
  public:
    // Scene settings
    // Raised when a treasure change brings the counter to the target, before the clock stops
    // and before OnStatModified announces that change.
    engine::Event<> OnGameWon;
    // Raised on the first frame after which the clock is below zero, before the clock stops.
    engine::Event<> OnGameOver;

    // Raised after every ModifyStat with its arguments, and once per frame while the clock runs
    // as (Seconds, 1): that 1 marks a tick, not the time that passed. Listeners run inside the
    // call and must leave the list before they go.
    static engine::Event<StatsType, std::int32_t> OnStatModified;

    static GameplaySession& Instance();

    // Seconds: the clock's full scale, the level's time limit or the highest value added time
    // has since taken the clock to.
    static float TotalSeconds();
    // Seconds left on the clock; may be below zero once the level has ended on time.
    static float SecondsLeft();
    // Changes one counted quantity by amount (either sign) and announces it. Lifetime totals
    // grow by positive amounts only; gold carrots are the saved balance and take either sign
    // unchecked, so a caller that spends them checks the balance first. A type outside the
    // enumeration changes nothing but is still announced.
    static void ModifyStat(StatsType type, std::int32_t amount);
    static void AddStat(StatsType type);
    // The level's count for Carrot, Meat and Treasure, the saved balance for CarrotGold, and 0
    // for Seconds or any other value.
    static std::int32_t GetStat(StatsType type);

    // Sets the clock to seconds (also its full scale) and the target to treasuresCount, starts
    // the clock and brings every counter back to 0 through ModifyStat, so that listeners hear
    // each reset even when it changes nothing. A target of 0 is met there and then: OnGameWon is
    // raised inside this call and the clock ends stopped.
    void StartPlaying(std::int32_t treasuresCount, float seconds);
    // Starts and stops the clock and arms and disarms the automatic ends; the counters and the
    // clock keep their values. The game controller's continue and end of a level use these.
    void ResumePlaying();
    void StopPlaying();
    bool IsPlaying() const { return m_playing; }
    // Every treasure of the level has been counted.
    bool TreasureTargetReached() const { return m_currentTreasures >= m_targetTreasures; }

  protected:
    void Update() override;

  private:
    void Modify(StatsType type, std::int32_t amount);

    float m_secondsLeft = 0.0F;
    float m_startingSeconds = 0.0F;
    std::int32_t m_currentTreasures = 0;
    std::int32_t m_currentMeats = 0;
    std::int32_t m_currentCarrots = 0;
    std::int32_t m_targetTreasures = 0;
    bool m_playing = false;
};
