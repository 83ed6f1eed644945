/*
 * Tests the rating panel, the share link, the rate button, the plain link and the star colours
 * without opening a browser. A launcher installed in the engine's URL opener stores the argument
 * vectors in launched, so a test can compare exactly what would have been started. Build makes a
 * SocialSystem from a template, and Seconds moves the engine's time on, which the delay after
 * closing the panel needs. Whether the player has answered is kept in the preferences under
 * RATED_KEY, and SaveManager::ResetAll clears it between cases.
 */
#include "services/SocialSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/PreferenceStore.h"
#include "engine/RecordingShareBridge.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/UrlOpener.h"
#include "services/LinkAccess.h"
#include "services/RateButtonWrapper.h"
#include "services/SaveManager.h"
#include "services/ShareSystem.h"
#include "services/StarScript.h"

namespace {

using QuillmoorSocial::ShareSystem;
using QuillmoorSocial::SocialSystem;

// One step of simulated time in seconds, at 60 frames a second.
constexpr float kFrame = 1.0F / 60.0F;
constexpr const char* kStorePrefix = "https://store.example.com/store/apps/details?id=";

// An engine whose URL opener records the argument vectors it would start, and a SocialSystem
// (with its rate panel) built whole from a template, as the scene builds it.
class SocialSystemTest : public testing::Test {
  protected:
    SocialSystemTest() {
        engine.GetApplication().GetUrlOpener().SetLauncher(
            [this](const std::vector<std::string>& argv) {
                launched.push_back(argv);
                // Returning true reports a successful start, although no program runs.
                return true;
            });
    }

    static engine::Template SocialTemplate(const std::string& package) {
        // The package name is copied into the builder, because the template may run it after the
        // argument is gone. The panel is made inactive, so it counts as closed until something
        // opens it.
        return engine::Template("Social", [package](engine::Node& node) {
            engine::Node& panel = node.GetScene().CreateNode("Rate panel", &node);
            panel.SetActive(false);
            auto& social = node.AddComponent<SocialSystem>();
            social.AndroidPackageName = package;
            social.rateCanvasAndroid = &panel;
            node.AddComponent<ShareSystem>();
        });
    }

    // Call this once per test for the system under test: a second SocialSystem in the scene
    // removes itself.
    SocialSystem& Build(const std::string& package = "org.example.rabbit") {
        auto& social = *scene.Instantiate(SocialTemplate(package)).GetComponent<SocialSystem>();
        engine.Tick(kFrame);
        return social;
    }

    // The hierarchy check also counts the parents, so a panel under an inactive node is not shown.
    static bool PanelShown(const SocialSystem& social) {
        return social.rateCanvasAndroid.Get() != nullptr &&
               social.rateCanvasAndroid.Get()->ActiveInHierarchy();
    }

    // Runs whole frames, so it may go past the wanted time by up to about one frame. Tests around
    // the one-second limit therefore use 0.9 and 1.1 and not 1.0.
    void Seconds(float seconds) {
        for (float t = 0.0F; t < seconds; t += kFrame) {
            engine.Tick(kFrame);
        }
    }

    engine::Engine engine;
    // This reference is taken from engine, so engine has to be declared before it.
    engine::Scene& scene = engine.GetScene();
    std::vector<std::vector<std::string>> launched;
};

TEST(SocialSystemEscape, SpacesBecomePercentTwentyAndNoPlusRemains) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {"Game Title (Linux) - Normal rate", "Game%20Title%20%28Linux%29%20-%20Normal%20rate"},
        // A plus of the text itself must not turn into a space.
        {"a+b c", "a%2Bb%20c"},
        {"Häschen & Co.", "H%C3%A4schen%20%26%20Co."},
        {"", ""},
    };
    for (const Case& c : cases) {
        const std::string escaped = SocialSystem::MyEscapeURL(c.text);
        EXPECT_EQ(escaped, c.escaped) << c.text;
        // In a mailto address a plus stays a plus, so a space written as "+" would show up in the
        // subject.
        EXPECT_EQ(escaped.find('+'), std::string::npos) << c.text;
    }
}

