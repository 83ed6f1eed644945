/*
 * Checks when the privacy question appears over the shipped game, how it reads, how it is answered
 * and what the answer stores. Most tests first put an answer, a language or a screen size in
 * place, then build the scene and look at the panel's current layout through PopUp. Answers are
 * given either by raising a button's click directly or by queueing key actions and running frames.
 * The preference store is the shared state: the panel's two keys tell whether the question was
 * answered and what was chosen. Further tests cover reopening the panel and a level that has to
 * wait for the answer.
 */
#include "scene/ConsentSetup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/AssetLibrary.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/InputAction.h"
#include "engine/Node.h"
#include "engine/PreferenceStore.h"
#include "engine/SceneInstance.h"
#include "engine/SimulatedAds.h"
#include "engine/SystemLanguage.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/Vector2Int.h"
#include "flow/MenuController.h"
#include "scene/GameLanguages.h"
#include "scene/GameScene.h"
#include "services/GDPR/GDPRConsentPanel.h"
#include "services/LanguageFile.h"
#include "services/LanguageManager.h"
#include "services/LanguagePair.h"
#include "session/GameplaySession.h"
#include "support/ReadFile.h"
#include "support/ShippedGame.h"

namespace {

using GDPR::GDPRConsentPanel;

// Climbs to the root of the node's tree and compares only the root's name, so a button at any
// depth of the panel counts. A null node gives false.
bool UnderConsent(const engine::Node* node) {
    for (; node != nullptr; node = node->Parent()) {
        if (node->Parent() == nullptr) {
            return node->Name() == "Consent";
        }
    }
    return false;
}

// The shipped game on a fresh, empty store. Built by hand, not by BuildGame, which answers the
// privacy question these tests are about.
class ConsentSetupTest : public testing_support::ShippedGame {
  protected:
    // Whatever the start depends on, such as stored preferences, device language or screen size,
    // has to be set before this call, since the scene is built here.
    void StartGame(int frames = 10) {
        GameScene::Build(engine.GetScene());
        Frames(frames);
    }
    engine::PreferenceStore& Store() { return engine.GetPreferences(); }
};

TEST_F(ConsentSetupTest, TheFirstStartAsksOverTheMainMenuUntilAnAnswerIsStored) {
    StartGame();
    GDPRConsentPanel* panel = GDPRConsentPanel::Instance();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->PopUp(), nullptr);
    EXPECT_EQ(panel->PopUp()->Name(), "Landscape");
    EXPECT_TRUE(panel->PopUp()->ActiveInHierarchy());

    // The main menu's play button lies under the question: a press there goes to the panel,
    // and the keyboard's focus stays on the panel's answers.
    engine::Scene& scene = engine.GetScene();
    // Only the front hit is checked, as that is the one a press goes to; buttons of the menu may
    // still lie further back in the list.
    const std::vector<engine::Graphic*> hits = engine::EventSystem::RaycastAll(scene, {800, 545});
    ASSERT_FALSE(hits.empty());
    EXPECT_TRUE(UnderConsent(&hits.front()->GetNode()));
    const std::vector<engine::Button*> focus = engine::EventSystem::FocusCandidates(scene);
    // An empty list would let the loop below pass without checking a single button.
    ASSERT_FALSE(focus.empty());
    for (const engine::Button* button : focus) {
        EXPECT_TRUE(UnderConsent(&button->GetNode())) << button->GetNode().Name();
    }
    // Showing the question must not count as answering it, so the key is still missing at this
    // point.
    EXPECT_FALSE(Store().HasKey(GDPRConsentPanel::prefFirstTimeKey));

    // The back key neither quits past the question nor closes it.
    engine.GetInput().QueueBackKey();
    // A queued key takes effect only when a frame runs.
    engine.Tick(1.0F / 60.0F);
    EXPECT_FALSE(engine.GetApplication().QuitRequested());
    EXPECT_TRUE(panel->PopUp()->ActiveInHierarchy());

    engine::Node* answer = panel->PopUp()->FindChild("Panel")->FindChild("Personalised");
    ASSERT_NE(answer, nullptr);
    answer->GetComponent<engine::Button>()->onClick.Raise();
    // The fallback of 1 differs from the expected 0, so a key that was never written fails the
    // check instead of passing by default.
    EXPECT_EQ(Store().GetInt(GDPRConsentPanel::prefFirstTimeKey, 1), 0);
    EXPECT_EQ(Store().GetInt(GDPRConsentPanel::prefStorageKey), 1);
    EXPECT_FALSE(panel->PopUp()->ActiveInHierarchy());
    // With the panel closed, none of its buttons may still take the keyboard's focus.
    for (const engine::Button* button : engine::EventSystem::FocusCandidates(scene)) {
        EXPECT_FALSE(UnderConsent(&button->GetNode())) << button->GetNode().Name();
    }
}

