/*
 * Works the settings screen by clicking its buttons and checks what changes at once, what the next
 * run finds and what a reset leaves. The fixture keeps the preferences in a file within a
 * temporary folder, and Start() ends the running engine and builds the game again on that file,
 * which is how a test crosses from one run to the next. Engine, controllers and buttons are
 * replaced by Start(), so references taken before it must not be used after it. The helpers find
 * screens by menu id and buttons by their path in the node tree.
 */
#include "flow/SettingsController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "actors/AudioToggle.h"
#include "common/AudioController.h"
#include "common/UpdateManager.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/KeyBindings.h"
#include "engine/LocalGameServices.h"
#include "engine/Node.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/SceneInstance.h"
#include "engine/TempFolder.h"
#include "engine/Text.h"
#include "flow/GameController.h"
#include "flow/MenuController.h"
#include "scene/GameScene.h"
#include "screens/DisplayStat.h"
#include "services/DailyRecords.h"
#include "services/GDPR/GDPRConsentPanel.h"
#include "services/GameServicesIds.h"
#include "services/GameStats.h"
#include "services/LanguageManager.h"
#include "services/Popup.h"
#include "services/PopupFactory.h"
#include "services/PopupMessagePositiveAction.h"

namespace {

using Action = engine::KeyBindings::Action;
using MenuID = MenuController::MenuID;

// The shipped game on a store kept in a file, so that a test can end the run and start another
// on what it left, with an English device.
class SettingsControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The root is shared by the whole process, so the former one is kept for TearDown to put
        // back.
        m_previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(std::filesystem::path(MEADOWDASH_SOURCE_DIR) / "data");
        Start();
    }
    void TearDown() override {
        // The engine goes first, while the root it was built with is still set. UpdateManager's
        // clock is static and outlives the engine, so it is reset for whichever test comes next.
        engine.reset();
        engine::Resources::SetRoot(m_previousRoot);
        UpdateManager::ResetClock();
    }

    void Start() {
        // Without this the old engine would live until the assignment below, after the new one has
        // been made. Ending it first lets go of its store before another is opened on the same
        // file.
        engine.reset();
        UpdateManager::ResetClock();
        engine = std::make_unique<engine::Engine>();
        engine->UsePreferenceStore(std::make_unique<engine::PreferenceStore>(m_folder / "p.db"));
        // A returning player: the first start's privacy question would stand over the menus.
        engine->GetPreferences().SetInt(GDPR::GDPRConsentPanel::prefFirstTimeKey, 0);
        engine->GetApplication().SetSystemLanguage(engine::SystemLanguage::English);
        // The store and the device's language are in place before the scene is built, so that the
        // game starts up on them as a real run would.
        GameScene::Build(engine->GetScene(), {});
        Frames(2);
        // The former pointers went with the former engine, so both are looked up again in each
        // run.
        game = engine->GetScene().FindObjectOfType<GameController>();
        ASSERT_NE(game, nullptr);
        menus = game->m_menuController.Get();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine->Tick(1.0F / 60.0F);
        }
    }
    // Needs the main menu to be showing. The check is an EXPECT because ASSERT returns without a
    // value and cannot stand in a function that has to return one.
    SettingsController& OpenSettings() {
        ScreenButton(MenuID::Main, "Settings").Click();
        Frames(1);
        EXPECT_EQ(menus->CurrentMenu(), MenuID::Settings);
        return *engine->GetScene().FindObjectOfType<SettingsController>();
    }
    // The menus are held in the order of MenuID, so the id serves as the index; at() throws should
    // it lie outside the list.
    engine::Node& Screen(MenuID id) const {
        return *menus->m_menus.at(static_cast<std::size_t>(id)).Get();
    }
    engine::Button& ScreenButton(MenuID id, const std::string& path) const {
        // The settings screen keeps most of its rows in a content rect of their own, the main
        // menu its buttons in a list.
        engine::Node& screen = Screen(id);
        // Tries the holders in turn and then the path on the screen itself. "General/Sound" on the
        // settings screen is found as "Body/Content/General/Sound". The last lookup is not
        // checked, so the path has to exist in one of the three places.
        for (const char* holder : {"Body/Content/", "Menu/"}) {
            if (engine::Node* node = screen.FindChild(holder + path)) {
                return *node->GetComponent<engine::Button>();
            }
        }
        return *screen.FindChild(path)->GetComponent<engine::Button>();
    }
    static std::string LabelOf(const engine::Button& button) {
        return button.GetNode().FindChild("Label")->GetComponent<engine::Text>()->text;
    }
    std::string TitleOf(MenuID id) const {
        return Screen(id).FindChild("Title")->GetComponent<engine::Text>()->text;
    }

    // Lasts through each Start() of a test and so carries the store from run to run. Declared
    // before the engine, it is also destroyed after it.
    engine_test::TempFolder m_folder;
    std::unique_ptr<engine::Engine> engine;
    GameController* game = nullptr;
    MenuController* menus = nullptr;

  private:
    std::filesystem::path m_previousRoot;
};

