/*
 * Checks how a consent answer is asked for, stored and applied on later runs, and how the question
 * is laid out for the screen's shape. MakePanel builds a panel inactive and wakes it; in the next
 * frame the panel either asks or applies the stored answer. One preference key records that the
 * question was answered and another holds the answer. One panel stays registered at a time, so a
 * test that wants a fresh one destroys the earlier one first.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/UrlOpener.h"
#include "services/GDPR/GDPRButton.h"
#include "services/GDPR/GDPRConsentPanel.h"

namespace {

using GDPR::GDPRConsentPanel;

// A panel with its two layouts, one node kept back until the answer and one policy text, built
// inactive and configured before it wakes, as the scene does.
class GDPRConsentPanelTest : public testing::Test {
  protected:
    // Plain pointers into the scene, usable only until the nodes they belong to are destroyed.
    struct Panel {
        GDPRConsentPanel* panel;
        engine::Node* landscape;
        engine::Node* portrait;
        engine::Node* item;
        engine::Text* display;
    };

    Panel MakePanel(const std::string& name = "Consent") {
        engine::Node& root = scene.CreateNode(name);
        root.SetActive(false);
        Panel made{};
        made.landscape = &scene.CreateNode("Landscape", &root);
        made.portrait = &scene.CreateNode("Portrait", &root);
        // Both layouts start hidden, so one that is active later was shown by the panel.
        made.landscape->SetActive(false);
        made.portrait->SetActive(false);
        // Made outside the panel's root, so its active state is its own and destroying the panel
        // leaves it behind; tests that rebuild the panel remove it separately.
        made.item = &scene.CreateNode(name + " item");
        made.display = &scene.CreateNode("Address", &root).AddComponent<engine::Text>();
        made.panel = &root.AddComponent<GDPRConsentPanel>();
        made.panel->popUpLandscape = made.landscape;
        made.panel->popUpPortrait = made.portrait;
        made.panel->enableAfterConsent = {made.item};
        made.panel->policyDisplay = {made.display};
        made.panel->OnConsentChange.Add([this] { ++changes; });
        // Waking comes last, once the references and the listener are in place, so that no change
        // event goes uncounted.
        root.SetActive(true);
        return made;
    }

    void Frame() { engine.Tick(1.0F / 60.0F); }
    engine::PreferenceStore& Store() { return engine.GetPreferences(); }

    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    int changes = 0;
};

TEST_F(GDPRConsentPanelTest, TheFirstRunAsksAndHoldsTheItemsBackUntilTheAnswerIsStoredAtOnce) {
    const Panel made = MakePanel();
    Frame();
    EXPECT_TRUE(made.landscape->ActiveSelf());
    EXPECT_FALSE(made.portrait->ActiveSelf());
    EXPECT_FALSE(made.item->ActiveSelf());
    // Showing the question stores nothing, so a run that ends without an answer leaves the next
    // one to ask again.
    EXPECT_FALSE(Store().HasKey(GDPRConsentPanel::prefFirstTimeKey));
    EXPECT_FALSE(Store().HasKey(GDPRConsentPanel::prefStorageKey));
    EXPECT_EQ(made.display->text, made.panel->policyLink);
    EXPECT_EQ(changes, 0);

    // The second answer overrides the first, which shows that consent can be withdrawn after it
    // was given.
    for (const bool answer : {true, false}) {
        SCOPED_TRACE(answer);
        made.panel->ChangeConsent(answer);
        // The fallbacks here, 1 and -1, differ from the expected values, so a key that was never
        // written fails the check.
        EXPECT_EQ(Store().GetInt(GDPRConsentPanel::prefFirstTimeKey, 1), 0);
        EXPECT_EQ(Store().GetInt(GDPRConsentPanel::prefStorageKey, -1), answer ? 1 : 0);
        EXPECT_EQ(made.panel->AsBool(), answer);
        EXPECT_EQ(made.panel->AsInt(), answer ? 1 : 0);
        EXPECT_TRUE(made.item->ActiveSelf());
    }
    EXPECT_EQ(changes, 2);
    // Answering does not hide the panel: its buttons do.
    EXPECT_TRUE(made.landscape->ActiveSelf());
}

TEST_F(GDPRConsentPanelTest, ALaterRunAppliesTheStoredAnswerWithoutAsking) {
    struct Case {
        int stored;
        bool personalized;
    };
    // Only a stored 1 means consent; the 7 shows that another nonzero number reads as a refusal.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{7, false}}) {
        SCOPED_TRACE(c.stored);
        // Clears the previous case's panel and its separate item, since a panel built beside a
        // registered one would destroy itself. The first round finds neither.
        for (const char* left : {"Consent", "Consent item"}) {
            if (engine::Node* node = scene.Find(left)) {
                scene.Destroy(*node);
            }
        }
        changes = 0;
        Store().SetInt(GDPRConsentPanel::prefFirstTimeKey, 0);
        Store().SetInt(GDPRConsentPanel::prefStorageKey, c.stored);
        const Panel made = MakePanel();
        // Read as the default until the panel starts.
        EXPECT_FALSE(made.panel->AsBool());
        Frame();
        EXPECT_FALSE(made.landscape->ActiveSelf());
        EXPECT_FALSE(made.portrait->ActiveSelf());
        EXPECT_TRUE(made.item->ActiveSelf());
        EXPECT_EQ(made.panel->AsBool(), c.personalized);
        // Applying a stored answer announces it once, so listeners learn of it without the player
        // answering again.
        EXPECT_EQ(changes, 1);
    }
}

TEST_F(GDPRConsentPanelTest, TheScreensShapeChoosesTheLayoutAndATurnLaysItOutAgain) {
    struct Case {
        int width;
        int height;
        bool landscape;
    };
    // Landscape needs a width greater than the height, so the square 900 by 900 screen takes the
    // portrait layout.
    for (const Case c : {Case{1600, 900, true}, Case{900, 900, false}, Case{900, 1600, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine.GetApplication().SetScreenSize(c.width, c.height);
        const Panel made = MakePanel();
        Frame();
        EXPECT_EQ(made.panel->PopUp(), c.landscape ? made.landscape : made.portrait);
        EXPECT_EQ(made.landscape->ActiveSelf(), c.landscape);
        EXPECT_EQ(made.portrait->ActiveSelf(), !c.landscape);

        // Turned while it shows, the question is laid out again for the new shape.
        const bool turned = c.height > c.width;
        // Swapping the sides turns 1600 by 900 into 900 by 1600, which calls for portrait. The
        // square screen is unchanged by the swap and stays portrait.
        engine.GetApplication().SetScreenSize(c.height, c.width);
        Frame();
        EXPECT_EQ(made.panel->PopUp(), turned ? made.landscape : made.portrait);
        EXPECT_EQ(made.landscape->ActiveSelf(), turned);
        EXPECT_EQ(made.portrait->ActiveSelf(), !turned);

        // Closed, turned back and opened again: laid out for the shape it opens on.
        made.landscape->SetActive(false);
        made.portrait->SetActive(false);
        engine.GetApplication().SetScreenSize(c.width, c.height);
        Frame();
        // A turn lays out only a question that is showing; one that was closed stays closed.
        EXPECT_FALSE(made.landscape->ActiveSelf() || made.portrait->ActiveSelf());
        made.panel->OpenPopUp();
        EXPECT_EQ(made.landscape->ActiveSelf(), c.landscape);
        EXPECT_EQ(made.portrait->ActiveSelf(), !c.landscape);
        // Both nodes go, so that the next case's panel is the one registered.
        scene.Destroy(made.panel->GetNode());
        scene.Destroy(*made.item);
    }
}

TEST_F(GDPRConsentPanelTest, ASecondPanelDestroysItselfAndTheFirstKeepsItsState) {
    const Panel first = MakePanel("First");
    Frame();
    // True differs from the default of false, so the checks below can tell kept state from a panel
    // that started over.
    first.panel->ChangeConsent(true);

    MakePanel("Second");
    Frame();
    EXPECT_EQ(scene.Find("Second"), nullptr);
    EXPECT_EQ(GDPRConsentPanel::Instance(), first.panel);

    // A later scene with its own copy: the first survives the load.
    scene.LoadScene([](engine::Scene& s) {
        engine::Node& node = s.CreateNode("Third");
        node.AddComponent<GDPRConsentPanel>();
    });
    Frame();
    EXPECT_EQ(scene.Find("Third"), nullptr);
    EXPECT_NE(scene.Find("First"), nullptr);
    EXPECT_EQ(GDPRConsentPanel::Instance(), first.panel);
    EXPECT_TRUE(first.panel->AsBool());
    EXPECT_EQ(Store().GetInt(GDPRConsentPanel::prefStorageKey), 1);
}

TEST_F(GDPRConsentPanelTest, ThePolicyLinkGoesToTheUrlOpenerAsOneArgument) {
    std::vector<std::vector<std::string>> started;
    // The launcher only records its arguments and reports success, so no browser opens during the
    // test.
    engine.GetApplication().GetUrlOpener().SetLauncher(
        [&started](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return true;
        });
    const Panel made = MakePanel();
    // Set after the panel woke, so the link is read when the policy is opened. Its question mark
    // and ampersand would show up any splitting or rewriting on the way.
    made.panel->policyLink = "https://example.org/privacy?a=1&b=2";
    made.panel->OpenPrivacyPolicy();
    ASSERT_EQ(started.size(), 1U);
    EXPECT_EQ(started.front().back(), "https://example.org/privacy?a=1&b=2");
}

TEST_F(GDPRConsentPanelTest, TheButtonOpensTheRegisteredPanelAgain) {
    engine::Node& holder = scene.CreateNode("Settings");
    auto& button = holder.AddComponent<GDPR::GDPRButton>();
    // With no panel registered yet, the button throws instead of ignoring the press.
    EXPECT_THROW(button.OpenGDPR(), std::runtime_error);

    // Marks the question as already answered, so the panel starts closed and only the button can
    // account for the layout appearing.
    Store().SetInt(GDPRConsentPanel::prefFirstTimeKey, 0);
    const Panel made = MakePanel();
    Frame();
    ASSERT_FALSE(made.landscape->ActiveSelf());
    button.OpenGDPR();
    EXPECT_TRUE(made.landscape->ActiveSelf());
}

}  // namespace
