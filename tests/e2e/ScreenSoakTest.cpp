/*
 * Soaks one screen after another with random presses and then checks that the saved state can
 * still be read. A table gives each screen a function that opens it and one that tells whether it
 * is shown. The test starts a game, opens the screen and makes sure it is there, then hands both
 * functions to the soak, so that random input keeps landing on that screen. The random seed comes
 * from the case's name, which makes a failing case repeatable.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "e2e/SoakGame.h"
#include "engine/KeyBindings.h"
#include "engine/LocalGameServices.h"
#include "engine/Node.h"
#include "engine/SceneInstance.h"
#include "engine/SimulatedAds.h"
#include "engine/Vector2Int.h"
#include "flow/GameController.h"
#include "flow/MenuController.h"
#include "scene/SocialSetup.h"
#include "services/AdNetworksManager.h"
#include "services/GDPR/GDPRConsentPanel.h"
#include "services/GameStats.h"
#include "services/PopupFactory.h"
#include "services/SocialSystem.h"
#include "session/EndGameReason.h"

namespace {

using e2e_test::SoakGame;
using MenuID = MenuController::MenuID;
using Popups = PopupFactory;

// The test command's short form; MEADOWDASH_SOAK_FRAMES sets a long run's.
constexpr long kFramesPerScreen = 1000;
// A level and its countdown, before a screen that play leads to.
constexpr int kPastCountdown = 200;

// Fits the table's open signature, so it is both the opener of the gameplay case and the first
// step of the cases that need a level under way.
void PlayLevel(SoakGame& game) {
    game.Game().StartLevel(0, 1);
    game.Quiet(kPastCountdown);
}

// Calls GameOver directly, so an ending needs no real win, wolf or timeout. All three reasons lead
// to the same End menu, which is why their cases share one check.
void EndLevel(SoakGame& game, EndGameReason reason) {
    PlayLevel(game);
    game.Game().GameOver(reason, 0.0F);
    game.Quiet(2);
}

// A missing node counts as not shown, and so does an active node under an inactive parent.
bool Shows(const engine::Node* node) {
    return node != nullptr && node->ActiveInHierarchy();
}

engine::LocalGameServices* Services() {
    return engine::SceneInstance<engine::LocalGameServices>::Find();
}

// One screen to soak: how the game is brought to it, and how to tell it is still shown. A case
// of a first start is asked the privacy question before anything else.
struct ScreenCase {
    // Used as the test's name, in failure messages and as the source of the seed, so it must be
    // unique, and renaming a case changes its random presses.
    const char* name;
    // A plain function pointer, so the table's lambdas cannot capture and reach the game through
    // the argument. The soak calls it again after the screen was left, so it has to work from
    // other screens too.
    void (*open)(SoakGame& game);
    bool (*shown)(SoakGame& game);
    // When true, the test leaves out the first call of open, because the start itself must bring
    // up the screen.
    bool firstStart = false;
};

// For gtest's messages: the case's name rather than its bytes.
void PrintTo(const ScreenCase& screen, std::ostream* os) {
    *os << screen.name;
}

const ScreenCase kScreens[] = {
    {"MainMenu", [](SoakGame& game) { game.Game().ToMainMenu(); },
     [](SoakGame& game) { return game.Shown() == MenuID::Main; }},
    {"PackChoice", [](SoakGame& game) { game.Game().ToDifficultySelect(); },
     [](SoakGame& game) { return game.Shown() == MenuID::DifficultySelect; }},
    {"LevelMap", [](SoakGame& game) { game.Game().ToLevelSelect(); },
     [](SoakGame& game) { return game.Shown() == MenuID::LevelSelect; }},
    {"GameplayHud", PlayLevel, [](SoakGame& game) { return game.Shown() == MenuID::Gameplay; }},
    {"EndWon", [](SoakGame& game) { EndLevel(game, EndGameReason::Won); },
     [](SoakGame& game) { return game.Shown() == MenuID::End; }},
    {"EndWolf", [](SoakGame& game) { EndLevel(game, EndGameReason::Wolf); },
     [](SoakGame& game) { return game.Shown() == MenuID::End; }},
    {"EndTime", [](SoakGame& game) { EndLevel(game, EndGameReason::Time); },
     [](SoakGame& game) { return game.Shown() == MenuID::End; }},
    {"Pause",
     [](SoakGame& game) {
         PlayLevel(game);
         game.Game().Pause();
     },
     [](SoakGame& game) { return game.Shown() == MenuID::Pause; }},
    {"GoldCarrots", [](SoakGame& game) { game.Game().ToBuyCarrots(); },
     [](SoakGame& game) { return game.Shown() == MenuID::BuyCarrots; }},
    {"Settings", [](SoakGame& game) { game.Game().ToSettings(); },
     [](SoakGame& game) { return game.Shown() == MenuID::Settings; }},
    {"KeyRows",
     [](SoakGame& game) {
         game.Game().ToSettings();
         game.Engine().GetKeyBindings().BeginCapture(engine::KeyBindings::Action::Pause);
     },
     [](SoakGame& game) {
         // Both halves are needed: once the capture ends, the settings menu alone no longer counts
         // as this case's screen.
         return game.Shown() == MenuID::Settings &&
                game.Engine().GetKeyBindings().Capturing().has_value();
     }},
    {"Popup",
     [](SoakGame& game) {
         // The callback holds a reference to the game, which lives in the test body, so the popup
         // must not call it after the test ends.
         Popups::instance()->CreatePopup(std::make_shared<Popups::PopupInfo>(
             Popups::PopupType::MessagePositiveNegativeIcon, "Title", "Message",
             [&game] { game.Game().ToLevelSelect(); }, [] {}, nullptr));
         Popups::instance()->CreatePopup("A message");
     },
     [](SoakGame&) { return Popups::instance()->popupActive(); }},
    {"ConsentPanel", [](SoakGame&) { GDPR::GDPRConsentPanel::Instance()->OpenPopUp(); },
     [](SoakGame&) { return Shows(GDPR::GDPRConsentPanel::Instance()->PopUp()); }, true},
    {"RatePanel", [](SoakGame&) { SocialSetup::OpenRatePanel(); },
     [](SoakGame&) {
         return Shows(QuillmoorSocial::SocialSystem::Instance()->rateCanvasAndroid.Get());
     }},
    {"Leaderboard", [](SoakGame& game) { game.Game().ShowLeaderboard(); },
     [](SoakGame&) { return Shows(Services()->LeaderboardView()); }},
    {"Achievements", [](SoakGame& game) { game.Game().ShowAchievements(); },
     [](SoakGame&) { return Shows(Services()->AchievementsView()); }},
    {"Advert",
     [](SoakGame& game) {
         // The simulated network needs a moment to load; either kind of advert will do.
         game.Quiet(120);
         // The rewarded advert is tried only when the interstitial reports that it was not shown.
         if (!AdNetworksManager::instance()->ShowInterstitial({})) {
             AdNetworksManager::instance()->ShowRewardedVideo({}, {}, {});
         }
     },
     [](SoakGame&) {
         const auto* ads = engine::SceneInstance<engine::SimulatedAds>::Find();
         return ads != nullptr && ads->IsShowingAdvert();
     }},
};

// A fixed seed per case, from its name (FNV-1a), so that a case keeps its seed when the table
// changes.
std::uint32_t SeedOf(std::string_view name) {
    // Written out because std::hash may give different values on another library. The unsigned
    // product wraps at 32 bits by design: "a" gives 0xE40C292C, and an empty name would give the
    // starting value.
    std::uint32_t hash = 2166136261U;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
    }
    return hash;
}

class ScreenSoak : public testing::TestWithParam<ScreenCase> {};

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenSoak, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<ScreenCase>& info) {
                             // gtest takes only letters, digits and underscores here, so the names
                             // in the table have no spaces.
                             return std::string(info.param.name);
                         });

TEST_P(ScreenSoak, RandomPressesBreakNothingAndLeaveAReadableSave) {
    const ScreenCase& screen = GetParam();
    const std::uint32_t seed = SeedOf(screen.name);
    SoakGame game(seed, e2e_test::RandomPlayer::kAnything);
    game.Start({}, screen.firstStart);
    GameStats::SetCarrotsGold(3);
    if (!screen.firstStart) {
        screen.open(game);
        game.Quiet(2);
    }
    // Checked before the soak, which would otherwise reopen the screen and could hide an opener
    // that failed the first time.
    ASSERT_TRUE(screen.shown(game)) << screen.name << " is not shown after opening it";
    const bool clean = game.Soak(
        SoakGame::Frames(kFramesPerScreen), [&game, &screen] { return screen.shown(game); },
        [&game, &screen] { screen.open(game); });
    ASSERT_TRUE(clean);
    game.ExpectSavedStateReadable();
}

}  // namespace