TEST_F(SettingsControllerTest, TheGearOpensTheScreenAndTheBackKeyReturnsToTheMainMenu) {
    OpenSettings();
    EXPECT_TRUE(Screen(MenuID::Settings).ActiveSelf());
    // The back key and, further down, the screen's own Back button must both lead to the main
    // menu, and the key must not go on to ask for a quit there.
    engine->GetInput().QueueBackKey();
    Frames(1);
    EXPECT_EQ(menus->CurrentMenu(), MenuID::Main);
    EXPECT_FALSE(engine->GetApplication().QuitRequested());
    ScreenButton(MenuID::Main, "Settings").Click();
    Frames(1);
    ScreenButton(MenuID::Settings, "Back").Click();
    Frames(1);
    EXPECT_EQ(menus->CurrentMenu(), MenuID::Main);
}

TEST_F(SettingsControllerTest, ALanguageShowsAtOnceOnScreenOnHiddenScreensWhenShownAndNextRun) {
    SettingsController& settings = OpenSettings();
    ASSERT_EQ(TitleOf(MenuID::Settings), "Settings");
    ScreenButton(MenuID::Settings, "General/Language 1").Click();  // Deutsch
    // Read straight after the click with no frame in between, so the visible screen has to change
    // its texts within the click itself.
    EXPECT_EQ(TitleOf(MenuID::Settings), "Einstellungen") << "no frame needed";
    EXPECT_EQ(LabelOf(ScreenButton(MenuID::Settings, "Keys/settings_restore_keys")), "Standard");
    EXPECT_EQ(LabelOf(ScreenButton(MenuID::Main, "Play")), "Play") << "hidden until shown";
    EXPECT_EQ(LabelOf(ScreenButton(MenuID::Pause, "Panel/Resume")), "Resume");

    settings.ChooseLanguage(engine::SystemLanguage::Japanese);
    EXPECT_EQ(Localization::LanguageManager::Instance()->Language(), engine::SystemLanguage::German)
        << "a language the game lacks changes nothing";

    // Going back shows the main menu again, and by then its label has to have caught up with the
    // language.
    menus->Back();
    Frames(1);
    EXPECT_EQ(LabelOf(ScreenButton(MenuID::Main, "Play")), "Spielen");

    Start();
    EXPECT_EQ(Localization::LanguageManager::Instance()->Language(),
              engine::SystemLanguage::German);
    EXPECT_EQ(LabelOf(ScreenButton(MenuID::Main, "Play")), "Spielen");
}

TEST_F(SettingsControllerTest, ASavedLanguageTheGameLacksLeavesTheDevicesOne) {
    // Written to the store as a former run might have left it. The next run finds a language it
    // cannot show and falls back on the device's, English here.
    engine->GetPreferences().SetString(Localization::LanguageManager::LANGUAGE_KEY, "Japanese");
    Start();
    EXPECT_EQ(Localization::LanguageManager::Instance()->Language(),
              engine::SystemLanguage::English);
    EXPECT_EQ(LabelOf(ScreenButton(MenuID::Main, "Play")), "Play");
}

TEST_F(SettingsControllerTest, TheVolumeStepsIsRememberedAndWaitsWhileSoundIsOff) {
    SettingsController& settings = OpenSettings();
    // Walks the tree at each call and starts from the current menus, so it still works after
    // Start() has replaced the game.
    const auto shown = [this] {
        return Screen(MenuID::Settings)
            .FindChild("Body/Content/General")
            ->FindChild("Volume")
            ->GetComponent<engine::Text>()
            ->text;
    };
    EXPECT_EQ(shown(), "100%");
    // 0.34 lies between two steps. One step down gives 0.2, as it would from 0.3, and not 0.24, so
    // the steps stay on whole tenths.
    settings.SetVolume(0.34F);
    settings.VolumeDown();
    EXPECT_EQ(shown(), "20%");
    EXPECT_NEAR(AudioController::Volume(), 0.2F, 1e-4F);

    ScreenButton(MenuID::Settings, "General/Sound").Click();
    Frames(1);
    ASSERT_FALSE(AudioToggle::IsOn());
    // While sound is off the step changes only the remembered volume, from 0.2 to 0.3. What is
    // heard stays at 0 until the sound is switched on again.
    settings.VolumeUp();
    EXPECT_EQ(AudioController::Volume(), 0.0F) << "sound stays off";
    ScreenButton(MenuID::Settings, "General/Sound").Click();
    EXPECT_NEAR(AudioController::Volume(), 0.3F, 1e-4F);

    Start();
    EXPECT_NEAR(AudioController::Volume(), 0.3F, 1e-4F);
    // The comma runs OpenSettings() first, so the text is read from the screen once it is open in
    // the new run.
    EXPECT_EQ((OpenSettings(), shown()), "30%");
}

