#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/UiFixture.h"

using engine::Button;
using engine::Color;
using engine::EventSystem;
using engine::Graphic;
using engine::Image;
using engine::Node;
using engine::Vector2;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Raycast : public testing_support::UiFixture {};

TEST_F(Raycast, TopmostFirstAcrossCanvasesAndSiblings) {
    // Created first, but drawn over the other canvas by its sorting order.
    Node& overlay = MakeCanvas("overlay", 5);
    Image& badge = MakeImage(overlay, "badge", {0, 0}, {20, 20});
    Node& hud = MakeCanvas("hud", 0);
    Image& panel = MakeImage(hud, "panel", {0, 0}, {400, 400});
    Image& early = MakeImage(panel.GetNode(), "early", {0, 0}, {100, 100});
    Image& late = MakeImage(panel.GetNode(), "late", {0, 0}, {100, 100});
    Node& sameOrderLater = MakeCanvas("sameOrderLater", 0);
    Image& sheet = MakeImage(sameOrderLater, "sheet", {0, 0}, {30, 30});

    const Vector2 centre{800, 450};
    EXPECT_THAT(EventSystem::RaycastAll(scene, centre),
                ElementsAre(&badge, &sheet, &late, &early, &panel));
    EXPECT_THAT(EventSystem::RaycastAll(scene, centre + Vector2(150, 0)), ElementsAre(&panel));
    EXPECT_THAT(EventSystem::RaycastAll(scene, {10, 10}), IsEmpty());
}

TEST_F(Raycast, IgnoresInactiveDisabledNonTargetGraphicsAndTexts) {
    Node& hud = MakeCanvas("hud");
    Image& panel = MakeImage(hud, "panel", {0, 0}, {400, 400});
    MakeImage(hud, "hidden", {0, 0}, {100, 100}).GetNode().SetActive(false);
    MakeImage(hud, "disabled", {0, 0}, {100, 100}).SetEnabled(false);
    MakeImage(hud, "decor", {0, 0}, {100, 100}).raycastTarget = false;
    MakeRect(hud, "label", {0, 0}, {100, 100}).GetNode().AddComponent<engine::Text>();
    Node& hiddenCanvas = MakeCanvas("hiddenCanvas", 9);
    MakeImage(hiddenCanvas, "blocker", {0, 0}, {100, 100});
    hiddenCanvas.SetActive(false);

    EXPECT_THAT(EventSystem::RaycastAll(scene, {800, 450}), ElementsAre(&panel));
}

TEST_F(Raycast, PointerOverUiFollowsThePointer) {
    MakeImage(MakeCanvas("hud"), "panel", {0, 0}, {100, 100});
    input.QueuePointerMove({800, 450});
    Frame();
    EXPECT_TRUE(EventSystem::IsPointerOverUI(scene));
    input.QueuePointerMove({100, 100});
    Frame();
    EXPECT_FALSE(EventSystem::IsPointerOverUI(scene));
}

// Two overlapping buttons: "lower" spans x 600..1000, "upper" (drawn later) x 750..850.
class Clicks : public testing_support::UiFixture {
  protected:
    Clicks() {
        scene.CreateNode("events").AddComponent<EventSystem>();
        lower = &MakeButton("lower", {400, 100});
        upper = &MakeButton("upper", {100, 100});
        lower->onClick.Add([this] { ++lowerClicks; });
        upper->onClick.Add([this] { ++upperClicks; });
    }

    Button& MakeButton(const std::string& name, Vector2 size) {
        Node& node = MakeImage(hud, name, {0, 0}, size).GetNode();
        return node.AddComponent<Button>();
    }

    void Click(Vector2 down, Vector2 up) {
        input.QueuePointerDown(down);
        Frame();
        input.QueuePointerUp(up);
        Frame();
    }

    static constexpr Vector2 kOverlap{800, 450};
    static constexpr Vector2 kLowerOnly{650, 450};

    Node& hud = MakeCanvas("hud");
    Button* lower = nullptr;
    Button* upper = nullptr;
    int lowerClicks = 0;
    int upperClicks = 0;
};

TEST_F(Clicks, OnlyTheTopmostButtonClicks) {
    Click(kOverlap, kOverlap);
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lowerClicks, 0);
    Click(kLowerOnly, kLowerOnly);
    EXPECT_EQ(lowerClicks, 1);
    EXPECT_EQ(upperClicks, 1);
}

