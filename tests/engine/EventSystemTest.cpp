/*
 * Checks how pointer and key input reaches the buttons of a scene. Input is queued first and takes
 * effect in the next Frame(), where the EventSystem finds the topmost graphic under the pointer,
 * tracks the press and moves or submits the keyboard focus. Raycast covers the hit order by
 * itself, Clicks adds two overlapping buttons that count their clicks, and Focus adds a grid of
 * named buttons that log theirs. Because focus, held keys and the visible marker carry over from
 * frame to frame, the order of the steps within a test matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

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
using engine::InputAction;
using engine::Node;
using engine::Vector2;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Raycast : public testing_support::UiFixture {};

// The result is the draw order backwards: higher sorting order first, then the later of two
// canvases with equal order, then later siblings, with a parent after its children.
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
    // 150 to the right is still inside the panel, which reaches 200 from the centre, but outside
    // the other images, which reach 50 at most.
    EXPECT_THAT(EventSystem::RaycastAll(scene, centre + Vector2(150, 0)), ElementsAre(&panel));
    EXPECT_THAT(EventSystem::RaycastAll(scene, {10, 10}), IsEmpty());
}

// Each extra element covers the same point as the panel and is left out for a different reason.
// The blocker's canvas has order 9, so it would head the list if its inactive canvas were not
// skipped.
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

// The query takes no position but uses the pointer's current one, so each queued move needs a
// Frame() before it shows.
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
    // upper is created second under the same canvas, which puts it on top where the two overlap.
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

    // Press and release go into separate frames, so the press is already established when the
    // release arrives.
    void Click(Vector2 down, Vector2 up) {
        input.QueuePointerDown(down);
        Frame();
        input.QueuePointerUp(up);
        Frame();
    }

    static constexpr Vector2 kOverlap{800, 450};
    static constexpr Vector2 kLowerOnly{650, 450};

    // Member initialisers run before the constructor's body, so the canvas exists by the time
    // MakeButton needs it.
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

// A button that cannot be used still stops the press; it does not pass through to the button
// below.
TEST_F(Clicks, NonInteractableButtonOrBareGraphicOnTopSwallowsThePress) {
    upper->SetInteractable(false);
    Click(kOverlap, kOverlap);
    EXPECT_EQ(upperClicks, 0);
    EXPECT_EQ(lowerClicks, 0);

    // A full-screen panel without a button (a popup's backdrop) blocks every button below.
    upper->SetInteractable(true);
    // Added after both buttons, so it is drawn over them and takes every press on the screen.
    MakeImage(hud, "backdrop", {0, 0}, {1600, 900});
    Click(kOverlap, kOverlap);
    Click(kLowerOnly, kLowerOnly);
    EXPECT_EQ(upperClicks, 0);
    EXPECT_EQ(lowerClicks, 0);
}

// A click needs press and release on the same button. Both directions are tried, from the upper to
// the lower one and back.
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
    // The second frame has no new input and shows that the click is not counted again.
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

// The pressed look lasts while the held pointer is over the button where the press began. Sliding
// off lifts it without ending the press, so coming back and releasing there still clicks.
TEST_F(Clicks, PressedStateFollowsThePointerAndTintsTheTarget) {
    // MakeButton sets no target graphic, so finding the image here shows that a new button picks
    // up the one on its own node.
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
    // The pointer is now over lower, but the press began on upper, so lower does not take it over.
    EXPECT_FALSE(lower->IsPressed());
    input.QueuePointerMove(kOverlap);
    Frame();
    EXPECT_TRUE(upper->IsPressed());
    input.QueuePointerUp(kOverlap);
    Frame();
    EXPECT_FALSE(upper->IsPressed());
    EXPECT_EQ(upperClicks, 1);

    // No Frame() follows: the tint changes as soon as the button stops being interactable. The
    // label's alpha of 1 drops to 0.5.
    upper->SetInteractable(false);
    EXPECT_EQ(face->TintedColor(), upper->disabledColor);
    EXPECT_FLOAT_EQ(label.TintedColor().a, 0.5F);
}

// The icon is on top and has no button of its own, so the press goes to the button above it in the
// hierarchy. A bare graphic outside any button would swallow it, as the backdrop does.
TEST_F(Clicks, ChildGraphicsBelongToTheirButton) {
    MakeImage(upper->GetNode(), "icon", {0, 0}, {40, 40});
    Click(kOverlap, kOverlap);
    EXPECT_EQ(upperClicks, 1);
}

// The button changes between press and release, first by being made non-interactable, then by
// being hidden. In the second case lower is the topmost button at the release, and it must not
// click either, since the press was not its own.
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

// Click() acts at once, without input or a frame, but is still refused while the button is not
// interactable.
TEST_F(Clicks, ClickFromCodeHonoursInteractable) {
    upper->Click();
    upper->SetInteractable(false);
    upper->Click();
    EXPECT_EQ(upperClicks, 1);
}

// A grid of buttons, 200 × 100 each, 300 apart across and 200 apart down:
//   a b c
//   d e f
class Focus : public testing_support::UiFixture {
  protected:
    Focus() {
        events = &scene.CreateNode("events").AddComponent<EventSystem>();
        // Positions are offsets from the centre of the canvas with y pointing up, so a, b and c
        // form the upper row. On the screen, e at (0, -100) is centred on (800, 350).
        const std::array<Vector2, 6> positions{
            {{-300, 100}, {0, 100}, {300, 100}, {-300, -100}, {0, -100}, {300, -100}}};
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const std::string name(1, static_cast<char>('a' + i));
            buttons[name] = MakeButton(hud, name, positions.at(i), {200, 100});
        }
    }

    Button* MakeButton(Node& canvas, const std::string& name, Vector2 position, Vector2 size) {
        Button& button = MakeImage(canvas, name, position, size).GetNode().AddComponent<Button>();
        // The name is captured by value because the handler outlives the caller's string, which in
        // the constructor lasts for one turn of the loop.
        button.onClick.Add([this, name] { clicks.push_back(name); });
        return &button;
    }

    void Press(InputAction action) {
        input.QueueAction(action);
        Frame();
    }

    // Gives a name instead of a pointer so that failures are readable; "none" stands for no
    // focused button.
    std::string Focused() const {
        const Button* focused = events->FocusedButton();
        return focused != nullptr ? focused->GetNode().Name() : "none";
    }

    Node& hud = MakeCanvas("hud");
    EventSystem* events = nullptr;
    std::map<std::string, Button*> buttons;
    std::vector<std::string> clicks;
};

TEST_F(Focus, NavigationGoesToTheNearestButtonThatWayAndStaysWhenThereIsNone) {
    struct Move {
        const char* from;
        InputAction action;
        const char* to;
    };
    const std::array<Move, 12> moves{{
        {"a", InputAction::NavigateRight, "b"},
        {"b", InputAction::NavigateRight, "c"},
        {"c", InputAction::NavigateRight, "c"},
        {"c", InputAction::NavigateLeft, "b"},
        {"a", InputAction::NavigateLeft, "a"},
        {"a", InputAction::NavigateUp, "a"},
        {"a", InputAction::NavigateDown, "d"},
        {"b", InputAction::NavigateDown, "e"},
        {"f", InputAction::NavigateUp, "c"},
        {"e", InputAction::NavigateLeft, "d"},
        {"f", InputAction::NavigateDown, "f"},
        {"d", InputAction::NavigateRight, "e"},
    }};
    for (const Move& move : moves) {
        // Setting the focus afresh makes each row independent of the one before. Rows that end
        // where they start, such as c to the right, show that the focus does not wrap around.
        events->SetFocus(buttons.at(move.from));
        Press(move.action);
        EXPECT_EQ(Focused(), move.to)
            << "from " << move.from << " by " << static_cast<int>(move.action);
    }
    EXPECT_THAT(clicks, IsEmpty());
}

TEST_F(Focus, AWideButtonStraightBelowIsReachedFromEveryButtonAbove) {
    buttons.at("d")->GetNode().SetActive(false);
    buttons.at("e")->GetNode().SetActive(false);
    buttons.at("f")->GetNode().SetActive(false);
    // The button spans x -450 to 450 and so lies below all three columns, though its centre is 300
    // away sideways from those of a and c.
    MakeButton(hud, "wide", {0, -300}, {900, 100});
    for (const char* from : {"a", "b", "c"}) {
        events->SetFocus(buttons.at(from));
        Press(InputAction::NavigateDown);
        EXPECT_EQ(Focused(), "wide") << from;
    }
}

TEST_F(Focus, ASmallButtonBelowARowIsReachedFromItsEndsToo) {
    buttons.at("d")->GetNode().SetActive(false);
    buttons.at("e")->GetNode().SetActive(false);
    buttons.at("f")->GetNode().SetActive(false);
    // This one spans x -100 to 100 and y -80 to 0. From a, which ends at x -200 and y 50, it is
    // 100 away sideways but only 50 down, and Down must still find it.
    buttons["later"] = MakeButton(hud, "later", {0, -40}, {200, 80});
    for (const char* from : {"a", "b", "c"}) {
        events->SetFocus(buttons.at(from));
        Press(InputAction::NavigateDown);
        EXPECT_EQ(Focused(), "later") << from;
    }
    Press(InputAction::NavigateUp);
    EXPECT_EQ(Focused(), "c") << "the way back returns where the move came from";
    // Setting the focus directly forgets the move from c, so Up is decided by position alone.
    events->SetFocus(buttons.at("later"));
    Press(InputAction::NavigateUp);
    EXPECT_EQ(Focused(), "b") << "without a move to undo, the button straight above wins";
}

TEST_F(Focus, SubmitClicksTheFocusedButtonOnceAndTheFirstUseOnlyFocuses) {
    Press(InputAction::Submit);
    EXPECT_EQ(Focused(), "a") << "reading order: top row, leftmost";
    EXPECT_THAT(clicks, IsEmpty());
    Press(InputAction::Submit);
    EXPECT_THAT(clicks, ElementsAre("a"));

    // With no focus left, the next key has nothing to start from and lands on the default again.
    events->SetFocus(nullptr);
    Press(InputAction::NavigateDown);
    EXPECT_EQ(Focused(), "a") << "a first move lands on the default, it does not move from it";
    Press(InputAction::NavigateDown);
    // Both actions arrive in one frame. The second Down went from a to d; the move to e is applied
    // before the Submit, so e is clicked and not d.
    input.QueueAction(InputAction::NavigateRight);
    Press(InputAction::Submit);
    EXPECT_EQ(Focused(), "e");
    EXPECT_THAT(clicks, ElementsAre("a", "e"));
}

// Pause presses nothing itself but counts as keyboard use. The Submit after it therefore clicks,
// where a Submit coming first would have shown the focus and nothing more.
TEST_F(Focus, APauseKeyShowsTheFocusSoTheNextSubmitPresses) {
    Press(InputAction::Pause);
    EXPECT_TRUE(events->FocusVisible());
    Press(InputAction::Submit);
    EXPECT_THAT(clicks, ElementsAre("a"));
}

TEST_F(Focus, AButtonMarkedSelectOnOpenIsTheDefault) {
    // Without the mark the default would be a, the first in reading order.
    buttons.at("f")->selectOnOpen = true;
    Press(InputAction::NavigateLeft);
    EXPECT_EQ(Focused(), "f");
}

TEST_F(Focus, DisabledAndHiddenButtonsAreSkippedAndAHiddenFocusIsReplaced) {
    buttons.at("b")->SetInteractable(false);
    events->SetFocus(buttons.at("a"));
    Press(InputAction::NavigateRight);
    EXPECT_EQ(Focused(), "c");
    buttons.at("e")->GetNode().SetActive(false);
    events->SetFocus(buttons.at("d"));
    Press(InputAction::NavigateRight);
    EXPECT_EQ(Focused(), "f");

    buttons.at("f")->GetNode().SetActive(false);
    // The marker disappears as soon as its button is hidden, before any frame has run; a new focus
    // is found in the frame below.
    EXPECT_FALSE(events->FocusVisible());
    Frame();
    EXPECT_EQ(Focused(), "a") << "a marked focus moves to the default by the end of the frame";
    EXPECT_TRUE(events->FocusVisible());

    buttons.at("a")->SetInteractable(false);
    Press(InputAction::Submit);
    EXPECT_THAT(clicks, IsEmpty()) << "the frame's Submit only re-focused: " << Focused();
}

TEST_F(Focus, APopupCanvasAboveHoldsTheFocusUntilItCloses) {
    events->SetFocus(buttons.at("b"));
    Press(InputAction::NavigateDown);
    EXPECT_EQ(Focused(), "e");
    Node& popup = MakeCanvas("popup", 5);
    // ok is created first, but cancel is further left in the same row, so reading order makes
    // cancel the default. Both lie below the grid, so an Up that ignored the popup would reach the
    // buttons behind it.
    MakeButton(popup, "ok", {300, -300}, {200, 100});
    MakeButton(popup, "cancel", {-300, -300}, {200, 100});
    Frame();
    EXPECT_EQ(Focused(), "cancel") << "the visible focus went up to the popup's default";
    for (const InputAction action : {InputAction::NavigateUp, InputAction::NavigateRight,
                                     InputAction::NavigateUp, InputAction::NavigateLeft}) {
        Press(action);
        EXPECT_THAT(Focused(), testing::AnyOf("ok", "cancel"));
    }
    Press(InputAction::Submit);
    EXPECT_THAT(clicks, ElementsAre("cancel"));

    popup.SetActive(false);
    Frame();
    EXPECT_EQ(Focused(), "e") << "back on the button that had the focus when the popup came";
}

// When a popup closes over a screen that stayed, the earlier focus returns. Here the screen under
// it goes too, so the f remembered for it must be forgotten.
TEST_F(Focus, AButtonWhoseScreenWentDoesNotTakeTheFocusBackWhenItShowsAgain) {
    events->SetFocus(buttons.at("e"));
    Press(InputAction::NavigateRight);
    ASSERT_EQ(Focused(), "f");
    Node& popup = MakeCanvas("popup", 5);
    MakeButton(popup, "ok", {300, -300}, {200, 100});
    Frame();
    ASSERT_EQ(Focused(), "ok");
    // The popup's answer leads to another screen: both go in one frame.
    Node& other = MakeCanvas("other");
    MakeButton(other, "next", {0, 0}, {200, 100});
    popup.SetActive(false);
    hud.SetActive(false);
    Frame();
    EXPECT_EQ(Focused(), "next");
    other.SetActive(false);
    hud.SetActive(true);
    Frame();
    EXPECT_EQ(Focused(), "a") << "the screen opens on its default, as any screen does";
}

TEST_F(Focus, AKeyHeldWhenNewButtonsCameDoesNotWalkThemUntilPressedAgain) {
    // Stands for a key that is still held down, as opposed to the fresh press that Press() queues.
    const auto repeat = [this](InputAction action) {
        input.QueueActionRepeat(action);
        Frame();
    };
    events->SetFocus(buttons.at("a"));
    Press(InputAction::NavigateRight);
    repeat(InputAction::NavigateRight);
    EXPECT_EQ(Focused(), "c") << "a held arrow walks the buttons it was pressed on";

    events->navigationEnabled = false;
    // This frame lets the event system run with navigation off; switching it off and on again with
    // no frame between would leave it nothing to notice.
    Frame();
    events->navigationEnabled = true;
    repeat(InputAction::NavigateLeft);
    EXPECT_EQ(Focused(), "c") << "held while the keys had another meaning (play)";

    Node& panel = MakeCanvas("panel", 5);
    MakeButton(panel, "ok", {300, -300}, {200, 100});
    MakeButton(panel, "cancel", {-300, -300}, {200, 100});
    Press(InputAction::NavigateLeft);
    EXPECT_EQ(Focused(), "cancel");
    panel.SetActive(false);
    Frame();
    ASSERT_EQ(Focused(), "c");
    repeat(InputAction::NavigateLeft);
    EXPECT_EQ(Focused(), "c") << "held since before the panel went";
    // A fresh press moves from c to b and makes the key count again, so the repeat goes on to a.
    Press(InputAction::NavigateLeft);
    repeat(InputAction::NavigateLeft);
    EXPECT_EQ(Focused(), "a") << "pressed again, it walks";
}

TEST_F(Focus, OfButtonsEquallyNearTheOneMarkedToOpenOnWins) {
    for (const char* name : {"a", "c", "d", "f"}) {
        buttons.at(name)->GetNode().SetActive(false);
    }
    // b sits centred above the gap between two buttons.
    buttons.at("e")->GetNode().SetActive(false);
    // left and right lie 150 to either side of b and equally far below it, so distance cannot
    // decide between them.
    Button* left = MakeButton(hud, "left", {-150, -100}, {200, 100});
    Button* right = MakeButton(hud, "right", {150, -100}, {200, 100});
    events->SetFocus(buttons.at("b"));
    Press(InputAction::NavigateDown);
    EXPECT_EQ(Focused(), "left") << "first in draw order";
    right->selectOnOpen = true;
    events->SetFocus(buttons.at("b"));
    Press(InputAction::NavigateDown);
    EXPECT_EQ(Focused(), "right");
    EXPECT_NE(left, nullptr);
}

// SetFocus(nullptr) or a new scene leaves the first key to show the focus; ShowFocus does that
// beforehand, so the first Submit is already a click.
TEST_F(Focus, ShowFocusShowsTheMarkerAtOnceSoTheFirstSubmitPresses) {
    events->ShowFocus(buttons.at("e"));
    Frame();
    EXPECT_TRUE(events->FocusVisible());
    Press(InputAction::Submit);
    EXPECT_THAT(clicks, ElementsAre("e"));
}

TEST_F(Focus, ABackdropOnTheSameCanvasKeepsTheFocusOffTheButtonsItCovers) {
    // The backdrop is drawn after the grid and covers it, while ok is added later still and stays
    // on top. Only ok can then take the focus.
    MakeImage(hud, "backdrop", {0, 0}, {1600, 900});
    Button* ok = MakeButton(hud, "ok", {0, -300}, {200, 100});
    EXPECT_THAT(EventSystem::FocusCandidates(scene), ElementsAre(ok));
    Press(InputAction::NavigateUp);
    EXPECT_EQ(Focused(), "ok");
    ok->GetNode().SetActive(false);
    // With ok hidden no candidate is left, and the focus ends up empty instead of falling back to
    // a covered button.
    Press(InputAction::Submit);
    EXPECT_EQ(Focused(), "none");
}

TEST_F(Focus, APointerPressHidesTheMarkerAndKeyboardUseBringsItBack) {
    Press(InputAction::NavigateRight);
    EXPECT_TRUE(events->FocusVisible());
    // This is the centre of e. Press and release share a frame, so the click, the change of focus
    // and the hidden marker are all due after one Frame().
    input.QueuePointerDown({800, 350});
    input.QueuePointerUp({800, 350});
    Frame();
    EXPECT_THAT(clicks, ElementsAre("e"));
    EXPECT_FALSE(events->FocusVisible());
    EXPECT_EQ(Focused(), "e") << "the pressed button takes the focus";
    Press(InputAction::NavigateRight);
    EXPECT_TRUE(events->FocusVisible());
    EXPECT_EQ(Focused(), "f");
}

TEST_F(Focus, WithNavigationOffTheKeysLeaveTheButtonsAloneUntilItComesBack) {
    events->SetFocus(buttons.at("b"));
    Press(InputAction::NavigateDown);
    events->navigationEnabled = false;
    // Checked without a frame: switching navigation off hides the marker at once.
    EXPECT_FALSE(events->FocusVisible());
    Press(InputAction::NavigateRight);
    Press(InputAction::Submit);
    EXPECT_FALSE(events->FocusVisible()) << "steering is not keyboard use of the UI";
    EXPECT_THAT(clicks, IsEmpty());
    events->navigationEnabled = true;
    // The marker counts as shown again, so this Submit clicks whichever button has the focus
    // instead of merely revealing it.
    Press(InputAction::Submit);
    EXPECT_THAT(clicks, ElementsAre(Focused()));
}

}  // namespace
