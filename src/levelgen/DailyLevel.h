#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "board/LevelController.h"
#include "levelgen/BotTrial.h"
#include "levelgen/MapGenerator.h"
#include "session/StarRating.h"

// The level of one day, the same on every machine: generated (MapGenerator) from a seed hashed
// from the day's number, refused by the validator or played out of sight by the bot
// (BotTrial), and offered only once the bot has won it with at least kLeastShareLeft of its
// clock left. A seed that fails gives way to the next of the day's, deterministically; after
// kMostTries the fallback seed, which the tests prove, is offered as it is. The work is done a
// bounded number of the bot's frames at a time (Advance), so that a game spreads it over its
// own frames.
class DailyLevel final {
  public:
    static constexpr float kLeastShareLeft = 0.3F;
    static constexpr int kMostTries = 8;
    // A seed whose level the bot wins with a good margin (DailyLevelTest holds it to that).
    static constexpr std::uint64_t kFallbackSeed = 0x4D6561646F77ULL;
    struct Proven {
        // Days since 1970-01-01, UTC.
        std::int64_t day = 0;
        std::uint64_t seed = 0;
        // Seeds tried, the one taken included; kMostTries + 1 for the fallback.
        int tries = 0;
        bool fallback = false;
        LevelController::Level level;
        // The bot's run of it; for the fallback, the run that the tests check.
        BotTrial::Outcome bot;
        StarThresholds stars;
    };

    using Generator = std::function<MapGenerator::Generated(std::uint64_t seed)>;

    // generator stands in for MapGenerator::Generate in tests.
    explicit DailyLevel(std::int64_t day, Generator generator = MapGenerator::Generate);
    ~DailyLevel();
    DailyLevel(const DailyLevel&) = delete;
    DailyLevel& operator=(const DailyLevel&) = delete;

    // Plays up to frames of the bot's frames (a generation counts as one); the proven level
    // once there is one.
    const Proven* Advance(int frames);
    // The whole search at once.
    static Proven Make(std::int64_t day, Generator generator = MapGenerator::Generate);

    // The attempt-th seed of the day, from 0.
    static std::uint64_t SeedFor(std::int64_t day, int attempt);
    // The random seed the bot's trial of a level seed plays on.
    static std::uint32_t TrialSeedFor(std::uint64_t seed);
    // From the share of its starting seconds that the bot's win kept, as StarsFor reads one:
    // ThresholdsFromBotRun, the shipped levels' rule.
    static StarThresholds StarsFromBot(float botShareLeft);
    static bool Accepts(const BotTrial::Outcome& outcome);

  private:
    // Generates the next seed's level and starts its trial; the fallback after the last.
    void NextTry();
    void Accept(LevelController::Level level, const BotTrial::Outcome& outcome);

    std::int64_t m_day;
    Generator m_generator;
    int m_tries = 0;
    std::uint64_t m_seed = 0;
    bool m_fallback = false;
    std::optional<LevelController::Level> m_candidate;
    std::unique_ptr<BotTrial> m_trial;
    std::optional<Proven> m_proven;
};