TEST_F(SocialSystemTest, EachAnswerIsStoredClosesThePanelAndOpensItsAddressWithoutAShell) {
    struct Case {
        // A pointer to the member function lets one loop run the three answers.
        void (SocialSystem::*answer)();
        std::string opened;
    };
    // The platform name goes in as it is, so this holds while that name has no characters that
    // need escaping.
    const std::string mail = "mailto:support@example.com?subject=Game%20Title%20%28" +
                             engine.GetApplication().Platform() + "%29%20-%20";
    const Case cases[] = {
        {&SocialSystem::PositiveFeedback, std::string(kStorePrefix) + "org.example.rabbit"},
        {&SocialSystem::NeutralFeedback, mail + "Normal%20rate"},
        {&SocialSystem::NegativeFeedback, mail + "Negative%20rate"},
    };
    SocialSystem& social = Build();
    for (const Case& c : cases) {
        // Clears the answer of the previous round, so the 1 read below can only come from this
        // one.
        SaveManager::ResetAll();
        launched.clear();
        social.OpenRatePanel();
        ASSERT_TRUE(PanelShown(social));

        (social.*c.answer)();
        EXPECT_EQ(engine.GetPreferences().GetInt(SocialSystem::RATED_KEY), 1) << c.opened;
        EXPECT_FALSE(PanelShown(social)) << c.opened;
        // The whole address is a single argument next to the program name, so its "?" and "&" are
        // never parsed by a shell.
        const std::vector<std::vector<std::string>> expected{{"xdg-open", c.opened}};
        EXPECT_EQ(launched, expected);
        // Lets the second after closing run out before the next round opens the panel again.
        Seconds(1.1F);
    }
}

TEST_F(SocialSystemTest, RatePopUpOpensThePanelOnlyUntilThePlayerHasAnswered) {
    SocialSystem& social = Build();
    // Nothing has been stored yet, so the question may appear.
    social.RatePopUp();
    EXPECT_TRUE(PanelShown(social));
    EXPECT_TRUE(social.RateInProgress());

    for (void (SocialSystem::*answer)() :
         {&SocialSystem::PositiveFeedback, &SocialSystem::NeutralFeedback,
          &SocialSystem::NegativeFeedback}) {
        SaveManager::ResetAll();
        social.OpenRatePanel();
        (social.*answer)();
        // RateInProgress stays true for a second after closing. Waiting it out makes the check
        // below speak about RatePopUp alone and not about the close before it.
        Seconds(1.1F);
        social.RatePopUp();
        EXPECT_FALSE(PanelShown(social));
        EXPECT_FALSE(social.RateInProgress());
    }
    // The settings screen's button still opens it, and a reset asks again.
    social.OpenRatePanel();
    EXPECT_TRUE(PanelShown(social));
    social.CloseRatePanel();
    SaveManager::ResetAll();
    social.RatePopUp();
    EXPECT_TRUE(PanelShown(social));
}

TEST_F(SocialSystemTest, RateInProgressLastsOneSecondAfterClosingAndNotUnderAReopenedPanel) {
    SocialSystem& social = Build();
    social.OpenRatePanel();
    social.CloseRatePanel();
    Seconds(0.9F);
    EXPECT_TRUE(social.RateInProgress());
    // About 1.1 seconds have now passed since the panel closed, which is beyond the limit.
    Seconds(0.2F);
    EXPECT_FALSE(social.RateInProgress());

    // Opened again while the first close still lingers: the flag stays up with the panel.
    social.OpenRatePanel();
    social.CloseRatePanel();
    Seconds(0.5F);
    social.OpenRatePanel();
    // The first close would have ended the flag half a second into this wait. It is checked 1.5
    // seconds after that close, so a leftover timer that still cleared the flag would be noticed.
    Seconds(1.0F);
    EXPECT_TRUE(social.RateInProgress());
}

TEST_F(SocialSystemTest, TheShareLinkIsTheStorePrefixAndThePackageSharedUnderTheProductName) {
    Build("com.example.p");
    auto bridge = std::make_unique<engine::RecordingShareBridge>();
    // The reference is taken before the move: the application owns the bridge afterwards, and the
    // test still needs to read what it recorded.
    engine::RecordingShareBridge& recorder = *bridge;
    engine.GetApplication().UseShareBridge(std::move(bridge));

    ASSERT_NE(SocialSystem::Instance(), nullptr);
    EXPECT_EQ(SocialSystem::Instance()->GetShareLink(),
              std::string(kStorePrefix) + "com.example.p");
    ShareSystem::Instance()->ShareGame();
    ASSERT_EQ(recorder.Shared().size(), 1U);
    EXPECT_EQ(recorder.Shared()[0].subject, engine.GetApplication().ProductName());
    EXPECT_EQ(recorder.Shared()[0].text, std::string(kStorePrefix) + "com.example.p");
    // Sharing goes through the bridge alone and must not open the link as well.
    EXPECT_TRUE(launched.empty());
}

