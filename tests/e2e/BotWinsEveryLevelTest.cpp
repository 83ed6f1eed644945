#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "actors/PlayerController.h"
#include "board/LevelController.h"
#include "common/UpdateManager.h"
#include "e2e/ShippedLevels.h"
#include "engine/DecimalText.h"
#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Vector2Int.h"
#include "levelgen/LevelValidator.h"
#include "levelgen/RabbitBot.h"
#include "scene/GameScene.h"
#include "scene/LevelPacks.h"
#include "services/GDPR/GDPRConsentPanel.h"
#include "session/GameplaySession.h"
#include "session/StarRating.h"

namespace {

constexpr float kFrame = 1.0F / 60.0F;
constexpr std::uint32_t kSeed = 20261223U;
// The least share of the clock a level may be won with.
constexpr float kLeastShareLeft = 0.2F;

struct Outcome {
    bool won = false;
    bool caught = false;
    // Share of the clock's full scale left when the last treasure was counted.
    float shareLeft = 0.0F;
    // Seconds on the clock then.
    float secondsLeft = 0.0F;
    // Seconds of play from the end of the countdown to the end.
    float secondsPlayed = 0.0F;
};

// The shipped game started on the level, as from the level map, steered by the bot alone
// until the level is won, the rabbit caught or the clock run out.
Outcome PlayLevel(const engine::Vector2Int& id) {
    const std::filesystem::path previousRoot = engine::Resources::Root();
    engine::Resources::SetRoot(std::filesystem::path(MEADOWDASH_SOURCE_DIR) / "data");
    UpdateManager::ResetClock();
    engine::Random::Seed(kSeed);
    Outcome outcome;
    {
        auto engine = std::make_unique<engine::Engine>();
        engine->GetPreferences().SetInt(GDPR::GDPRConsentPanel::prefFirstTimeKey, 0);
        GameScene::Build(engine->GetScene(), id);
        RabbitBot bot(*engine);
        bool started = false;
        // The countdown, the longest clock and a few seconds over.
        for (int frame = 0; frame < 60 * 200; ++frame) {
            bot.Steer();
            engine->Tick(kFrame);
            const auto* player = engine->GetScene().FindObjectOfType<PlayerController>();
            const GameplaySession* session = engine->GetScene().FindObjectOfType<GameplaySession>();
            if (player == nullptr || session == nullptr) {
                continue;
            }
            if (session->TreasureTargetReached() && started) {
                outcome.won = true;
                outcome.shareLeft =
                    GameplaySession::SecondsLeft() / GameplaySession::TotalSeconds();
                outcome.secondsLeft = GameplaySession::SecondsLeft();
                break;
            }
            // The countdown holds the game's clock, and the rabbit with it.
            started = started ||
                      (player->Active() && session->IsPlaying() && UpdateManager::timeScale > 0.0F);
            if (started) {
                outcome.secondsPlayed += kFrame;
            }
            if (started && !player->Active()) {
                outcome.caught = true;
                break;
            }
            if (started && !session->IsPlaying()) {
                break;
            }
        }
    }
    UpdateManager::ResetClock();
    engine::Resources::SetRoot(previousRoot);
    return outcome;
}

void Print(const engine::Vector2Int& id, const Outcome& outcome) {
    const char* verdict = outcome.won ? "won" : (outcome.caught ? "caught" : "out of time");
    std::printf("bot %d %d: %s, %.0f %% of the clock left (%.1f s played)\n", id.x, id.y, verdict,
                static_cast<double>(outcome.shareLeft * 100.0F),
                static_cast<double>(outcome.secondsPlayed));
    std::fflush(stdout);
}

class BotWinsLevel : public testing::TestWithParam<engine::Vector2Int> {};

// Also within the time the level tool allows for its route: the tool's verdict is one that
// real play bears out.
TEST_P(BotWinsLevel, WithAFifthOfTheClockLeftAndInTheTimeTheToolAllows) {
    const engine::Vector2Int& id = GetParam();
    const Outcome outcome = PlayLevel(id);
    Print(id, outcome);
    EXPECT_TRUE(outcome.won);
    EXPECT_GE(outcome.shareLeft, kLeastShareLeft);

    const std::string name = "level_" + std::to_string(id.x) + "_" + std::to_string(id.y) + ".xml";
    const LevelValidator::Report report = LevelValidator::CheckFile(
        std::filesystem::path(MEADOWDASH_SOURCE_DIR) / "data" / "Levels" / name, name);
    ASSERT_TRUE(report.neededSeconds.has_value());
    EXPECT_LE(outcome.secondsPlayed, *report.neededSeconds);
}

INSTANTIATE_TEST_SUITE_P(Shipped, BotWinsLevel, testing::ValuesIn(e2e_test::ShippedLevels()),
                         e2e_test::LevelTestName);

float Mean(std::span<const float> shares) {
    float sum = 0.0F;
    for (const float share : shares) {
        sum += share;
    }
    return sum / static_cast<float>(shares.size());
}

// The packs get harder in order: less of the clock is left on average from one to the next,
// and within a pack from each quarter to the next (a tutorial may keep a short clock as its
// lesson), with the pack's last level the hardest of all.
TEST(BotMargins, ShrinkFromPackToPackAndWithinEachPack) {
    constexpr std::size_t kQuarters = 4;
    std::map<int, std::vector<float>> shares;
    for (const engine::Vector2Int& id : e2e_test::ShippedLevels()) {
        shares[id.x].push_back(PlayLevel(id).shareLeft);
    }
    std::vector<float> means;
    for (const auto& [pack, packShares] : shares) {
        const std::span<const float> all(packShares);
        const std::size_t quarter = packShares.size() / kQuarters;
        for (std::size_t q = 1; q < kQuarters; ++q) {
            EXPECT_LT(Mean(all.subspan(q * quarter, quarter)),
                      Mean(all.subspan((q - 1) * quarter, quarter)))
                << "pack " << pack << " quarter " << q;
        }
        EXPECT_EQ(std::min_element(packShares.begin(), packShares.end()) - packShares.begin(),
                  static_cast<std::ptrdiff_t>(packShares.size() - 1))
            << "pack " << pack << ": its last level leaves the least";
        means.push_back(Mean(all));
        std::printf("bot pack %d: %.0f %% of the clock left on average\n", pack,
                    static_cast<double>(means.back() * 100.0F));
    }
    ASSERT_EQ(means.size(), 3U);
    for (std::size_t pack = 1; pack < means.size(); ++pack) {
        EXPECT_LT(means[pack], means[pack - 1]) << "pack " << pack;
    }
}

// A float as LevelPacks.cpp writes it: "20.0F", "0.45F".
std::string FloatLiteral(float value) {
    std::string text = engine::DecimalText::Shortest(value);
    if (text.find('.') == std::string::npos) {
        text += ".0";
    }
    return text + "F";
}

// Thresholds are whole hundredths: "0.65F", "0.1F".
std::string ThresholdLiteral(float value) {
    return FloatLiteral(std::round(value * 100.0F) / 100.0F);
}

// The level's row of src/scene/LevelPacks.cpp as it should read with these thresholds.
std::string RowText(const LevelController::Level& level, const StarThresholds& stars) {
    std::ostringstream row;
    row << "{{" << level.MatrixSize().x << ", " << level.MatrixSize().y << "}, {"
        << level.PlayerStart().x << ", " << level.PlayerStart().y << "}, "
        << FloatLiteral(level.Time()) << ", "
        << level.GetObjectsCount(LevelController::GridObjectType::Treasure) << ", {"
        << ThresholdLiteral(stars.twoStars) << ", " << ThresholdLiteral(stars.threeStars) << "}";
    if (level.TutorialTextKey()) {
        row << ", \"" << *level.TutorialTextKey() << "\"";
    }
    row << "},";
    return row.str();
}

bool SameThreshold(float a, float b) {
    return std::fabs(a - b) < 0.1F / static_cast<float>(kThresholdStepsPerShare);
}

class LevelStars : public testing::TestWithParam<engine::Vector2Int> {};

// Every star is proven reachable: a level's thresholds are the ones its bot run gives, shares
// taken over the level's own clock as the game takes them.
TEST_P(LevelStars, AreThoseOfTheBotsOwnRun) {
    const engine::Vector2Int& id = GetParam();
    const std::vector<LevelController::LevelPack> packs = LevelPacks::All();
    const LevelController::Level& level =
        packs[static_cast<std::size_t>(id.x)].Levels()[static_cast<std::size_t>(id.y)];
    const Outcome outcome = PlayLevel(id);
    ASSERT_TRUE(outcome.won);
    const float share = outcome.secondsLeft / level.Time();
    const StarThresholds wanted = ThresholdsFromBotRun(share);
    const StarThresholds& kept = level.Stars();
    const bool agrees = SameThreshold(kept.twoStars, wanted.twoStars) &&
                        SameThreshold(kept.threeStars, wanted.threeStars);
    if (!agrees) {
        std::printf("stars %d %d: the bot kept %.3f of the clock; its row should read\n    %s\n",
                    id.x, id.y, static_cast<double>(share), RowText(level, wanted).c_str());
        std::fflush(stdout);
    }
    EXPECT_TRUE(agrees) << "level " << id.x << " " << id.y << ": " << RowText(level, wanted);
    EXPECT_EQ(StarsFor(share, kept), 3);
    EXPECT_LT(kept.twoStars, kept.threeStars);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelStars, testing::ValuesIn(e2e_test::ShippedLevels()),
                         e2e_test::LevelTestName);

}  // namespace