TEST_F(Clicks, NonInteractableButtonOrBareGraphicOnTopSwallowsThePress) {
    upper->SetInteractable(false);
    Click(kOverlap, kOverlap);
    EXPECT_EQ(upperClicks, 0);
    EXPECT_EQ(lowerClicks, 0);

    // A full-screen panel without a button (a popup's backdrop) blocks every button below.
    upper->SetInteractable(true);
    MakeImage(hud, "backdrop", {0, 0}, {1600, 900});
    Click(kOverlap, kOverlap);
    Click(kLowerOnly, kLowerOnly);
    EXPECT_EQ(upperClicks, 0);
    EXPECT_EQ(lowerClicks, 0);
}

TEST_F(Clicks, ReleaseOverAnotherButtonClicksNeither) {
    Click(kOverlap, kLowerOnly);
    Click(kLowerOnly, kOverlap);
    EXPECT_EQ(upperClicks, 0);
    EXPECT_EQ(lowerClicks, 0);
}

TEST_F(Clicks, PressAndReleaseWithinOneFrameClicksOnce) {
    input.QueuePointerDown(kOverlap);
    input.QueuePointerUp(kOverlap);
    Frame();
    Frame();
    EXPECT_EQ(upperClicks, 1);
    EXPECT_FALSE(upper->IsPressed());
}

TEST_F(Clicks, ReleaseThenNewPressInOneFrameEndsTheOldPressAndStartsANewOne) {
    input.QueuePointerDown(kOverlap);
    Frame();
    input.QueuePointerUp(kOverlap);
    input.QueuePointerDown(kLowerOnly);
    Frame();
    EXPECT_EQ(upperClicks, 0);  // the release position is lost; the new press is elsewhere
    EXPECT_TRUE(lower->IsPressed());
    input.QueuePointerUp(kLowerOnly);
    Frame();
    EXPECT_EQ(lowerClicks, 1);
}

TEST_F(Clicks, PressedStateFollowsThePointerAndTintsTheTarget) {
    const auto* face = dynamic_cast<Image*>(upper->targetGraphic.Get());
    ASSERT_NE(face, nullptr);
    auto& label = MakeRect(upper->GetNode(), "label", {0, 0}, {80, 40})
                      .GetNode()
                      .AddComponent<engine::Text>();
    label.color = Color(0.2F, 0.2F, 0.2F, 1);

    input.QueuePointerDown(kOverlap);
    Frame();
    EXPECT_TRUE(upper->IsPressed());
    EXPECT_EQ(face->TintedColor(), upper->pressedColor);
    EXPECT_EQ(label.TintedColor(), label.color);  // labels keep their colour, only fade

    input.QueuePointerMove(kLowerOnly);
    Frame();
    EXPECT_FALSE(upper->IsPressed());
    EXPECT_FALSE(lower->IsPressed());
    input.QueuePointerMove(kOverlap);
    Frame();
    EXPECT_TRUE(upper->IsPressed());
    input.QueuePointerUp(kOverlap);
    Frame();
    EXPECT_FALSE(upper->IsPressed());
    EXPECT_EQ(upperClicks, 1);

    upper->SetInteractable(false);
    EXPECT_EQ(face->TintedColor(), upper->disabledColor);
    EXPECT_FLOAT_EQ(label.TintedColor().a, 0.5F);
}

TEST_F(Clicks, ChildGraphicsBelongToTheirButton) {
    MakeImage(upper->GetNode(), "icon", {0, 0}, {40, 40});
    Click(kOverlap, kOverlap);
    EXPECT_EQ(upperClicks, 1);
}

TEST_F(Clicks, ButtonDisabledOrHiddenDuringThePressDoesNotClick) {
    input.QueuePointerDown(kOverlap);
    Frame();
    upper->SetInteractable(false);
    input.QueuePointerUp(kOverlap);
    Frame();
    upper->SetInteractable(true);
    input.QueuePointerDown(kOverlap);
    Frame();
    upper->GetNode().SetActive(false);
    input.QueuePointerUp(kOverlap);
    Frame();
    EXPECT_EQ(upperClicks, 0);
    EXPECT_EQ(lowerClicks, 0);
}

TEST_F(Clicks, ClickFromCodeHonoursInteractable) {
    upper->Click();
    upper->SetInteractable(false);
    upper->Click();
    EXPECT_EQ(upperClicks, 1);
}

}  // namespace