// The first start's question reads in the device's language, wherever the game speaks it, and
// in the language the player chose for the game on the settings screen.
struct ConsentLanguage {
    engine::SystemLanguage language;
    // False sets the device itself to the language. True leaves the device on English and stores
    // the language under the settings key, so the stored choice has to win over the device.
    bool chosenInSettings;
};

// GoogleTest finds this overload by argument lookup and uses it to print the parameter of a case,
// in place of the raw bytes of the struct.
void PrintTo(const ConsentLanguage& c, std::ostream* os) {
    *os << Localization::LanguagePair::LanguageName(c.language)
        << (c.chosenInSettings ? " chosen" : " device");
}

// Gives two cases for each game language, one by device and one by stored choice, so ten languages
// would make twenty cases.
std::vector<ConsentLanguage> ConsentLanguages() {
    std::vector<ConsentLanguage> cases;
    for (const engine::SystemLanguage language : GameLanguages::kAll) {
        cases.push_back({language, false});
        cases.push_back({language, true});
    }
    return cases;
}

class ConsentLanguageTest : public ConsentSetupTest,
                            public testing::WithParamInterface<ConsentLanguage> {};

TEST_P(ConsentLanguageTest, TheQuestionReadsInTheGamesLanguage) {
    const auto [language, chosenInSettings] = GetParam();
    // The tag is part of the file name, so the expected title comes from the same language's file
    // in the data folder and no translation is written into the test.
    const std::string tag = Localization::LanguagePair::GetTag(language);
    const std::filesystem::path file =
        std::filesystem::path(MEADOWDASH_SOURCE_DIR) / "data" / "GDPR" / ("values" + tag + ".txt");
    const std::string expected =
        Localization::LanguageFile::Parse(testing_support::ReadFile(file))["gdpr_title"];
    // Without a title to compare with, an empty text on the panel would pass the last check.
    ASSERT_FALSE(expected.empty()) << file;
    engine.GetApplication().SetSystemLanguage(chosenInSettings ? engine::SystemLanguage::English
                                                               : language);
    // The store holds the language's name, not its tag or number, and must be filled before the
    // scene starts.
    if (chosenInSettings) {
        Store().SetString(Localization::LanguageManager::LANGUAGE_KEY,
                          Localization::LanguagePair::LanguageName(language));
    }
    StartGame(2);
    const engine::Node* title =
        GDPRConsentPanel::Instance()->PopUp()->FindChild("Panel")->FindChild("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<engine::Text>()->text, expected);
}

INSTANTIATE_TEST_SUITE_P(EveryGameLanguage, ConsentLanguageTest,
                         testing::ValuesIn(ConsentLanguages()));

TEST_F(ConsentSetupTest, ASquareScreenGetsThePortraitLayout) {
    // Equal width and height is the border case between the two layouts, and it has to fall to
    // Portrait.
    engine.GetApplication().SetScreenSize(900, 900);
    StartGame(2);
    ASSERT_NE(GDPRConsentPanel::Instance()->PopUp(), nullptr);
    EXPECT_EQ(GDPRConsentPanel::Instance()->PopUp()->Name(), "Portrait");
    EXPECT_TRUE(GDPRConsentPanel::Instance()->PopUp()->ActiveInHierarchy());
}

TEST_F(ConsentSetupTest, AReturningPlayerIsNotAskedAndTheFirstAdvertsCarryTheStoredChoice) {
    // Zero under this key marks the question as already answered, the same value the first-start
    // test reads back after a press.
    Store().SetInt(GDPRConsentPanel::prefFirstTimeKey, 0);
    Store().SetInt(GDPRConsentPanel::prefStorageKey, 1);
    StartGame(2);
    ASSERT_NE(GDPRConsentPanel::Instance(), nullptr);
    // PopUp still returns the layout while it is hidden, so hidden is tested by its active state
    // and not by a null pointer.
    EXPECT_FALSE(GDPRConsentPanel::Instance()->PopUp()->ActiveInHierarchy());
    const auto* ads = engine::SceneInstance<engine::SimulatedAds>::Find();
    ASSERT_NE(ads, nullptr);
    // At least one request must have been made, or the loop below would check nothing.
    ASSERT_FALSE(ads->Requests().empty());
    for (const auto& received : ads->Requests()) {
        EXPECT_EQ(received.request.Extra("npa"), "1");
    }
}

TEST_F(ConsentSetupTest, AButtonBoundToReopenShowsTheQuestionAgain) {
    Store().SetInt(GDPRConsentPanel::prefFirstTimeKey, 0);
    StartGame(2);
    engine::Scene& scene = engine.GetScene();
    engine::Button* reopen = nullptr;
    // The builder function runs inside Instantiate and fills reopen through the captured
    // reference, which is why the pointer can be used right after the call.
    scene.Instantiate(engine::Template("Settings", [&reopen](engine::Node& root) {
        reopen = &root.AddComponent<engine::Button>();
        ConsentSetup::BindReopen(*reopen);
    }));
    // The panel must be hidden first, or seeing it after the press would prove nothing.
    ASSERT_FALSE(GDPRConsentPanel::Instance()->PopUp()->ActiveInHierarchy());
    reopen->onClick.Raise();
    EXPECT_TRUE(GDPRConsentPanel::Instance()->PopUp()->ActiveInHierarchy());
}

}  // namespace

