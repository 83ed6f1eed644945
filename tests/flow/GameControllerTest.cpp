/*
 * Drives the built game through GameController's calls and through queued keys, then reads the
 * outcome from the current menu, the stored statistics and the platform services. SetUp builds the
 * game anew for each test and looks up the two controllers in its scene. What a call or key sets
 * off may need frames to show, so the tests run some before they look. The back key tests walk
 * tables of screens within one game, and the later ones follow a level from start to win, loss or
 * continuation and into the records that it leaves.
 */
#include "flow/GameController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/PlayerController.h"
#include "common/MeadowdashUtils.h"
#include "common/TextLookup.h"
#include "common/UpdateManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/InputAction.h"
#include "engine/KeyBindings.h"
#include "engine/LocalGameServices.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/SystemLanguage.h"
#include "engine/TempFolder.h"
#include "engine/Text.h"
#include "flow/MenuController.h"
#include "scene/GameScene.h"
#include "scene/LevelPacks.h"
#include "screens/ButtonLevelSelect.h"
#include "screens/EndScreen.h"
#include "screens/LevelSelect.h"
#include "screens/PackSelect.h"
#include "screens/StarRow.h"
#include "services/GameServicesIds.h"
#include "services/GameStats.h"
#include "services/LanguageManager.h"
#include "services/LevelRecord.h"
#include "services/PopupFactory.h"
#include "services/TranslatedTextDynamic.h"
#include "session/GameplaySession.h"
#include "support/ShippedGame.h"

namespace {

using MenuID = MenuController::MenuID;

// The shipped game on a fresh store, run to its main menu.
class GameControllerTest : public testing_support::ShippedGame {
  public:
    void SetUp() override {
        ShippedGame::SetUp();
        // The lookups search the scene that BuildGame fills, so they have to come after it. A
        // fatal failure in SetUp keeps the test body from running, so the tests use both pointers
        // unchecked.
        BuildGame();
        game = engine.GetScene().FindObjectOfType<GameController>();
        menus = engine.GetScene().FindObjectOfType<MenuController>();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(menus, nullptr);
    }

    // Starting a level freezes the time scale for a countdown. The frames here run past it, so a
    // test gets the level back with its clock running.
    void Play(int pack, int level) {
        game->StartLevel(pack, level);
        Frames(kPastCountdown);
    }
    // Wins the level in play as the last treasure's arrival would.
    void Win() {
        // Goes straight to the controller's end signal, so no treasure has to be collected. The
        // two frames let the end screen come up before a test looks at it.
        game->GameOverWon();
        Frames(2);
    }
    // Looked up in the scene at each call. The scene must hold a LocalGameServices, as the result
    // is dereferenced at once.
    engine::LocalGameServices& Services() {
        return *engine.GetScene().FindObjectOfType<engine::LocalGameServices>();
    }

