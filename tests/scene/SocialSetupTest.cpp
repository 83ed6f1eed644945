/*
 * Checks the rating panel, sharing, feedback mail and failed links in the built game. The fixture
 * swaps the URL opener's launcher for one that records its arguments, then starts the first level,
 * so a test can compare the exact command that would have run. Tests raise the win event, queue
 * input or call SocialSetup directly, let frames pass, and read the result from the panel, the
 * current popup, the preferences or the recorded launches.
 */
#include "scene/SocialSetup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "actors/PlayerController.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/InputAction.h"
#include "engine/Node.h"
#include "engine/RecordingShareBridge.h"
#include "engine/Text.h"
#include "engine/UrlOpener.h"
#include "flow/GameController.h"
#include "flow/MenuController.h"
#include "services/GDPR/GDPRConsentPanel.h"
#include "services/Popup.h"
#include "services/PopupFactory.h"
#include "services/ShareSystem.h"
#include "services/SocialSystem.h"
#include "session/GameplaySession.h"
#include "support/ShippedGame.h"

namespace {

using QuillmoorSocial::SocialSystem;

// The shipped game on its first level, with a URL opener that only records what it would start.
class SocialSetupTest : public testing_support::ShippedGame {
  protected:
    void SetUp() override {
        ShippedGame::SetUp();
        // Installed before the game is built, so a link opened during the build would be recorded
        // too. Returning true reports that the launch succeeded.
        engine.GetApplication().GetUrlOpener().SetLauncher(
            [this](const std::vector<std::string>& argv) {
                launched.push_back(argv);
                return true;
            });
        BuildGame(engine::Vector2Int(0, 0), kPastCountdown);
        session = engine.GetScene().FindObjectOfType<GameplaySession>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use session
        // and the social system without testing them again.
        ASSERT_NE(session, nullptr);
        ASSERT_NE(SocialSystem::Instance(), nullptr);
    }

    // Raises the event itself instead of playing the level to its end, then waits 0.3 seconds
    // beyond the offer's delay.
    void WinAndWait() {
        session->OnGameWon.Raise();
        Seconds(SocialSetup::OFFER_DELAY + 0.3F);
    }

    // An unset panel counts as not shown, and so does one whose parent is inactive.
    static bool PanelShown() {
        const engine::Node* panel = SocialSystem::Instance()->rateCanvasAndroid.Get();
        return panel != nullptr && panel->ActiveInHierarchy();
    }

    void Press(engine::InputAction action) {
        engine.GetInput().QueueAction(action);
        Frames(2);
    }

    GameplaySession* session = nullptr;
    // One entry per launch, each the full argument list: the program first, then the link.
    std::vector<std::vector<std::string>> launched;
};

TEST_F(SocialSetupTest, AWinOffersThePanelWhoseFocusedAnswerOpensTheStoreAndItIsNotOfferedAgain) {
    EXPECT_FALSE(PanelShown());
    WinAndWait();
    ASSERT_TRUE(PanelShown());
    EXPECT_TRUE(SocialSystem::Instance()->RateInProgress());

    // The first Enter shows the focus on "rate now", the second presses it.
    Press(engine::InputAction::Submit);
    Press(engine::InputAction::Submit);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(engine.GetPreferences().GetInt(SocialSystem::RATED_KEY), 1);
    ASSERT_EQ(launched.size(), 1U);
    EXPECT_EQ(launched[0][1], SocialSystem::Instance()->GetShareLink());

    auto* menus = engine.GetScene().FindObjectOfType<MenuController>();
    // The second win needs a running level, hence the restart and the wait for the countdown.
    engine.GetScene().FindObjectOfType<GameController>()->Restart();
    Frames(kPastCountdown);
    ASSERT_EQ(menus->CurrentMenu(), MenuController::MenuID::Gameplay);
    WinAndWait();
    // Reaching the end screen proves that the second win was taken, so the absent panel means that
    // the offer was withheld.
    EXPECT_EQ(menus->CurrentMenu(), MenuController::MenuID::End);
    EXPECT_FALSE(PanelShown());
}

TEST_F(SocialSetupTest, ALossOffersNothingAndTheBackKeyPutsAnOpenedPanelAwayAndNothingElse) {
    engine.GetScene().FindWithTag("Player")->GetComponent<PlayerController>()->Caught();
    Seconds(1.0F);
    // A win signalled after the catch is not a won level.
    WinAndWait();
    EXPECT_FALSE(PanelShown());

    auto* menus = engine.GetScene().FindObjectOfType<MenuController>();
    ASSERT_EQ(menus->CurrentMenu(), MenuController::MenuID::End);
    // Opened on request, the panel shows even after a loss, when nothing was offered.
    SocialSetup::OpenRatePanel();
    ASSERT_TRUE(PanelShown());
    engine.GetInput().QueueBackKey();
    Frames(1);
    EXPECT_FALSE(PanelShown());
    // The same press does not also leave the end screen; the next one does.
    EXPECT_EQ(menus->CurrentMenu(), MenuController::MenuID::End);
    engine.GetInput().QueueBackKey();
    Frames(1);
    EXPECT_EQ(menus->CurrentMenu(), MenuController::MenuID::Main);
    // Putting the panel away is not an answer: no rating is stored and no link is opened.
    EXPECT_FALSE(engine.GetPreferences().HasKey(SocialSystem::RATED_KEY));
    EXPECT_TRUE(launched.empty());
}

TEST_F(SocialSetupTest, AShareCopiedToTheClipboardSaysSoInTheGamesLanguage) {
    auto bridge = std::make_unique<engine::RecordingShareBridge>();
    bridge->SetOutcome(engine::ShareBridge::Outcome::CopiedToClipboard);
    // Taken before the bridge is moved away. The move hands over ownership but leaves the object
    // where it is, so the reference stays valid while the application keeps the bridge.
    engine::RecordingShareBridge& recorder = *bridge;
    engine.GetApplication().UseShareBridge(std::move(bridge));

    SocialSetup::ShareGame();
    Frames(2);
    ASSERT_EQ(recorder.Shared().size(), 1U);
    EXPECT_EQ(recorder.Shared()[0].text, SocialSystem::Instance()->GetShareLink());
    const Popup* popup = PopupFactory::instance()->currentPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->messageHolder.Get()->text, "Link copied to the clipboard");
}

