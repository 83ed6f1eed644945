#include <gtest/gtest.h>

#include <string>

#include "common/MeadowdashUtils.h"
#include "common/TextLookup.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "flow/DailyStatus.h"
#include "flow/GameController.h"
#include "flow/MenuController.h"
#include "levelgen/DailyLevelMaker.h"
#include "levelgen/LevelWriter.h"
#include "screens/EndScreen.h"
#include "services/DailyRecords.h"
#include "session/GameplaySession.h"
#include "support/ShippedGame.h"

namespace {

using MenuID = MenuController::MenuID;

// 2027-01-02.
constexpr std::int64_t kDay = 20820;

// The shipped game with the daily level's maker placed as the front end places it.
class DailyEntryTest : public testing_support::ShippedGame {
  protected:
    void SetUp() override {
        ShippedGame::SetUp();
        BuildGame();
        engine.GetScene().Instantiate(DailyLevelMaker::Template(kDay));
        Frames(2);
        game = engine.GetScene().FindObjectOfType<GameController>();
        menus = engine.GetScene().FindObjectOfType<MenuController>();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(menus, nullptr);
    }

    engine::Node& MainMenu() const {
        return *menus->m_menus.at(static_cast<std::size_t>(MenuID::Main)).Get();
    }
    std::string DailyButtonLine() const {
        return MainMenu().FindChild("Menu/Daily/Status")->GetComponent<engine::Text>()->text;
    }
    // Presses Daily and waits for the maker, a share of a frame at a time.
    void OpenDaily() {
        MainMenu().FindChild("Menu/Daily")->GetComponent<engine::Button>()->Click();
        for (int frame = 0; frame < 600 && menus->CurrentMenu() != MenuID::Gameplay; ++frame) {
            Frames(1);
        }
        ASSERT_EQ(menus->CurrentMenu(), MenuID::Gameplay);
    }

    GameController* game = nullptr;
    MenuController* menus = nullptr;
};

TEST_F(DailyEntryTest, TheMainMenusDailyEntryOpensTodaysLevel) {
    EXPECT_EQ(DailyButtonLine(),
              MeadowdashUtils::ReplaceAll(TextLookup::Get("daily_streak"), "<string0>", "0"));
    OpenDaily();
    ASSERT_NE(game->PlayingDaily(), nullptr);
    EXPECT_EQ(game->PlayingDaily()->day, kDay);
    const DailyChallenge* today = engine.GetScene().FindObjectOfType<DailyLevelMaker>()->Prepare();
    EXPECT_EQ(LevelWriter::Write(game->PlayingDaily()->level), LevelWriter::Write(today->level));
    EXPECT_FLOAT_EQ(GameplaySession::TotalSeconds(), today->level.Time());
}

// A win keeps the day's best and starts the streak, says so on the end screen and on the Daily
// button; the way on from it is the main menu, and a restart plays the daily level again.
TEST_F(DailyEntryTest, AWinIsTheDaysBestAndTheStreaksFirstDay) {
    OpenDaily();
    Frames(kPastCountdown);
    game->GameOverWon();
    Frames(2);
    EXPECT_EQ(menus->CurrentMenu(), MenuID::End);
    EXPECT_EQ(DailyRecords::SavedStreak().days, 1);
    const auto best = DailyRecords::BestOf(kDay);
    ASSERT_TRUE(best);
    EXPECT_GT(best->secondsLeft, 0.0F);
    EXPECT_EQ(best->stars, 3) << "nearly the whole clock left";
    EXPECT_TRUE(game->DailyNewBest());
    // The won panel tells it as it tells a level's win.
    const EndScreen* end = engine.GetScene().FindObjectOfType<EndScreen>();
    ASSERT_NE(end, nullptr);
    ASSERT_NE(end->m_newBest.Get(), nullptr);
    EXPECT_TRUE(end->m_newBest.Get()->ActiveSelf());
    const DailyStatus* endLine = nullptr;
    for (const DailyStatus* status : engine.GetScene().FindObjectsOfType<DailyStatus>()) {
        if (status->m_afterDailyOnly) {
            endLine = status;
        }
    }
    ASSERT_NE(endLine, nullptr);
    EXPECT_EQ(endLine->Line(),
              MeadowdashUtils::ReplaceAll(TextLookup::Get("daily_streak"), "<string0>", "1"));

    game->Restart();
    Frames(2);
    EXPECT_EQ(menus->CurrentMenu(), MenuID::Gameplay);
    ASSERT_NE(game->PlayingDaily(), nullptr);
    Frames(kPastCountdown);
    game->GameOverWon();
    Frames(2);
    EXPECT_EQ(DailyRecords::SavedStreak().days, 1) << "the same day counts once";
    game->ToLastLevelPlayed();
    Frames(2);
    EXPECT_EQ(menus->CurrentMenu(), MenuID::Main);
    EXPECT_NE(DailyButtonLine().find('1'), std::string::npos) << DailyButtonLine();
}

// After a daily level a level of the packs plays and progresses as ever.
TEST_F(DailyEntryTest, ALevelOfThePacksAfterwardsIsNoDaily) {
    OpenDaily();
    game->QuitGame();
    game->StartLevel(0, 0);
    Frames(2);
    EXPECT_EQ(game->PlayingDaily(), nullptr);
    EXPECT_EQ(game->CurrentLevelIndex(), engine::Vector2Int(0, 0));
}

}  // namespace