TEST_F(SettingsControllerTest, TheFullscreenButtonSwitchesTheApplicationAndShowsItsState) {
    OpenSettings();
    engine::Button& fullscreen = ScreenButton(MenuID::Settings, "General/Fullscreen");
    EXPECT_EQ(LabelOf(fullscreen), "Off");
    // Each click is checked twice, on the application and on the label, so that neither can change
    // without the other.
    fullscreen.Click();
    EXPECT_TRUE(engine->GetApplication().IsFullscreen());
    EXPECT_EQ(LabelOf(fullscreen), "On");
    fullscreen.Click();
    EXPECT_FALSE(engine->GetApplication().IsFullscreen());
    EXPECT_EQ(LabelOf(fullscreen), "Off");
}

TEST_F(SettingsControllerTest, ARowTakesTheNextKeySwappingTheOneInUseAndDefaultsComeBack) {
    OpenSettings();
    engine::KeyBindings& bindings = engine->GetKeyBindings();
    engine::Button& pause = ScreenButton(MenuID::Settings, "Keys/Key settings_key_pause");
    engine::Button& up = ScreenButton(MenuID::Settings, "Keys/Key settings_key_up");
    EXPECT_EQ(LabelOf(pause), "P");
    pause.Click();
    EXPECT_EQ(bindings.Capturing(), Action::Pause);
    EXPECT_EQ(LabelOf(pause), "Press a key");
    // "w" was the key for up, so the two actions swap: pause takes "w" and up is left with "p".
    // Neither action ends up without a key, and no key serves both.
    EXPECT_TRUE(bindings.OfferKey("w"));
    EXPECT_EQ(LabelOf(pause), "W");
    EXPECT_EQ(LabelOf(up), "P");

    up.Click();
    // Leaves through the menu and not with the back key, which would only cancel the capture and
    // stay on the screen.
    menus->Back();
    Frames(1);
    EXPECT_FALSE(bindings.Capturing()) << "leaving the screen ends the capture";

    Start();
    EXPECT_EQ(engine->GetKeyBindings().KeyFor(Action::Pause), "w");
    OpenSettings();
    ScreenButton(MenuID::Settings, "Keys/settings_restore_keys").Click();
    EXPECT_EQ(LabelOf(ScreenButton(MenuID::Settings, "Keys/Key settings_key_pause")), "P");
    // One more run shows that the restored default was saved and that the "w" from before does not
    // return.
    Start();
    EXPECT_EQ(engine->GetKeyBindings().KeyFor(Action::Pause), "p");
}

