/*
 * Drives a popup with a positive and a negative button through its whole life: building it in the
 * fixture's scene, filling it with Set, showing it, and closing it with Hide or a click. The tests
 * hand it PopupInfo records and then look at its widgets or at a list of strings that the
 * callbacks append to. The rule running through them is that a new record replaces everything the
 * previous one left: texts, icon, button labels, button actions and hide callback. Tests that
 * click call Show and Frame first.
 */
#include "services/Popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "services/PopupFixture.h"
#include "services/PopupMessagePositiveNegativeAction.h"

namespace {

using services_test::PopupFixture;

// Popups made straight from a template, without a factory.
class PopupTest : public PopupFixture {
  protected:
    // The returned reference points to a component on a node in the scene, so it is good only
    // while that node exists. The component is dereferenced without a check, so the template has
    // to carry one.
    PopupMessagePositiveNegativeAction& Loose() {
        engine::Node& root = scene.Instantiate(PopupTemplate("Loose", false), canvas);
        return *root.GetComponent<PopupMessagePositiveNegativeAction>();
    }

    // Each call builds a new sprite over its own texture, so two records never share an icon and a
    // leftover old icon cannot pass for the new one.
    static std::shared_ptr<const engine::Sprite> Picture() {
        return std::make_shared<const engine::Sprite>(
            engine::Sprite::Create(std::make_shared<const engine::Texture2D>(4, 4)));
    }
};

TEST_F(PopupTest, IsHiddenFromTheStartUntilShown) {
    // No record is set here, so Show has to work on a popup that was never filled.
    PopupMessagePositiveNegativeAction& popup = Loose();
    EXPECT_FALSE(popup.IsShowing());
    popup.Show();
    EXPECT_TRUE(popup.IsShowing());
}

// Both texts must be non-null, since the test builds strings from them and the name generator
// dereferences them. An empty text means that the part must be hidden.
struct PartsCase {
    const char* title;
    const char* message;
    bool icon;
};

class PopupParts : public PopupTest, public testing::WithParamInterface<PartsCase> {};

TEST_P(PopupParts, ShowOnlyWhenTheyHaveContent) {
    const PartsCase c = GetParam();
    PopupMessagePositiveNegativeAction& popup = Loose();
    // A record with everything first, so that each part has something to take back.
    auto full = std::make_shared<PopupFactory::PopupInfo>(
        PopupFactory::PopupType::MessagePositiveNegativeAction, "old title", "old message",
        nullptr);
    full->icon = Picture();
    popup.Set(full);
    auto info = std::make_shared<PopupFactory::PopupInfo>(
        PopupFactory::PopupType::MessagePositiveNegativeAction, c.title, c.message, nullptr);
    if (c.icon) {
        info->icon = Picture();
    }
    popup.Set(info);
    // For {"", "Message", true} the title node must go inactive although the first record had just
    // switched it on.
    EXPECT_EQ(popup.titleHolder->GetNode().ActiveSelf(), !std::string(c.title).empty());
    EXPECT_EQ(popup.messageHolder->GetNode().ActiveSelf(), !std::string(c.message).empty());
    EXPECT_EQ(popup.iconHolder->GetNode().ActiveSelf(), c.icon);
    // Only a visible part has its text compared, so a hidden holder may still contain "old title".
    if (!std::string(c.title).empty()) {
        EXPECT_EQ(popup.titleHolder->text, c.title);
    }
    if (!std::string(c.message).empty()) {
        EXPECT_EQ(popup.messageHolder->text, c.message);
    }
    if (c.icon) {
        EXPECT_EQ(popup.iconHolder->sprite, info->icon);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PopupParts,
                         testing::Values(PartsCase{"", "", false}, PartsCase{"Title", "", false},
                                         PartsCase{"", "Message", true},
                                         PartsCase{"Title", "Message", true}),
                         [](const testing::TestParamInfo<PartsCase>& info) {
                             // The icon flag is not part of the name, so {"Title", "", false}
                             // becomes "TitleNoMessage". GoogleTest demands unique names, so a
                             // case that differs only in its icon needs a longer name here.
                             return std::string(*info.param.title != '\0' ? "Title" : "NoTitle") +
                                    (*info.param.message != '\0' ? "Message" : "NoMessage");
                         });

TEST_F(PopupTest, PartsWithoutAWidgetAreSkipped) {
    PopupMessagePositiveNegativeAction& popup = Loose();
    popup.titleHolder = nullptr;
    popup.messageHolder = nullptr;
    popup.iconHolder = nullptr;
    popup.positiveActionButton = nullptr;
    // The record has content for each missing widget, so Set really reaches the places where a
    // null holder or button could be dereferenced.
    auto info = std::make_shared<PopupFactory::PopupInfo>(
        PopupFactory::PopupType::MessagePositiveNegativeIcon, "t", "m", nullptr);
    info->icon = Picture();
    info->positiveButtonText = "Yes";
    popup.Set(info);
    popup.Show();
    EXPECT_TRUE(popup.IsShowing());
    // A missing widget is tolerated but a missing record is not: a null pointer throws.
    EXPECT_THROW(popup.Set(std::shared_ptr<PopupFactory::PopupInfo>()), std::invalid_argument);
}

TEST_F(PopupTest, ButtonTextsReplaceTheLabelsUntilTheNextRecord) {
    PopupMessagePositiveNegativeAction& popup = Loose();
    auto named = std::make_shared<PopupFactory::PopupInfo>(
        PopupFactory::PopupType::MessagePositiveNegativeAction, "t", "m", nullptr);
    named->positiveButtonText = "Yes";
    // An empty string is a real label and blanks the button, unlike an absent one.
    named->negativeButtonText = "";
    popup.Set(named);
    EXPECT_EQ(Label(popup.positiveActionButton).text, "Yes");
    EXPECT_EQ(Label(popup.negativeActionButton).text, "");

    // nullopt means "leave the label alone", so "Yes" and the blank label both survive.
    popup.SetPositiveButtonText(std::nullopt);
    popup.SetNegativeButtonText(std::nullopt);
    EXPECT_EQ(Label(popup.positiveActionButton).text, "Yes");
    EXPECT_EQ(Label(popup.negativeActionButton).text, "");

    // This record names no button texts, so the default labels return instead of the previous
    // record's.
    popup.Set(std::make_shared<PopupFactory::PopupInfo>(
        PopupFactory::PopupType::MessagePositiveNegativeAction, "t", "m", nullptr));
    EXPECT_EQ(Label(popup.positiveActionButton).text, "OK");
    EXPECT_EQ(Label(popup.negativeActionButton).text, "Cancel");
}

TEST_F(PopupTest, HideRunsOnlyTheLatestRecordsCallbacksOnceAndDeactivationForgetsThem) {
    PopupMessagePositiveNegativeAction& popup = Loose();
    std::vector<std::string> ran;
    // The name is captured by value because the callback runs long after this call has ended. The
    // suffix records whether IsShowing was still true at that moment, which pins the callback to a
    // point before the popup counts as hidden.
    const auto record = [&ran](const std::string& name) {
        return std::make_shared<PopupFactory::PopupInfo>(
            PopupFactory::PopupType::MessagePositiveNegativeAction, name, "", nullptr,
            [&ran, name](Popup& hidden) {
                ran.push_back(name + (hidden.IsShowing() ? " while showing" : " after"));
            });
    };
    popup.Set(record("old"));
    popup.Set(record("new"));
    popup.Show();
    popup.Hide();
    EXPECT_FALSE(popup.IsShowing());
    // A second Hide must add nothing, so the list still holds one entry.
    popup.Hide();
    EXPECT_EQ(ran, std::vector<std::string>{"new while showing"});

    popup.Set(record("dropped"));
    popup.Show();
    // Switching the node off directly bypasses Hide and drops the pending callback. The later Show
    // and Hide therefore run nothing, and "dropped" never appears in the list.
    popup.GetNode().SetActive(false);
    popup.Show();
    popup.Hide();
    EXPECT_EQ(ran, std::vector<std::string>{"new while showing"});
}

TEST_F(PopupTest, ANewRecordRebindsTheButtonsToItsOwnActions) {
    PopupMessagePositiveNegativeAction& popup = Loose();
    std::vector<std::string> ran;
    // A listener added by hand before Set is lost as well: the click yields just "new", with
    // neither "scene listener" nor "old".
    popup.positiveActionButton->onClick.Add([&ran] { ran.emplace_back("scene listener"); });
    popup.Set(std::make_shared<PopupFactory::PopupInfo>(
        PopupFactory::PopupType::MessagePositiveNegativeAction, "t", "m",
        [&ran] { ran.emplace_back("old"); }, nullptr));
    popup.Set(std::make_shared<PopupFactory::PopupInfo>(
        PopupFactory::PopupType::MessagePositiveNegativeAction, "t", "m",
        [&ran] { ran.emplace_back("new"); }, nullptr));
    popup.Show();
    Frame();
    Click(*popup.positiveActionButton);
    EXPECT_EQ(ran, std::vector<std::string>{"new"});
    EXPECT_FALSE(popup.IsShowing());
}

TEST_F(PopupTest, AButtonStillClosesThePopupWhenTheSceneHasNoSound) {
    // Find's result is dereferenced, so the fixture's scene must contain a node called "Audio".
    scene.Destroy(*scene.Find("Audio"));
    PopupMessagePositiveNegativeAction& popup = Loose();
    popup.Set(std::make_shared<PopupFactory::PopupInfo>(
        PopupFactory::PopupType::MessagePositiveNegativeAction, "t", "m", nullptr));
    popup.Show();
    Frame();
    // The capture starts after Show and Frame, so the single message counted below comes from the
    // click.
    engine::Log::Capture log;
    Click(*popup.negativeActionButton);
    EXPECT_FALSE(popup.IsShowing());
    EXPECT_EQ(log.Count("Popup button sound: no AudioController in the scene"), 1);
}

}  // namespace
