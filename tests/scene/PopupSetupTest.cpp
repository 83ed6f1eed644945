/*
 * Checks the popups that PopupSetup::Build hangs under a canvas: their layout, colours, labels and
 * answer to clicks. The fixture makes a small scene with a canvas, an event system and sounds, and
 * each test calls Build itself, so that it can put something into the scene or swap the text
 * lookup around that call. Popups then come from the factory, and clicks go through the engine's
 * input queue, which takes effect on the next tick.
 */
#include "scene/PopupSetup.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/TextLookup.h"
#include "engine/AssetLibrary.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Texture2D.h"
#include "scene/SoundSetup.h"
#include "services/Popup.h"
#include "services/PopupFactory.h"
#include "services/PopupMessagePositiveAction.h"
#include "services/PopupMessagePositiveNegativeAction.h"

namespace {

using Type = PopupFactory::PopupType;

// The comparisons include equality and allow no tolerance, so a widget flush with the panel's edge
// still counts as inside. The inner rect comes first; swapping the arguments reverses the
// question.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.XMin() >= outer.XMin() && inner.XMax() <= outer.XMax() &&
           inner.YMin() >= outer.YMin() && inner.YMax() <= outer.YMax();
}

// The widget's node must carry a RectTransform, as the result of GetComponent is used without a
// test.
engine::Rect RectOf(const engine::Component& widget) {
    return widget.GetNode().GetComponent<engine::RectTransform>()->WorldRect();
}

class PopupSetupTest : public testing::Test {
  protected:
    PopupSetupTest() {
        // Without the front end's art, so that the buttons show their flat colours.
        engine::AssetLibrary::Clear();
        canvas = &scene.CreateNode("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
        scene.CreateNode("EventSystem").AddComponent<engine::EventSystem>();
        SoundSetup::Build(scene, nullptr);
    }

    // Press and release are queued at one point and handled by a single tick, so the effect of the
    // click can be checked as soon as this returns.
    void Click(const engine::Vector2& at) {
        engine.GetInput().QueuePointerDown(at);
        engine.GetInput().QueuePointerUp(at);
        engine.Tick(1.0F / 60.0F);
    }

    // Must stay above scene, which is a reference into it: members are initialised in the order of
    // their declaration.
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    engine::Node* canvas = nullptr;
};

// One row of expectations: what the factory should make for a type. The flag destructive changes
// only the expected colour of the positive button.
struct Kind {
    Type type;
    bool withIcon;
    bool twoButtons;
    bool destructive;
};

// Every kind is a panel with a title over its message, the icon between them where it has one,
// and large buttons along the bottom: the way on green on the right (red where it loses
// something), the way back amber on the left, and a notice's single button in the middle.
TEST_F(PopupSetupTest, EveryKindIsAPanelWithReadableTextAndLargeButtonsInTheGamesColours) {
    PopupFactory& factory = PopupSetup::Build(scene, canvas);
    EXPECT_EQ(PopupFactory::instance(), &factory);
    EXPECT_EQ(factory.GetNode().GetComponent<engine::Canvas>()->sortingOrder,
              PopupSetup::kCanvasSortingOrder);
    EXPECT_FALSE(factory.backgroundPanel->ActiveSelf());
    static constexpr std::array<Kind, 5> kKinds = {{
        {Type::MessagePositiveNegativeAction, false, true, false},
        {Type::MessagePositiveNegativeIcon, true, true, false},
        {Type::MessagePositiveAction, false, false, false},
        {Type::MessagePositiveIcon, true, false, false},
        {Type::MessageDestructiveAction, false, true, true},
    }};
    // Ties the table to the factory, so a template added without a row here fails the test instead
    // of going unchecked.
    ASSERT_EQ(factory.popupTemplates.size(), kKinds.size());

    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(static_cast<int>(kind.type));
        auto info = std::make_shared<PopupFactory::PopupInfo>(kind.type, "Well done!",
                                                              "The meadow is yours.", nullptr);
        // Every kind is given an icon, even those that show none. An empty iconHolder further down
        // therefore means that the kind ignores the icon, not that it got none.
        info->icon = std::make_shared<const engine::Sprite>(
            engine::Sprite::Create(std::make_shared<const engine::Texture2D>(8, 8)));
        // This cast has to succeed for the two-button kinds too, so the shared checks use one
        // pointer and the second cast below tells the kinds apart.
        auto* popup = dynamic_cast<PopupMessagePositiveAction*>(factory.CreatePopup(info));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(factory.GetPopupType(*popup), kind.type);
        EXPECT_TRUE(factory.backgroundPanel->ActiveSelf());
        auto* twoButtons = dynamic_cast<PopupMessagePositiveNegativeAction*>(popup);
        EXPECT_EQ(twoButtons != nullptr, kind.twoButtons);

        const auto* card = popup->GetNode().GetComponent<engine::Image>();
        ASSERT_NE(card, nullptr);
        const engine::Rect panel = RectOf(*card);
        EXPECT_EQ(popup->titleHolder->fontSize, 64);
        EXPECT_EQ(popup->titleHolder->font, "DejaVuSans-Bold");
        EXPECT_EQ(popup->messageHolder->fontSize, 32);
        EXPECT_TRUE(Inside(RectOf(*popup->titleHolder), panel));
        EXPECT_TRUE(Inside(RectOf(*popup->messageHolder), panel));
        // Y grows upwards, so the title's lower edge has to lie above the message's upper edge.
        // With an icon, the order from the top is title, icon, message, with gaps between them.
        EXPECT_GT(RectOf(*popup->titleHolder).YMin(), RectOf(*popup->messageHolder).YMax());
        if (kind.withIcon) {
            ASSERT_TRUE(popup->iconHolder);
            EXPECT_TRUE(popup->iconHolder->GetNode().ActiveSelf());
            const engine::Rect icon = RectOf(*popup->iconHolder);
            EXPECT_LT(icon.YMax(), RectOf(*popup->titleHolder).YMin());
            EXPECT_GT(icon.YMin(), RectOf(*popup->messageHolder).YMax());
        } else {
            EXPECT_FALSE(popup->iconHolder);
        }

        const engine::Rect positive = RectOf(*popup->positiveActionButton);
        EXPECT_EQ(popup->positiveActionButton->GetNode().GetComponent<engine::Image>()->color,
                  engine::Color::FromHex(kind.destructive ? 0xE53935 : 0x43A047));
        // Holds one rect for a notice and two for a question, so that the size and overlap checks
        // below cover whichever buttons exist.
        std::vector<engine::Rect> buttons{positive};
        if (twoButtons != nullptr) {
            const engine::Rect negative = RectOf(*twoButtons->negativeActionButton);
            buttons.push_back(negative);
            EXPECT_GT(positive.XMin(), negative.XMax());
            EXPECT_EQ(
                twoButtons->negativeActionButton->GetNode().GetComponent<engine::Image>()->color,
                engine::Color::FromHex(0xFFB300));
        } else {
            EXPECT_NEAR(positive.Center().x, panel.Center().x, 0.5F);
        }
        for (const engine::Rect& button : buttons) {
            EXPECT_GE(button.height, 96.0F);
            EXPECT_TRUE(Inside(button, panel));
            EXPECT_FALSE(button.Overlaps(RectOf(*popup->messageHolder)));
        }

        engine.Tick(1.0F / 60.0F);
        // The click has to close the popup and its background, which also clears the screen for
        // the next kind in the loop.
        Click(positive.Center());
        EXPECT_FALSE(factory.popupActive());
        EXPECT_FALSE(factory.backgroundPanel->ActiveSelf());
    }
}