namespace {

// Returns "none" both when there is no event system and when no button has the focus, so a failed
// comparison still prints something readable.
std::string FocusedName() {
    const auto* events = engine::SceneInstance<engine::EventSystem>::Find();
    const engine::Button* focused = events != nullptr ? events->FocusedButton() : nullptr;
    return focused != nullptr ? focused->GetNode().Name() : "none";
}

TEST_F(ConsentSetupTest, TheFirstStartShowsTheFocusAtOnceSoTheFirstEnterAnswers) {
    StartGame(2);
    const auto* events = engine::SceneInstance<engine::EventSystem>::Find();
    ASSERT_NE(events, nullptr);
    EXPECT_TRUE(events->FocusVisible()) << "before any key";
    EXPECT_EQ(FocusedName(), "Non-personalised") << "a first Enter must not give consent";
    engine.GetInput().QueueAction(engine::InputAction::NavigateUp);
    Frames(1);
    EXPECT_EQ(FocusedName(), "Privacy policy");
    engine.GetInput().QueueAction(engine::InputAction::NavigateDown);
    Frames(1);
    EXPECT_EQ(FocusedName(), "Non-personalised") << "down leads back where up came from";
    engine.GetInput().QueueAction(engine::InputAction::Submit);
    Frames(1);
    // Both keys are expected to be 0 and both fall back to 1, so an Enter that stored nothing
    // fails here.
    EXPECT_EQ(Store().GetInt(GDPRConsentPanel::prefFirstTimeKey, 1), 0);
    EXPECT_EQ(Store().GetInt(GDPRConsentPanel::prefStorageKey, 1), 0);
}

TEST_F(ConsentSetupTest, ReopenedItShowsTheCurrentChoiceAndTheBackKeyClosesItUnchanged) {
    Store().SetInt(GDPRConsentPanel::prefFirstTimeKey, 0);
    Store().SetInt(GDPRConsentPanel::prefStorageKey, 0);
    StartGame(2);
    GDPRConsentPanel* panel = GDPRConsentPanel::Instance();
    engine::Node* layout = panel->PopUp();
    engine::Node* current = layout->FindChild("Panel/Current choice");
    ASSERT_NE(current, nullptr);
    panel->OpenPopUp();
    // This press must not move the focus away from the stored choice, although on the first start
    // the same key leads from this button to "Privacy policy".
    engine.GetInput().QueueAction(engine::InputAction::NavigateUp);
    Frames(2);
    EXPECT_TRUE(current->ActiveInHierarchy()) << "the line that explains the highlight";
    EXPECT_EQ(FocusedName(), "Non-personalised") << "the focus starts on the choice";
    const auto face = [layout](const char* name) {
        return layout->FindChild(std::string("Panel/") + name)
            ->GetComponent<engine::Image>()
            ->sprite;
    };
    // The stored value is 0, so "Non-personalised" wears the primary face and the other answer the
    // secondary one.
    EXPECT_EQ(face("Non-personalised"), engine::AssetLibrary::GetSprite("button_primary"));
    EXPECT_EQ(face("Personalised"), engine::AssetLibrary::GetSprite("button_secondary"));

    engine.GetInput().QueueBackKey();
    Frames(1);
    EXPECT_FALSE(layout->ActiveInHierarchy());
    // Closing with the back key is not an answer: the 0 stored before the start has to be there
    // still.
    EXPECT_EQ(Store().GetInt(GDPRConsentPanel::prefStorageKey, 1), 0);
    EXPECT_FALSE(engine.GetApplication().QuitRequested()) << "the main menu kept its back key";
}

TEST_F(ConsentSetupTest, ALevelAskedForAtLaunchStartsOnlyAfterTheAnswer) {
    GameScene::Build(engine.GetScene(), engine::Vector2Int(0, 0));
    // Long enough for a countdown to have run out, so a level started behind the question would
    // show up in the menu check.
    Frames(kPastCountdown);
    const auto* menus = engine::SceneInstance<MenuController>::Find();
    ASSERT_NE(menus, nullptr);
    EXPECT_EQ(menus->CurrentMenu(), MenuController::MenuID::Main) << "no level behind the question";
    GDPRConsentPanel::Instance()
        ->PopUp()
        ->FindChild("Panel/Personalised")
        ->GetComponent<engine::Button>()
        ->onClick.Raise();
    Frames(2);
    EXPECT_EQ(menus->CurrentMenu(), MenuController::MenuID::Gameplay);
    // Read while the countdown still runs, to compare with the clock after it.
    const float limit = GameplaySession::SecondsLeft();
    EXPECT_GT(limit, 0.0F);
    Frames(kPastCountdown);
    EXPECT_LT(GameplaySession::SecondsLeft(), limit) << "the clock runs once the countdown is over";
}

}  // namespace
