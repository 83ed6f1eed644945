/*
 * Drives an on-screen stick with queued pointer and touch events and checks its direction, the
 * position of its knob and the axis values the input publishes. The tests only queue events;
 * running a frame makes the engine act on them, so expectations about a drag come after that
 * frame. The fixture builds a fresh stick on a canvas for each test. Later tests put buttons or a
 * panel above or below it, or change the screen size, to see which widget gets a press.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Joystick.h"
#include "engine/UiFixture.h"

using engine::Input;
using engine::Joystick;
using engine::Node;
using engine::RectTransform;
using engine::Vector2;

namespace {

// A 200 × 200 stick whose centre is at (150, 150) reference units from the bottom-left corner.
class JoystickDrag : public testing_support::UiFixture {
  protected:
    // hud is set by its member initialiser before this body runs, so the canvas already exists for
    // the stick to hang on.
    JoystickDrag() {
        RectTransform& area = MakeRect(hud, "joystick", {150, 150}, {200, 200});
        // With both anchors on the bottom-left corner, the anchored position counts from that
        // corner.
        area.SetAnchors({0, 0}, {0, 0});
        area.GetNode().AddComponent<engine::Image>();
        knob = &MakeRect(area.GetNode(), "knob", {0, 0}, {80, 80});
        knob->GetNode().AddComponent<engine::Image>();
        stick = &area.GetNode().AddComponent<Joystick>();
        stick->knob = knob;
    }

    // Press and move are handled in the same frame. Nothing is released, so the drag goes on until
    // a test queues an up event.
    void Drag(Vector2 from, Vector2 to) {
        input.QueuePointerDown(from);
        input.QueuePointerMove(to);
        Frame();
    }
    float Published(const char* axis) { return input.GetAxis(axis); }

    Node& hud = MakeCanvas("hud");
    RectTransform* knob = nullptr;
    Joystick* stick = nullptr;
};

TEST_F(JoystickDrag, DragGivesAxesFromTheCentreAndMovesTheKnob) {
    Drag({150, 150}, {200, 130});
    EXPECT_TRUE(stick->IsDragging());
    // The pointer is 50 right of and 20 below the centre. Divided by the radius of 100, half the
    // stick's width, that gives 0.5 and -0.2.
    EXPECT_EQ(stick->Direction(), Vector2(0.5F, -0.2F));
    EXPECT_EQ(knob->AnchoredPosition(), Vector2(50, -20));
    EXPECT_FLOAT_EQ(Published(Input::kHorizontal), 0.5F);
    EXPECT_FLOAT_EQ(Published(Input::kVertical), -0.2F);
}

TEST_F(JoystickDrag, AxesAreClampedToTheUnitCircleAndTheKnobToHandleRange) {
    stick->handleRange = 0.5F;
    // The offset of (300, 300) is beyond the radius, so the direction is cut to length 1 with
    // about 0.707 on each axis. A handleRange of 0.5 then holds the knob to 50 units from the
    // centre, about 35.4 on each axis.
    Drag({150, 150}, {450, 450});
    const float d = std::sqrt(0.5F);
    EXPECT_EQ(stick->Direction(), Vector2(d, d));
    EXPECT_EQ(knob->AnchoredPosition(), Vector2(50 * d, 50 * d));
    EXPECT_NEAR(stick->Direction().Length(), 1.0F, 1e-5F);
}

TEST_F(JoystickDrag, ReleaseRecentresAndPublishesZero) {
    Drag({150, 150}, {250, 150});
    input.QueuePointerUp({250, 150});
    Frame();
    EXPECT_FALSE(stick->IsDragging());
    EXPECT_EQ(stick->Direction(), Vector2::Zero());
    EXPECT_EQ(knob->AnchoredPosition(), Vector2::Zero());
    EXPECT_FLOAT_EQ(Published(Input::kHorizontal), 0.0F);
}

TEST_F(JoystickDrag, PressOutsideDoesNotDragAndDeviceAxesAreMirrored) {
    input.SetDeviceAxis(Input::kHorizontal, -1.0F);
    // The press lands outside the stick, so moving onto it afterwards starts no drag. The stick
    // then shows the device axis, with the knob a full 100 units to the left.
    Drag({800, 450}, {150, 150});
    EXPECT_FALSE(stick->IsDragging());
    EXPECT_FLOAT_EQ(stick->Horizontal(), -1.0F);
    EXPECT_EQ(knob->AnchoredPosition(), Vector2(-100, 0));

    // Keys held on two axes still move the knob no further than its range.
    input.SetDeviceAxis(Input::kVertical, 1.0F);
    Frame();
    // Axis values of -1 and 1 together have length 1.41 before they are cut to 1.
    EXPECT_NEAR(stick->Direction().Length(), 1.0F, 1e-5F);
}

TEST_F(JoystickDrag, RadiusIsMeasuredOnScreen) {
    SetScreen(3200, 1800);
    // The centre is now at (300, 300) on screen and the radius is 200, so a move of 100 gives 0.5,
    // while the knob still moves in reference units.
    Drag({300, 300}, {400, 300});
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5F);
    EXPECT_EQ(knob->AnchoredPosition(), Vector2(50, 0));
}

TEST_F(JoystickDrag, DeadZoneZeroesShortDeflections) {
    stick->deadZone = 0.3F;
    // A move of 20 out of 100 is 0.2, which is below the dead zone of 0.3.
    Drag({150, 150}, {170, 150});
    EXPECT_EQ(stick->Direction(), Vector2::Zero());
}

TEST_F(JoystickDrag, PressOnTheStickDoesNotClickAButtonBelowIt) {
    scene.CreateNode("events").AddComponent<engine::EventSystem>();
    Node& below = MakeImage(hud, "below", {150, 150}, {300, 300}).GetNode();
    below.GetComponent<RectTransform>()->SetAnchors({0, 0}, {0, 0});
    // Created after the stick, the button would be drawn over it; as first sibling it lies below.
    below.SetAsFirstSibling();
    int clicks = 0;
    below.AddComponent<engine::Button>().onClick.Add([&clicks] { ++clicks; });

    Drag({160, 160}, {160, 160});
    EXPECT_TRUE(stick->IsDragging());
    input.QueuePointerUp({160, 160});
    Frame();
    EXPECT_EQ(clicks, 0);

    // A widget drawn over the stick takes the press instead.
    below.SetAsLastSibling();
    Drag({160, 160}, {160, 160});
    EXPECT_FALSE(stick->IsDragging());
}

// Two thumbs: one steers on the stick while the other presses a button; a third finger is
// ignored, and the stick's finger never reaches the button below it.
TEST_F(JoystickDrag, AFingerOnTheStickSteersWhileAnotherPressesAButton) {
    scene.CreateNode("events").AddComponent<engine::EventSystem>();
    Node& meat = MakeImage(hud, "meat", {700, 150}, {100, 100}).GetNode();
    meat.GetComponent<RectTransform>()->SetAnchors({0, 0}, {0, 0});
    int clicks = 0;
    meat.AddComponent<engine::Button>().onClick.Add([&clicks] { ++clicks; });
    using Phase = Input::TouchPhase;
    Frame();

    input.QueueTouch(1, Phase::Down, {150, 150});
    input.QueueTouch(1, Phase::Move, {250, 150});
    input.QueueTouch(2, Phase::Down, {700, 150});
    // Finger 3 lands on the stick while finger 1 already steers it, so it must neither take over
    // the drag nor become the pointer.
    input.QueueTouch(3, Phase::Down, {160, 140});
    Frame();
    EXPECT_TRUE(stick->IsDragging());
    EXPECT_FLOAT_EQ(Published(Input::kHorizontal), 1.0F);
    EXPECT_TRUE(input.GetPointerHeld()) << "the second finger is the pointer";
    EXPECT_EQ(input.PointerPosition(), Vector2(700, 150));

    input.QueueTouch(2, Phase::Up, {700, 150});
    input.QueueTouch(3, Phase::Up, {160, 140});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(Published(Input::kHorizontal), 1.0F) << "still steering";

    input.QueueTouch(1, Phase::Up, {250, 150});
    Frame();
    EXPECT_FALSE(stick->IsDragging());
    EXPECT_FLOAT_EQ(Published(Input::kHorizontal), 0.0F);
    EXPECT_EQ(clicks, 1) << "the stick's finger pressed nothing";
}

// With something drawn over it (a panel), the stick takes no finger: the panel's buttons get it.
TEST_F(JoystickDrag, AFingerOnACoveredStickIsThePointer) {
    // Created after the stick under the same canvas, the panel is drawn over it.
    Node& panel = MakeImage(hud, "panel", {150, 150}, {300, 300}).GetNode();
    panel.GetComponent<RectTransform>()->SetAnchors({0, 0}, {0, 0});
    Frame();
    input.QueueTouch(1, Input::TouchPhase::Down, {160, 160});
    Frame();
    EXPECT_FALSE(stick->IsDragging());
    EXPECT_TRUE(input.GetPointerDown());
}

TEST_F(JoystickDrag, HidingTheStickMidDragStopsThePlayer) {
    Drag({150, 150}, {250, 150});
    stick->GetNode().SetActive(false);
    // No frame runs after the node is switched off, so the stick has to zero its axis at that
    // moment and not in a later update.
    EXPECT_FLOAT_EQ(Published(Input::kHorizontal), 0.0F);
    EXPECT_FALSE(stick->IsDragging());
}

}  // namespace
