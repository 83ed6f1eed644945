/*
 * Searches the day's seeds for a level the bot can win, resumable between calls. Advance
 * alternates between NextTry, which generates a level into m_candidate and starts its trial, and
 * playing that trial; Accept then fixes the result in m_proven, and later calls only return it.
 */
#include "levelgen/DailyLevel.h"

#include <utility>

#include "engine/Log.h"
#include "levelgen/SplitMix64.h"

DailyLevel::DailyLevel(std::int64_t day, Generator generator)
    : m_day(day), m_generator(std::move(generator)) {}

DailyLevel::~DailyLevel() = default;

std::uint64_t DailyLevel::SeedFor(std::int64_t day, int attempt) {
    // The day is hashed before the attempt is added; with a plain sum, day 10's attempt 1 and day
    // 11's attempt 0 would share a seed.
    return SplitMix64::Mix(SplitMix64::Mix(static_cast<std::uint64_t>(day)) +
                           static_cast<std::uint64_t>(attempt));
}

std::uint32_t DailyLevel::TrialSeedFor(std::uint64_t seed) {
    return static_cast<std::uint32_t>(SplitMix64::Mix(seed) >> 32U);
}

// As the shipped levels' thresholds are taken from the bot's runs of them.
StarThresholds DailyLevel::StarsFromBot(float botShareLeft) {
    return ThresholdsFromBotRun(botShareLeft);
}

bool DailyLevel::Accepts(const BotTrial::Outcome& outcome) {
    return outcome.won && outcome.shareLeft >= kLeastShareLeft;
}

const DailyLevel::Proven* DailyLevel::Advance(int frames) {
    while (!m_proven && frames > 0) {
        if (!m_trial) {
            // A refused level leaves m_trial empty, so the loop moves on to the next seed. If two
            // seeds are refused in Advance(600), three generations leave 597 frames for the trial.
            NextTry();
            --frames;
            continue;
        }
        const std::optional<BotTrial::Outcome> outcome = m_trial->Advance(frames);
        if (!outcome) {
            break;
        }
        // The frames a trial took are spent; the search goes on at the next call.
        frames = 0;
        m_trial.reset();
        // The fallback is taken whatever its outcome, which ends the search.
        if (Accepts(*outcome) || m_fallback) {
            Accept(std::move(*m_candidate), *outcome);
        }
    }
    return m_proven ? &*m_proven : nullptr;
}

void DailyLevel::NextTry() {
    MapGenerator::Generated generated;
    if (m_tries == kMostTries) {
        // Played as well, for its thresholds: the trial the tests hold to the margin.
        engine::Log::Warning("No daily level of the day's seeds passed; the fallback is played");
        m_seed = kFallbackSeed;
        m_fallback = true;
        generated = MapGenerator::Generate(kFallbackSeed);
    } else {
        m_seed = SeedFor(m_day, m_tries);
        generated = m_generator(m_seed);
    }
    ++m_tries;
    if (!generated.report.Ok() && !m_fallback) {
        return;
    }
    m_candidate = std::move(generated.level);
    m_trial = std::make_unique<BotTrial>(*m_candidate, TrialSeedFor(m_seed));
}

void DailyLevel::Accept(LevelController::Level level, const BotTrial::Outcome& outcome) {
    Proven proven;
    proven.day = m_day;
    proven.seed = m_seed;
    proven.tries = m_tries;
    proven.fallback = m_fallback;
    proven.level = std::move(level);
    proven.bot = outcome;
    // Divides by the level's starting time, unlike shareLeft, which uses the session's full clock.
    // It reads proven.level because level has been moved from.
    proven.stars = StarsFromBot(outcome.secondsLeft / proven.level.Time());
    m_proven = std::move(proven);
}

DailyLevel::Proven DailyLevel::Make(std::int64_t day, Generator generator) {
    DailyLevel daily(day, std::move(generator));
    const Proven* proven = nullptr;
    while (proven == nullptr) {
        proven = daily.Advance(600);
    }
    return *proven;
}
