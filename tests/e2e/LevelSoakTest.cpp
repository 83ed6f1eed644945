#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "e2e/ShippedLevels.h"
#include "e2e/SoakGame.h"
#include "engine/Vector2Int.h"
#include "flow/GameController.h"
#include "flow/MenuController.h"

namespace {

using MenuID = MenuController::MenuID;

// The test command's short form; MEADOWDASH_SOAK_FRAMES=10000 is the documented long run.
constexpr long kFramesPerLevel = 2000;
// Random presses that leave the level bring it back at once (a quarter of a second), so that
// an attempt lasts long enough to run out of time: a paused level resumes, any other screen
// starts it again. The pause screen and the menus have soaks of their own.
constexpr int kPatience = 15;
bool OnTheLevel(MenuID shown) {
    return shown == MenuID::Gameplay || shown == MenuID::End || shown == MenuID::BuyCarrots;
}
void BackToTheLevel(e2e_test::SoakGame& game, engine::Vector2Int level) {
    if (game.Shown() == MenuID::Pause) {
        game.Game().Resume();
    } else {
        game.Game().StartLevel(level.x, level.y);
    }
}

class LevelSoak : public testing::TestWithParam<engine::Vector2Int> {};

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelSoak, testing::ValuesIn(e2e_test::ShippedLevels()),
                         e2e_test::LevelTestName);

TEST_P(LevelSoak, RandomInputBreaksNothingAndLeavesAReadableSave) {
    const engine::Vector2Int level = GetParam();
    const auto seed = static_cast<std::uint32_t>(0x50A4U + (level.x * 100) + level.y);
    e2e_test::SoakGame game(seed, e2e_test::RandomPlayer::kMostlyPlay);
    game.Start(level);
    // Some gold carrots, so that continuing after the time runs out is sometimes possible.
    GameStats::SetCarrotsGold(3);
    const bool clean = game.Soak(
        e2e_test::SoakGame::Frames(kFramesPerLevel), [&game] { return OnTheLevel(game.Shown()); },
        [&game, level] { BackToTheLevel(game, level); }, kPatience);
    ASSERT_TRUE(clean);
    game.ExpectSavedStateReadable();
}

}  // namespace