TEST_F(SocialSystemTest, ASecondSocialSystemDestroysItsOwnNodeAndItsSettingsGoUnused) {
    SocialSystem& first = Build("first.package");
    // Placed outside a frame, the copy is gone before Instantiate returns.
    scene.Instantiate(SocialTemplate("second.package"));
    engine.Tick(kFrame);
    // ShareSystem sits on the same node as SocialSystem, so a count of one shows that the whole
    // second node went and not just one component.
    EXPECT_EQ(scene.FindObjectsOfType<ShareSystem>().size(), 1U);
    EXPECT_EQ(SocialSystem::Instance(), &first);
    EXPECT_EQ(scene.FindObjectsOfType<SocialSystem>().size(), 1U);
    EXPECT_EQ(first.GetShareLink(), std::string(kStorePrefix) + "first.package");
}

TEST_F(SocialSystemTest, TheRateButtonGivesThePositiveAnswerAndNothingWithoutASocialSystem) {
    engine::Node& node = scene.Instantiate(engine::Template("Rate", [](engine::Node& root) {
        root.AddComponent<engine::Button>();
        root.AddComponent<Quillmoor_Rate::RateButtonWrapper>();
    }));
    engine.Tick(kFrame);
    auto* button = node.GetComponent<engine::Button>();
    button->Click();
    // Without a SocialSystem the click must neither open an address nor store an answer, or the
    // player would count as having rated.
    EXPECT_TRUE(launched.empty());
    EXPECT_FALSE(engine.GetPreferences().HasKey(SocialSystem::RATED_KEY));

    // The system is added after the button was built and clicked, so the button has to look it up
    // at each click and not just once at its start.
    Build();
    button->Click();
    EXPECT_EQ(engine.GetPreferences().GetInt(SocialSystem::RATED_KEY), 1);
    ASSERT_EQ(launched.size(), 1U);
    // The last argument is the address; the one before it is the program.
    EXPECT_EQ(launched[0].back(), std::string(kStorePrefix) + "org.example.rabbit");
}

TEST_F(SocialSystemTest, LinkAccessOpensItsAddressAsOneArgument) {
    engine::Node& node = scene.CreateNode("Link");
    auto& link = node.AddComponent<LinkAccess>();
    // The "&" would end a command in a shell, so the address must arrive unsplit and unchanged.
    link.url = "https://www.example.com/privacy?a=1&b=2";
    link.Access();
    const std::vector<std::vector<std::string>> expected{
        {"xdg-open", "https://www.example.com/privacy?a=1&b=2"}};
    EXPECT_EQ(launched, expected);
}

TEST(StarScriptTest, StarsTakeThePressedColourWhileThePointerIsOverAndTheNormalOneAfter) {
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    engine::Node& row = scene.CreateNode("Stars");
    auto& script = row.AddComponent<Quillmoor_Rate::StarScript>();
    script.pressedColor = engine::Color(1.0F, 0.8F, 0.0F);
    script.normalColor = engine::Color(0.5F, 0.5F, 0.5F);
    std::vector<engine::Image*> images;
    for (int i = 0; i < 3; ++i) {
        // The scene owns the images; the plain pointers are kept to read the colours later and
        // stay good while the nodes live.
        images.push_back(&scene.CreateNode("Star", &row).AddComponent<engine::Image>());
        script.stars.emplace_back(images.back());
    }
    script.stars.emplace_back();  // an empty slot is skipped

    // The handlers are called directly, so no pointer or canvas has to be simulated.
    script.OnMouseOverStart();
    for (const engine::Image* image : images) {
        EXPECT_EQ(image->color, script.pressedColor);
    }
    script.OnMouseOverEnd();
    for (const engine::Image* image : images) {
        EXPECT_EQ(image->color, script.normalColor);
    }
}

}  // namespace