TEST_F(SocialSetupTest, FeedbackFromASettingsButtonIsAMailWithTheGamesSubject) {
    SocialSetup::SendFeedback();
    ASSERT_EQ(launched.size(), 1U);
    // The subject is percent-encoded: %20 is a space, %28 and %29 are brackets. For a platform
    // named X it reads "Meadowdash (X) - Feedback".
    const std::string expected = "mailto:" + SocialSystem::Instance()->Email +
                                 "?subject=Meadowdash%20%28" + engine.GetApplication().Platform() +
                                 "%29%20-%20Feedback";
    // The link is a single argument of its own, so the comparison also fails if anything is added
    // to the command.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", expected}));
}

TEST_F(SocialSetupTest, ASecondBuildKeepsTheFirstSocialSystemAndAShareSystemThatWorks) {
    SocialSystem* first = SocialSystem::Instance();
    // The second build has to hand back the existing social system, while the share system in use
    // must be the one it returns.
    const SocialSetup::Pieces again = SocialSetup::Build(engine.GetScene(), session);
    Frames(2);
    EXPECT_EQ(again.social.Get(), first);
    EXPECT_EQ(SocialSystem::Instance(), first);
    EXPECT_EQ(engine.GetScene().FindObjectsOfType<SocialSystem>().size(), 1U);
    ASSERT_NE(QuillmoorSocial::ShareSystem::Instance(), nullptr);
    EXPECT_EQ(QuillmoorSocial::ShareSystem::Instance(), again.share.Get());
}

TEST_F(SocialSetupTest, EveryLinkThatCannotBeOpenedSaysSoInAPopupInTheGamesLanguage) {
    // The stand-in handler starts, then exits as xdg-open does when nothing can open the link.
    engine.GetApplication().GetUrlOpener().SetLauncher([](const std::vector<std::string>&) {
        // This starts a real child process in place of the recorder from SetUp, so its exit comes
        // in real time and not in game time.
        return engine::UrlOpener::Spawn({"sh", "-c", "exit 3"});
    });
    struct Case {
        const char* link;
        std::function<void()> open;
    };
    const std::vector<Case> cases = {
        {"feedback mail", [] { SocialSetup::SendFeedback(); }},
        {"store page", [] { SocialSystem::Instance()->PositiveFeedback(); }},
        {"privacy policy", [] { GDPR::GDPRConsentPanel::Instance()->OpenPrivacyPolicy(); }},
    };
    for (const Case& c : cases) {
        c.open();
        // Sleeps between frames because the process needs real time to end. The wait stops as soon
        // as a popup is up and gives up after 300 rounds of 5 ms, about 1.5 seconds plus the
        // frames.
        for (int i = 0; i < 300 && !PopupFactory::instance()->popupActive(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Frames(1);
        }
        Popup* popup = PopupFactory::instance()->currentPopup();
        ASSERT_NE(popup, nullptr) << c.link;
        EXPECT_EQ(popup->messageHolder.Get()->text,
                  "No browser or mail program could open the link.")
            << c.link;
        EXPECT_EQ(popup->GetNode().FindChild("Negative"), nullptr) << c.link << ": one button";
        // The finished process must no longer be counted as running.
        EXPECT_EQ(engine.GetApplication().GetUrlOpener().Running(), 0U) << c.link;
        // The popup has to be gone before the next case, or that case's wait would end at once on
        // the old message.
        popup->Hide();
        Frames(30);
        EXPECT_FALSE(PopupFactory::instance()->popupActive()) << c.link;
    }
}

TEST_F(SocialSetupTest, AShareThatFailsSaysSo) {
    auto bridge = std::make_unique<engine::RecordingShareBridge>();
    bridge->SetOutcome(engine::ShareBridge::Outcome::Failed);
    // No reference to the bridge is kept here, as only the message matters and not what was
    // shared.
    engine.GetApplication().UseShareBridge(std::move(bridge));
    SocialSetup::ShareGame();
    Frames(2);
    const Popup* popup = PopupFactory::instance()->currentPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->messageHolder.Get()->text, "The link could not be copied to the clipboard.");
}

}  // namespace