TEST_F(PopupSetupTest, TheBackgroundKeepsPressesFromTheRestOfTheInterface) {
    // Made before Build and under the same canvas, so the popup's background is added after this
    // button.
    auto& behind = scene.CreateNode("Behind", canvas).AddComponent<engine::Image>();
    behind.GetRectTransform().SetSizeDelta({1600.0F, 900.0F});
    int clicks = 0;
    behind.GetNode().AddComponent<engine::Button>().onClick.Add([&clicks] { ++clicks; });
    PopupFactory& factory = PopupSetup::Build(scene, canvas);
    const engine::Vector2 corner{40.0F, 40.0F};

    factory.CreatePopup("Hello");
    engine.Tick(1.0F / 60.0F);
    // The press must neither reach the button behind nor dismiss the popup.
    Click(corner);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(factory.popupActive());

    factory.currentPopup()->Hide();
    // The same point now counts a click, which proves that the earlier zero came from the
    // background and not from a corner that misses the button.
    Click(corner);
    EXPECT_EQ(clicks, 1);
}

// The labels are looked up when each popup is made, so a language chosen after start-up shows;
// a plain message only informs, so it offers one button.
TEST_F(PopupSetupTest, UnnamedButtonsSpeakTheLanguageOfTheMomentThePopupIsMade) {
    PopupFactory& factory = PopupSetup::Build(scene, canvas);
    // Set after Build, so labels fixed at build time would fail. The key button_ok gives "Gut",
    // and another key, say button_x, would give "[button_x]".
    TextLookup::Set([](std::string_view key) {
        return key == "button_ok" ? std::string("Gut") : "[" + std::string(key) + "]";
    });
    factory.CreatePopup("Hallo");
    Popup* notice = factory.currentPopup();
    // Comes before the first ASSERT, which would leave the test early and keep this lookup for
    // later tests. The label must already hold its text by now.
    TextLookup::Reset();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(factory.GetPopupType(*notice), Type::MessagePositiveAction);
    auto* popup = dynamic_cast<PopupMessagePositiveAction*>(notice);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(dynamic_cast<PopupMessagePositiveNegativeAction*>(notice), nullptr);
    EXPECT_EQ(
        popup->positiveActionButton->GetNode().GetComponentInChildren<engine::Text>(true)->text,
        "Gut");
    EXPECT_EQ(popup->GetNode().GetComponentsInChildren<engine::Button>(true).size(), 1U);
}

}  // namespace