TEST_F(SettingsControllerTest, AConfirmedResetLeavesNoProgressAndKeepsTheSettings) {
    GameStats::SetCarrotsGold(12);
    GameStats::SetCarrotsTotal(40);
    GameStats::SetMeatTotal(3);
    GameStats::SetTreasuresTotal(25);
    GameStats::SetLastPackUnlocked(2);
    GameStats::SetLastPackPlayed(1);
    for (int pack = 0; pack < 3; ++pack) {
        // Each pack has a frontier and a last played level of its own, so a reset that cleared
        // only one pack would be caught.
        GameStats::SetLastLevelUnlocked(pack, 5);
        GameStats::SetLastLevelPlayed(pack, 4);
    }
    // Records of every pack, and of a level the packs no longer hold.
    for (const auto& [pack, level] : {std::pair{0, 0}, std::pair{2, 11}, std::pair{1, 40}}) {
        GameStats::SetLevelRecord(pack, level, {6.5F, 0.4F, 2});
    }
    DailyRecords::RecordWin(20000, 5.0F, 2);
    // The scene gives the services by their general type; reading scores and progress back takes
    // the local one.
    auto* services = dynamic_cast<engine::LocalGameServices*>(
        engine::SceneInstance<engine::GameServices>::Find());
    ASSERT_NE(services, nullptr);
    services->ReportScore(GameServicesIds::leaderboard_most_treasures_collected, 18, nullptr);
    services->ReportProgress(GameServicesIds::achievement_completed_easy_levels, 38.0, nullptr);
    SettingsController& settings = OpenSettings();
    // The language, the volume and the key are all moved off their defaults, so that a reset that
    // wiped them as well would show.
    settings.ChooseLanguage(engine::SystemLanguage::Russian);
    settings.SetVolume(0.5F);
    engine->GetKeyBindings().Bind(Action::DropMeat, "k");

    ScreenButton(MenuID::Settings, "General/settings_reset").Click();
    Frames(2);
    Popup* popup = PopupFactory::instance()->currentPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(GameStats::CarrotsGold(), 12) << "nothing before the answer";
    EXPECT_TRUE(GameStats::GetLevelRecord(2, 11).has_value()) << "nothing before the answer";
    // The question must be a popup with a button to agree, and the reset waits for that button.
    auto* confirm = dynamic_cast<PopupMessagePositiveAction*>(popup);
    ASSERT_NE(confirm, nullptr);
    confirm->positiveActionButton->Click();
    Frames(2);

    // Used in this run and again in the next, so it captures nothing and looks the services up
    // itself; the pointer above dies with the first engine.
    const auto expectNoProgress = [] {
        const auto* local = dynamic_cast<engine::LocalGameServices*>(
            engine::SceneInstance<engine::GameServices>::Find());
        ASSERT_NE(local, nullptr);
        EXPECT_FALSE(local->BestScore(GameServicesIds::leaderboard_most_treasures_collected));
        for (const auto& achievement : GameServicesIds::DefaultConfiguration().achievements) {
            EXPECT_EQ(local->Progress(achievement.id), 0.0) << achievement.id;
        }
        EXPECT_EQ(GameStats::CarrotsGold(), 0);
        EXPECT_EQ(GameStats::CarrotsTotal(), 0);
        EXPECT_EQ(GameStats::MeatTotal(), 0);
        EXPECT_EQ(GameStats::TreasuresTotal(), 0);
        EXPECT_EQ(GameStats::LastPackUnlocked(), 0);
        EXPECT_EQ(GameStats::LastPackPlayed(), 0);
        for (int pack = 0; pack < 3; ++pack) {
            EXPECT_EQ(GameStats::GetLastLevelUnlocked(pack), 0) << pack;
            EXPECT_EQ(GameStats::GetLastLevelPlayed(pack), 0) << pack;
        }
        for (const auto& [pack, level] : {std::pair{0, 0}, std::pair{2, 11}, std::pair{1, 40}}) {
            EXPECT_FALSE(GameStats::GetLevelRecord(pack, level).has_value())
                << pack << " " << level;
        }
        EXPECT_FALSE(DailyRecords::BestOf(20000));
        EXPECT_EQ(DailyRecords::SavedStreak().days, 0);
    };
    expectNoProgress();
    // The counter has to show the reset in the run that made it, without a new start to refresh
    // it.
    const auto* counter = Screen(MenuID::Main).GetComponentInChildren<DisplayStat>(true);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetComponent<engine::Text>()->text, "0") << "the main menu's counter";

    // The same checks on a new run tell whether the reset reached the file and not just the values
    // in memory.
    Start();
    expectNoProgress();
    EXPECT_EQ(Localization::LanguageManager::Instance()->Language(),
              engine::SystemLanguage::Russian);
    EXPECT_NEAR(AudioController::Volume(), 0.5F, 1e-4F);
    EXPECT_EQ(engine->GetKeyBindings().KeyFor(Action::DropMeat), "k");
    // No file with "broken" in its name may lie beside the store after these runs.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path())) {
        EXPECT_TRUE(entry.path().filename().string().find("broken") == std::string::npos)
            << entry.path();
    }
}

TEST_F(SettingsControllerTest, ThePrivacyChoicesButtonAsksTheConsentQuestionAgain) {
    OpenSettings();
    // Start() marks the first start as done, so the question that shows here comes from the
    // button.
    GDPR::GDPRConsentPanel* consent = GDPR::GDPRConsentPanel::Instance();
    ASSERT_NE(consent, nullptr);
    ScreenButton(MenuID::Settings, "settings_consent").Click();
    Frames(1);
    ASSERT_NE(consent->PopUp(), nullptr);
    EXPECT_TRUE(consent->PopUp()->ActiveInHierarchy());
}

}  // namespace
