#include "levelgen/DailyLevel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/GridObjectsController.h"
#include "common/UpdateManager.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SceneInstance.h"
#include "engine/Text.h"
#include "levelgen/LevelValidator.h"
#include "levelgen/LevelWriter.h"
#include "screens/DisplayStat.h"
#include "services/GameStats.h"
#include "session/GameplaySession.h"
#include "session/StarRating.h"
#include "support/ShippedGame.h"

namespace {

// 2027-01-02.
constexpr std::int64_t kDay = 20820;

std::string Written(const LevelController::Level& level) {
    return LevelWriter::Write(level);
}

// The day as a date, for the margins printed beside the shipped levels' (civil from days).
std::string Date(std::int64_t day) {
    const std::int64_t z = day + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", static_cast<long long>(y),
                  static_cast<long long>(m), static_cast<long long>(d));
    return text;
}

class DailyInTheGameTest : public testing_support::ShippedGame {
  protected:
    std::vector<std::string> CounterTexts() {
        std::vector<std::string> texts;
        for (const DisplayStat* counter : engine.GetScene().FindObjectsOfType<DisplayStat>(true)) {
            texts.push_back(counter->GetNode().GetComponentInChildren<engine::Text>(true)->text);
        }
        return texts;
    }
};

// Made alone and made again in the middle of a level of a running game (its board, clock and
// random draws all in use), the day's level is the same, and the game goes on as it was.
TEST_F(DailyInTheGameTest, TheSameDayGivesTheSameLevelAndLeavesTheGameAsItWas) {
    const DailyLevel::Proven alone = DailyLevel::Make(kDay);

    GameStats::SetCarrotsGold(7);
    BuildGame(engine::Vector2Int(1, 3), kPastCountdown);
    const auto counters = CounterTexts();
    const auto objects = GridObjectsController::Objects().size();
    const float timeScale = UpdateManager::timeScale;
    const float deltaTime = UpdateManager::deltaTime;
    const float secondsLeft = GameplaySession::SecondsLeft();
    const GameplaySession* session = engine::SceneInstance<GameplaySession>::Find();
    engine::Random::Seed(5);
    const DailyLevel::Proven inGame = DailyLevel::Make(kDay);
    const int drawAfter = engine::Random::Range(0, 1000000);
    engine::Random::Seed(5);
    EXPECT_EQ(drawAfter, engine::Random::Range(0, 1000000)) << "the game's draws go on";

    EXPECT_EQ(Written(inGame.level), Written(alone.level));
    EXPECT_EQ(inGame.seed, alone.seed);
    EXPECT_EQ(inGame.tries, alone.tries);
    EXPECT_FLOAT_EQ(inGame.bot.shareLeft, alone.bot.shareLeft);
    EXPECT_EQ(&engine::Engine::Instance(), &engine);
    EXPECT_EQ(engine::SceneInstance<GameplaySession>::Find(), session);
    EXPECT_EQ(GridObjectsController::Objects().size(), objects);
    EXPECT_EQ(CounterTexts(), counters) << "the trial's counters reach none of the game's";
    EXPECT_EQ(UpdateManager::timeScale, timeScale);
    EXPECT_EQ(UpdateManager::deltaTime, deltaTime);
    EXPECT_EQ(GameplaySession::SecondsLeft(), secondsLeft);
    Frames(30);
    EXPECT_LT(GameplaySession::SecondsLeft(), secondsLeft) << "the game's clock runs on";
}

// The first seed's level is refused by the validator, the second is lost by the bot (its
// verdict passed over, its clock cut to a second); the third is taken as it was drawn.
TEST(DailyLevelTest, ASeedThatFailsGivesWayToTheNextOfTheDay) {
    int calls = 0;
    const DailyLevel::Proven proven = DailyLevel::Make(kDay, [&calls](std::uint64_t seed) {
        MapGenerator::Generated generated = MapGenerator::Generate(seed);
        if (calls == 0) {
            generated.level.SetTime(1.0F);
            generated.report = LevelValidator::Check(generated.level);
        } else if (calls == 1) {
            generated.level.SetTime(1.0F);
            generated.report.problems.clear();
        }
        ++calls;
        return generated;
    });
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(proven.tries, 3);
    EXPECT_FALSE(proven.fallback);
    EXPECT_EQ(proven.seed, DailyLevel::SeedFor(kDay, 2));
    EXPECT_EQ(Written(proven.level),
              Written(MapGenerator::Generate(DailyLevel::SeedFor(kDay, 2)).level));
    EXPECT_TRUE(DailyLevel::Accepts(proven.bot));
}

TEST(DailyLevelTest, ADayWhoseSeedsAllFailGetsTheFallbackWhichTheBotWins) {
    const DailyLevel::Proven proven = DailyLevel::Make(kDay, [](std::uint64_t seed) {
        MapGenerator::Generated generated = MapGenerator::Generate(seed);
        generated.report.problems.emplace_back("refused");
        return generated;
    });
    EXPECT_TRUE(proven.fallback);
    EXPECT_EQ(proven.seed, DailyLevel::kFallbackSeed);
    EXPECT_EQ(proven.tries, DailyLevel::kMostTries + 1);
    EXPECT_TRUE(MapGenerator::Generate(DailyLevel::kFallbackSeed).report.Ok());
    EXPECT_TRUE(DailyLevel::Accepts(proven.bot)) << proven.bot.shareLeft;
}

TEST(DailyLevelTest, SpreadOverCallsItFindsWhatItFindsAtOnce) {
    DailyLevel daily(kDay);
    const DailyLevel::Proven* proven = nullptr;
    int calls = 0;
    while (proven == nullptr) {
        proven = daily.Advance(50);
        ++calls;
    }
    EXPECT_GT(calls, 2);
    EXPECT_EQ(Written(proven->level), Written(DailyLevel::Make(kDay).level));
}

// The bot over a week of days from kDay, or MEADOWDASH_DAILY_DAYS days (the whole year: 365),
// shared out over the shards so that CTest runs them side by side. Every day's level is won by
// the margin, and the bot's run earns the three stars it sets.
class DailySample : public testing::TestWithParam<int> {};

constexpr int kShards = 8;

int SampleDays() {
    const char* days = std::getenv("MEADOWDASH_DAILY_DAYS");
    const int parsed = days != nullptr ? std::atoi(days) : 0;
    return parsed > 0 ? parsed : 7;
}

TEST_P(DailySample, EveryDayIsWonByTheMargin) {
    for (int offset = GetParam(); offset < SampleDays(); offset += kShards) {
        const std::int64_t day = kDay + offset;
        const DailyLevel::Proven proven = DailyLevel::Make(day);
        std::printf(
            "bot daily %s: %s, %.0f %% of the clock left (%.1f s played, seed %d of the "
            "day%s)\n",
            Date(day).c_str(), proven.bot.won ? "won" : "lost",
            static_cast<double>(proven.bot.shareLeft * 100.0F),
            static_cast<double>(proven.bot.secondsPlayed), proven.tries,
            proven.fallback ? ", the fallback" : "");
        std::fflush(stdout);
        EXPECT_TRUE(DailyLevel::Accepts(proven.bot)) << Date(day);
        EXPECT_EQ(StarsFor(proven.bot.secondsLeft / proven.level.Time(), proven.stars), 3)
            << Date(day);
    }
}

INSTANTIATE_TEST_SUITE_P(Days, DailySample, testing::Range(0, kShards),
                         [](const auto& info) { return "Shard" + std::to_string(info.param); });

}  // namespace