    // Both belong to the scene and are borrowed here for the length of one test.
    GameController* game = nullptr;
    MenuController* menus = nullptr;
};

TEST_F(GameControllerTest, TheBackKeyFollowsTheTableOnEveryScreen) {
    struct Case {
        const char* name;
        // A plain function pointer, to which a lambda without captures converts, so the fixture
        // comes in as an argument. A test body belongs to a class derived from the fixture and
        // could not reach protected members through a GameControllerTest&, which is why the
        // fixture's own members are public.
        void (*open)(GameControllerTest& t);
        MenuID after;
        // Whether a quit has been asked for once the key has been handled; of the screens listed,
        // the main menu alone expects it.
        bool quits;
    };
    const std::vector<Case> cases = {
        {"pack choice", [](GameControllerTest& t) { t.game->ToDifficultySelect(); }, MenuID::Main,
         false},
        {"level map",
         [](GameControllerTest& t) {
             // The map is reached by way of the pack choice, the screen that the back key is then
             // expected to return to.
             t.game->ToDifficultySelect();
             t.game->ToLevelSelect();
         },
         MenuID::DifficultySelect, false},
        {"gold carrots", [](GameControllerTest& t) { t.game->ToBuyCarrots(); }, MenuID::Main,
         false},
        {"play", [](GameControllerTest& t) { t.Play(0, 0); }, MenuID::Pause, false},
        {"pause",
         [](GameControllerTest& t) {
             t.Play(0, 0);
             t.game->Pause();
         },
         MenuID::Main, false},
        {"end",
         [](GameControllerTest& t) {
             t.Play(0, 0);
             t.game->GameOverTime();
             t.Frames(2);
         },
         MenuID::Main, false},
        // Last: a quit once asked for stays asked for.
        {"main menu", [](GameControllerTest&) {}, MenuID::Main, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one running game, and the one before may have left it in another menu,
        // so each begins from the main menu.
        game->ToMainMenu();
        c.open(*this);
        engine.GetInput().QueueBackKey();
        // A queued key is taken up while a frame runs, so the checks come after one.
        Frames(1);
        EXPECT_EQ(menus->CurrentMenu(), c.after);
        EXPECT_EQ(engine.GetApplication().QuitRequested(), c.quits);
    }
}

TEST_F(GameControllerTest, TheBackKeyClosesOnlyThePopupOverAScreenAndThenBelongsToTheScreen) {
    struct Case {
        const char* name;
        void (*open)(GameControllerTest& t);
        // The menu that must still be current after the first press, which may take away the popup
        // and nothing else.
        MenuID shown;
        MenuID afterSecondPress;
    };
    const std::vector<Case> cases = {
        {"pack choice", [](GameControllerTest& t) { t.game->ToDifficultySelect(); },
         MenuID::DifficultySelect, MenuID::Main},
        {"level map",
         [](GameControllerTest& t) {
             t.game->ToDifficultySelect();
             t.game->ToLevelSelect();
         },
         MenuID::LevelSelect, MenuID::DifficultySelect},
        {"gold carrots", [](GameControllerTest& t) { t.game->ToBuyCarrots(); }, MenuID::BuyCarrots,
         MenuID::Main},
        {"settings", [](GameControllerTest& t) { t.game->ToSettings(); }, MenuID::Settings,
         MenuID::Main},
        {"pause",
         [](GameControllerTest& t) {
             t.Play(0, 0);
             t.game->Pause();
         },
         MenuID::Pause, MenuID::Main},
        {"end",
         [](GameControllerTest& t) {
             t.Play(0, 0);
             t.game->GameOverTime();
             t.Frames(2);
         },
         MenuID::End, MenuID::Main},
        {"main menu", [](GameControllerTest&) {}, MenuID::Main, MenuID::Main},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->ToMainMenu();
        c.open(*this);
        // Made after the screen has been opened, so that it stands over that screen; the frame
        // that follows brings it up before the key is queued.
        PopupFactory::instance()->CreatePopup("A notice");
        Frames(1);
        engine.GetInput().QueueBackKey();
        Frames(1);
        EXPECT_FALSE(PopupFactory::instance()->popupActive());
        EXPECT_EQ(menus->CurrentMenu(), c.shown) << "one press closes one thing";
        // Holds for the main menu too, since its quit comes with the second press. That case has
        // to stay last, because a quit request is not taken back and would fail this check in a
        // later case.
        EXPECT_FALSE(engine.GetApplication().QuitRequested());
        engine.GetInput().QueueBackKey();
        Frames(1);
        // For the main menu this says little, as the menu stays Main either way; the check after
        // the loop tells that the press was handled.
        EXPECT_EQ(menus->CurrentMenu(), c.afterSecondPress);
    }
    EXPECT_TRUE(engine.GetApplication().QuitRequested()) << "the main menu's second press";
}

// Three things lie over one another here: the popup, the key capture and the settings screen.
// Three presses take them away in that order, one each.
TEST_F(GameControllerTest, TheBackKeyCancelsAKeyCaptureUnlessAPopupIsOverIt) {
    using Action = engine::KeyBindings::Action;
    engine::KeyBindings& bindings = engine.GetKeyBindings();
    game->ToSettings();
    Frames(1);
    bindings.BeginCapture(Action::Pause);
    PopupFactory::instance()->CreatePopup("A notice");
    Frames(1);
    engine.GetInput().QueueBackKey();
    Frames(1);
    EXPECT_FALSE(PopupFactory::instance()->popupActive());
    EXPECT_EQ(bindings.Capturing(), Action::Pause) << "the popup was on top";
    engine.GetInput().QueueBackKey();
    Frames(1);
    EXPECT_FALSE(bindings.Capturing());
    // A cancelled capture leaves the binding as it was, here the default key. Had the back key
    // been taken as the new binding, this would show it.
    EXPECT_EQ(bindings.KeyFor(Action::Pause), "p");
    EXPECT_EQ(menus->CurrentMenu(), MenuID::Settings) << "the capture took the press";
    engine.GetInput().QueueBackKey();
    Frames(1);
    EXPECT_EQ(menus->CurrentMenu(), MenuID::Main);
}

TEST_F(GameControllerTest, TheBackKeyClosesThePlatformsViewsBeforeAnythingElse) {
    game->ShowLeaderboard();
    game->ShowAchievements();
    Frames(1);
    // Two views are open, so it takes two presses to close them. Which one goes first is not
    // checked, only that both are gone and that neither press reached the main menu, where it
    // would have asked to quit.
    for (int press = 0; press < 2; ++press) {
        engine.GetInput().QueueBackKey();
        Frames(1);
    }
    EXPECT_EQ(Services().LeaderboardView(), nullptr);
    EXPECT_EQ(Services().AchievementsView(), nullptr);
    EXPECT_FALSE(engine.GetApplication().QuitRequested());
    engine.GetInput().QueueBackKey();
    Frames(1);
    EXPECT_TRUE(engine.GetApplication().QuitRequested());
}

// The texts of a view the platform opened, top to bottom.
std::vector<std::string> TextsOf(const engine::Node* view) {
    // A view that is not open gives an empty list, so a caller's search fails as an expectation
    // and not as a null access.
    std::vector<std::string> texts;
    if (view != nullptr) {
        for (const engine::Text* text : view->GetComponentsInChildren<engine::Text>(true)) {
            texts.push_back(text->text);
        }
    }
    return texts;
}

TEST_F(GameControllerTest,
       TheAchievementsViewNamesEachPackAsThePackScreenDoesInTheLanguageOfTheMoment) {
    auto* languages = Localization::LanguageManager::Instance();
    ASSERT_NE(languages, nullptr);
    for (const engine::SystemLanguage language :
         {engine::SystemLanguage::English, engine::SystemLanguage::German}) {
        // The language is set before the view opens, and the expected texts are looked up under
        // that same language.
        languages->SetLanguage(language);
        game->ShowAchievements();
        Frames(1);
        const std::vector<std::string> texts = TextsOf(Services().AchievementsView());
        for (const char* packKey : LevelPacks::kNameKeys) {
            // The title is put together from two translated texts: the pack's name takes the place
            // of <string0> in the achievement's pattern. A view with names of its own, or in the
            // former language, would not match.
            const std::string title = MeadowdashUtils::ReplaceAll(
                TextLookup::Get("achievement_pack"), "<string0>", TextLookup::Get(packKey));
            EXPECT_NE(std::ranges::find(texts, title), texts.end()) << title;
        }
        // The search minds upper and lower case, so it is the lowercase word that may not turn up
        // in any text of the view, in either language.
        for (const std::string& text : texts) {
            EXPECT_EQ(text.find("normal"), std::string::npos) << text;
        }
        EXPECT_NE(std::ranges::find(texts, TextLookup::Get("label_achievements")), texts.end())
            << "the view's heading";
        // Closed so that the next language starts as this one did, with no view open.
        Services().CloseAchievements();
        Frames(1);
    }
}

TEST_F(GameControllerTest, ThePauseKeyAndALostWindowFocusPauseOnlyDuringPlay) {
    // On the main menu the key must do nothing. During play the same key pauses, and pressed again
    // it resumes.
    engine.GetInput().QueueAction(engine::InputAction::Pause);
    Frames(1);
    EXPECT_EQ(menus->CurrentMenu(), MenuID::Main);

    Play(0, 0);
    engine.GetInput().QueueAction(engine::InputAction::Pause);
    Frames(1);
    EXPECT_EQ(menus->CurrentMenu(), MenuID::Pause);
    engine.GetInput().QueueAction(engine::InputAction::Pause);
    Frames(1);
    EXPECT_EQ(menus->CurrentMenu(), MenuID::Gameplay);

    // The second press has put the game back into play, so the pause seen next can come only from
    // the lost focus.
    engine.GetApplication().SetFocused(false);
    Frames(1);
    EXPECT_EQ(menus->CurrentMenu(), MenuID::Pause);
    EXPECT_EQ(UpdateManager::timeScale, 0.0F);
}

TEST_F(GameControllerTest, QuittingFromPauseLeavesTheGameFrozenUntilTheNextStart) {
    Play(0, 0);
    EXPECT_EQ(UpdateManager::timeScale, 1.0F);
    game->Pause();
    EXPECT_EQ(UpdateManager::timeScale, 0.0F);
    game->QuitGame();
    // Ten frames give a time scale that creeps back on its own the chance to show.
    Frames(10);
    EXPECT_EQ(menus->CurrentMenu(), MenuID::Main);
    EXPECT_EQ(UpdateManager::timeScale, 0.0F);
    // StartLevel and not Play, because the scale has to be read before the countdown's frames have
    // run: it goes from 0 during the countdown to 1 after it.
    game->StartLevel(0, 1);
    EXPECT_EQ(UpdateManager::timeScale, 0.0F) << "the countdown holds it";
    Frames(kPastCountdown);
    EXPECT_EQ(UpdateManager::timeScale, 1.0F);
}

TEST_F(GameControllerTest, ALevelIsRecordedAsPlayedBeforeItsBoardIsBuilt) {
    const MenuID before = menus->CurrentMenu();
    engine_test::TempFolder noLevels;
    // The root moves to an empty folder after SetUp has built the game, so it is the level's load
    // that finds nothing.
    engine::Resources::SetRoot(noLevels.Path());
    engine::Log::Capture log;
    game->StartLevel(0, 1);
    // No such file: one line, and the menus stay.
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Level resource Levels/level_0_1 was not found"));
    EXPECT_EQ(menus->CurrentMenu(), before);
    // The ids are in the store although the load failed, which shows that they are written before
    // the level is read.
    EXPECT_EQ(GameStats::GetLastLevelPlayed(0), 1);
    EXPECT_EQ(GameStats::LastPackPlayed(), 0);
}

// The failure names the range (the packs hold no such level), not the level file that is
// missing as well; the menus stay where they were.
TEST_F(GameControllerTest, IdsOutsideThePacksAreOutOfRangeAndStillRecordedAsPlayed) {
    // Packs and levels count from 0: {3, 0} is the first id past the three packs, {2, 20} lies
    // past the end of the last pack, and the negative ids lie before the beginning.
    const struct {
        int pack;
        int level;
    } outside[] = {{0, 99}, {0, -1}, {2, 20}, {3, 0}, {-1, 0}};
    for (const auto& ids : outside) {
        SCOPED_TRACE(std::to_string(ids.pack) + " " + std::to_string(ids.level));
        EXPECT_THROW(game->StartLevel(ids.pack, ids.level), std::out_of_range);
        EXPECT_EQ(menus->CurrentMenu(), MenuID::Main);
        // The store reads a value below 0 back as 0.
        if (ids.pack >= 0 && ids.level >= 0) {
            EXPECT_EQ(GameStats::GetLastLevelPlayed(ids.pack), ids.level);
            EXPECT_EQ(GameStats::LastPackPlayed(), ids.pack);
        }
    }
}

TEST_F(GameControllerTest, AWinMovesTheFrontierOnceAndReportsThePacksProgress) {
    Play(0, 0);
    Win();
    EXPECT_EQ(menus->CurrentMenu(), MenuID::End);
    // The frontier is the highest open level's index, so winning level 0 moves it from 0 to 1, and
    // winning level 1 moves it to 2.
    EXPECT_EQ(GameStats::GetLastLevelUnlocked(0), 1);
    Play(0, 1);
    Win();
    EXPECT_EQ(GameStats::GetLastLevelUnlocked(0), 2);
    // Level 1 of 20: 1 / 19 of the way through the easy pack.
    EXPECT_NEAR(Services().Progress(GameServicesIds::achievement_completed_easy_levels),
                100.0 / 19.0, 0.01);

    Play(0, 0);
    Win();
    EXPECT_EQ(GameStats::GetLastLevelUnlocked(0), 2) << "an old level unlocks nothing";
    // Asks only whether a score has been reported, not how high it is.
    EXPECT_TRUE(Services().BestScore(GameServicesIds::leaderboard_most_treasures_collected));
}

TEST_F(GameControllerTest, WinningAPacksLastLevelTwiceUnlocksOnlyTheNextPackAndGreetsOnce) {
    // Puts the frontier on the pack's last level, index 19, so that the win counts as one at the
    // frontier without the nineteen wins before it.
    GameStats::SetLastLevelUnlocked(0, 19);
    for (int win = 0; win < 2; ++win) {
        Play(0, 19);
        Win();
    }
    // Pack 1 opens and the second win does not go on to open pack 2.
    EXPECT_EQ(GameStats::LastPackUnlocked(), 1);
    EXPECT_DOUBLE_EQ(Services().Progress(GameServicesIds::achievement_completed_easy_levels),
                     100.0);

    PopupFactory* popups = PopupFactory::instance();
    ASSERT_NE(popups, nullptr);
    // The way on from the end screen brings up the greeting. One popup showing and none queued
    // behind it makes one in all, though the level was won twice.
    game->ToLastLevelPlayed();
    EXPECT_EQ(menus->CurrentMenu(), MenuID::LevelSelect);
    EXPECT_TRUE(popups->popupActive());
    EXPECT_EQ(popups->QueuedPopupCount(), 0U) << "one greeting, however often the pack was won";
}

// The won panel tells the win's time and whether it beat the level's record, which keeps the
// best of the wins.
TEST_F(GameControllerTest, AWinKeepsTheLevelsBestAndThePanelSaysNewBestOnlyWhenItIsOne) {
    // Looked up before the first win; the same pointer then serves to read the panel after both.
    const EndScreen* end = engine.GetScene().FindObjectOfType<EndScreen>(true);
    ASSERT_NE(end, nullptr);
    const auto shown = [](const engine::Ref<Localization::TranslatedTextDynamic>& line) {
        return line->GetComponent<engine::Text>()->text;
    };
    Play(0, 0);
    Win();
    const std::optional<LevelRecord> first = GameStats::GetLevelRecord(0, 0);
    ASSERT_TRUE(first.has_value());
    // Play returns soon after the countdown, so less than a second of the level's time may be
    // gone. That leaves the second, later win no way to beat this one.
    EXPECT_GT(first->secondsLeft, LevelPacks::All()[0].Levels()[0].Time() - 1.0F);
    EXPECT_EQ(first->stars, 3);
    // With no earlier record the win is a new best, and the line with the old best stays hidden;
    // after the slower win the two change places.
    EXPECT_TRUE(end->m_newBest->ActiveInHierarchy());
    EXPECT_FALSE(end->m_bestTime->GetNode().ActiveSelf());
    EXPECT_EQ(shown(end->m_timeLeft),
              "Time left: " + first->WholeSeconds() + "." + first->Tenths() + " s");

    Play(0, 0);
    // Well inside the level's clock, which the win must still find running.
    Seconds(LevelPacks::All()[0].Levels()[0].Time() * 0.4F);
    // Read just before Win, which signals the end before it runs a frame, so this is the time the
    // win is given. It goes through ShownSeconds so that the expected text is made from the
    // seconds as shown.
    const LevelRecord slower{LevelRecord::ShownSeconds(GameplaySession::SecondsLeft()), 0.0F, 1};
    Win();
    const std::optional<LevelRecord> kept = GameStats::GetLevelRecord(0, 0);
    ASSERT_TRUE(kept.has_value());
    EXPECT_FLOAT_EQ(kept->secondsLeft, first->secondsLeft);
    EXPECT_EQ(kept->stars, 3);
    EXPECT_FALSE(end->m_newBest->ActiveSelf());
    EXPECT_TRUE(end->m_bestTime->GetNode().ActiveInHierarchy());
    // The panel now carries two different times: this win's own, and below it the record that the
    // first win still holds.
    EXPECT_EQ(shown(end->m_timeLeft),
              "Time left: " + slower.WholeSeconds() + "." + slower.Tenths() + " s");
    EXPECT_EQ(shown(end->m_bestTime),
              "Best: " + first->WholeSeconds() + "." + first->Tenths() + " s");
}

// A won level's button shows its stars and best time, the next, open one its stars unlit, and a
// locked one neither; the pack cards count the stars out of three a level.
TEST_F(GameControllerTest, TheMapAndThePackCardsShowTheRecordsOfTheLevelsWon) {
    Play(0, 0);
    Win();
    const std::optional<LevelRecord> record = GameStats::GetLevelRecord(0, 0);
    ASSERT_TRUE(record.has_value());
    game->ToLastLevelPlayed();
    Frames(2);
    // One win at level 0 gives all three kinds of button: 0 is won, 1 is open and not yet won, 2
    // is still locked.
    const LevelSelect* map = game->m_levelSelect.Get();
    ASSERT_NE(map, nullptr);
    ASSERT_GE(map->Buttons().size(), 3U);
    const auto button = [&](std::size_t level) { return map->Buttons()[level].Get(); };
    EXPECT_TRUE(button(0)->m_starRow->GetNode().ActiveInHierarchy());
    ASSERT_TRUE(button(0)->m_bestTime->GetNode().ActiveInHierarchy());
    EXPECT_EQ(button(0)->m_bestTime->GetComponent<engine::Text>()->text,
              record->WholeSeconds() + "." + record->Tenths() + " s");
    EXPECT_TRUE(button(1)->m_starRow->GetNode().ActiveInHierarchy());
    EXPECT_FALSE(button(1)->m_bestTime->GetNode().ActiveSelf());
    EXPECT_FALSE(button(2)->m_starRow->GetNode().ActiveSelf());
    EXPECT_FALSE(button(2)->m_bestTime->GetNode().ActiveSelf());

    // Written straight to the store, with two stars for a level of the second pack, before the
    // pack screen opens. The cards then have three different counts to show: the win's stars, 2
    // and 0.
    GameStats::SetLevelRecord(1, 3, {2.0F, 0.1F, 2});
    game->ToDifficultySelect();
    Frames(1);
    const PackSelect* packs = engine.GetScene().FindObjectOfType<PackSelect>();
    ASSERT_NE(packs, nullptr);
    ASSERT_EQ(packs->m_starTexts.size(), 3U);
    const auto levels = [](std::size_t pack) {
        // Three stars a level, so a pack of 20 levels counts out of 60.
        return std::to_string(3 * LevelPacks::All()[pack].LevelsCount());
    };
    EXPECT_EQ(packs->m_starTexts[0]->text, std::to_string(record->stars) + "/" + levels(0));
    EXPECT_EQ(packs->m_starTexts[1]->text, "2/" + levels(1));
    EXPECT_EQ(packs->m_starTexts[2]->text, "0/" + levels(2));
}

TEST_F(GameControllerTest, ASecondEndSignalInOneAttemptIsIgnored) {
    Play(0, 0);
    engine::Log::Capture log;
    // The catch comes first and settles the attempt. The win after it is turned away with one log
    // line, and it must neither change the outcome nor unlock the next level.
    game->GameOverWolf();
    game->GameOverWon();
    // After a catch the end screen waits for CATCH_PAUSE, so the test runs a little longer than
    // that.
    Seconds(GameController::CATCH_PAUSE + 0.05F);
    EXPECT_EQ(menus->CurrentMenu(), MenuID::End);
    EXPECT_EQ(log.Count("Game is already over."), 1);
    EXPECT_EQ(GameStats::GetLastLevelUnlocked(0), 0) << "the catch came first: no win";
}

TEST_F(GameControllerTest, ContinuingAfterATimeOutSpendsGoldCarrotsForSeconds) {
    GameStats::SetCarrotsGold(3);
    Play(0, 0);
    game->GameOverTime();
    Frames(2);
    engine::Log::Capture log;
    // Asks for 5 with 3 in hand: the call is refused whole, the balance stays at 3 and the game
    // stays over.
    game->ContinueAfterTime(5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "You have less carrots than the amount you want to use to continue"));
    EXPECT_EQ(GameStats::CarrotsGold(), 3) << "a balance never goes below zero";
    EXPECT_TRUE(game->IsGameOver());

    const float before = GameplaySession::SecondsLeft();
    // Each gold carrot buys three seconds: 2 carrots add 6 seconds and leave 3 - 2 = 1. The
    // attempt then goes on where it ended, back in the gameplay menu.
    game->ContinueAfterTime(2);
    EXPECT_EQ(GameStats::CarrotsGold(), 1);
    EXPECT_FLOAT_EQ(GameplaySession::SecondsLeft(), before + 6.0F);
    EXPECT_FALSE(game->IsGameOver());
    EXPECT_EQ(menus->CurrentMenu(), MenuID::Gameplay);
}

}  // namespace
