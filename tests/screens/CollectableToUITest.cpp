/*
 * Checks the icons that fly from a pick to a counter on the screen. A static Add finds the display
 * in the scene, takes the next icon of a fixed pool and moves it towards the counter frame by
 * frame; on arrival the icon is hidden, the callback runs and the counter swells or lights up. The
 * tests follow one flight step by step, then cover a full pool, a host switched off in flight,
 * both counter animations and refused calls.
 */
#include "screens/CollectableToUI.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/Log.h"
#include "engine/Vector2.h"
#include "screens/FlightDisplay.h"
#include "screens/HudFixture.h"

namespace {

using screens_test::kCounterColor;

void ExpectAt(const engine::Image& icon, engine::Vector2 expected) {
    const engine::Vector2 actual = icon.GetRectTransform().WorldPosition();
    EXPECT_NEAR(actual.x, expected.x, 1e-3F);
    EXPECT_NEAR(actual.y, expected.y, 1e-3F);
}

// Flights start after a frame of kFrame, as inside the frame of a pick: the first step counts
// that frame's time, so a one-second flight arrives four frames later.
class CollectableToUITest : public screens_test::HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        Frames(1);
    }

    CollectableToUI::CollectableEvent Arrival() {
        return [this] { ++arrivals; };
    }
    // Read from the live counter at each call, so the expected point follows a counter that has
    // been moved.
    engine::Vector2 TargetAt(StatsType type) const {
        return display.targets[static_cast<int>(type)]->WorldPosition();
    }

    screens_test::FlightDisplay display{scene};
    CollectableToUI& hud = *display.hud;
    int arrivals = 0;
};

// The start is the expected position of the icon in screen pixels, whichever space pos is given
// in.
struct StartCase {
    StatsType type;
    engine::Vector3 pos;
    engine::Vector2 start;
};

TEST_F(CollectableToUITest, FliesFromItsStartToTheMovingCounterAndCallsBackOnArrivalOnly) {
    // The board case checks the camera's conversion: at 90 pixels per unit around (800, 450),
    // world (2, 1) gives 800 + 180 = 980 and 450 + 90 = 540.
    const StartCase cases[] = {
        // A board position, through the main camera.
        {StatsType::Carrot, {2.0F, 1.0F, 0.0F}, {980.0F, 540.0F}},
        // Already in screen pixels.
        {StatsType::CarrotGold, {100.0F, 200.0F, 0.0F}, {100.0F, 200.0F}},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        arrivals = 0;
        // Read before Add, which moves the index on to the slot after the one it uses.
        const int slot = hud.DisplayerIndex();
        CollectableToUI::Add(c.type, c.pos, Arrival());
        engine::Image& icon = *hud.Displayer(slot);
        EXPECT_TRUE(icon.GetNode().ActiveSelf());
        EXPECT_EQ(icon.sprite, display.icons[static_cast<int>(c.type)]);
        ExpectAt(icon, c.start);

        Frames(1);
        ExpectAt(icon, engine::Vector2::Lerp(c.start, TargetAt(c.type), 0.25F));
        // The counter is read anew each frame.
        engine::RectTransform& target = *display.targets[static_cast<int>(c.type)];
        target.SetAnchoredPosition(target.AnchoredPosition() + engine::Vector2{0.0F, -300.0F});
        Frames(1);
        // The blend still runs from the original start, now to the moved counter. Stepping on from
        // the icon's current position would give a different point.
        ExpectAt(icon, engine::Vector2::Lerp(c.start, TargetAt(c.type), 0.5F));

        Frames(1);
        EXPECT_EQ(arrivals, 0);
        EXPECT_TRUE(icon.GetNode().ActiveSelf());
        Frames(1);
        EXPECT_EQ(arrivals, 1);
        EXPECT_FALSE(icon.GetNode().ActiveSelf());
        // Lets the counter's arrival animation run before the next case starts.
        Frames(2);
    }
}

TEST_F(CollectableToUITest, FlightsTakeThePoolsSlotsInTurnAndEveryOneCallsBack) {
    ASSERT_EQ(hud.DisplayersCount(), 20);
    EXPECT_EQ(display.holder->ChildCount(), 20U);
    CollectableToUI::Add(StatsType::Carrot, {}, Arrival());
    CollectableToUI::Add(StatsType::Carrot, {}, Arrival());
    EXPECT_TRUE(hud.Displayer(0)->GetNode().ActiveSelf());
    EXPECT_TRUE(hud.Displayer(1)->GetNode().ActiveSelf());
    for (int i = 2; i < 20; ++i) {
        CollectableToUI::Add(StatsType::Carrot, {}, Arrival());
    }
    // Twenty flights have used slots 0 to 19, so the index has wrapped round to the first.
    EXPECT_EQ(hud.DisplayerIndex(), 0);

    // The 21st, two frames later, takes over the oldest flight's icon.
    Frames(2);
    CollectableToUI::Add(StatsType::Meat, {}, Arrival());
    EXPECT_EQ(hud.DisplayerIndex(), 1);
    EXPECT_EQ(hud.Displayer(0)->sprite, display.icons[1]);
    // The pool does not grow when it is full; a busy icon is shared instead.
    EXPECT_EQ(display.holder->ChildCount(), 20U);

    // These frames complete the four that the first twenty flights need, while the 21st is only
    // halfway.
    Frames(2);
    EXPECT_EQ(arrivals, 20);
    // The oldest flight's arrival hid the icon that the newest still moves.
    EXPECT_FALSE(hud.Displayer(0)->GetNode().ActiveSelf());
    // The hidden icon does not stop the newest flight, which still arrives and reports.
    Frames(2);
    EXPECT_EQ(arrivals, 21);
}

TEST_F(CollectableToUITest, AHostDeactivatedInFlightNeverCallsBackAndComesBackAtRest) {
    CollectableToUI::Add(StatsType::Carrot, {}, Arrival());
    CollectableToUI::Add(StatsType::CarrotGold, {}, Arrival());
    // Four frames bring both flights in and the fifth is spent inside the counter animations,
    // which the two checks below depend on.
    Frames(5);
    ASSERT_EQ(arrivals, 2);
    // Mid-animation: the counters are off their resting look.
    ASSERT_NE(display.targets[0]->GetNode().LocalScale(), engine::Vector3::One());
    ASSERT_NE(display.targets[3]->GetNode().GetComponent<engine::Image>()->color, kCounterColor);

    CollectableToUI::Add(StatsType::Treasure, {}, Arrival());
    // Two of the four frames needed, so this flight is cut in mid-air.
    Frames(2);
    hud.GetNode().SetActive(false);
    Frames(8);
    {
        engine::Log::Capture log;
        CollectableToUI::Add(StatsType::Meat, {}, Arrival());
        Frames(8);
    }
    // Neither the cut flight nor the one added while the host was inactive has called back, though
    // eight frames would have been enough for both.
    EXPECT_EQ(arrivals, 2);

    hud.GetNode().SetActive(true);
    for (int slot = 0; slot < hud.DisplayersCount(); ++slot) {
        EXPECT_FALSE(hud.Displayer(slot)->GetNode().ActiveSelf()) << slot;
    }
    // Reactivation, not the end of an animation, restores the scale and colour here, because the
    // host was switched off partway.
    EXPECT_EQ(display.targets[0]->GetNode().LocalScale(), engine::Vector3::One());
    EXPECT_EQ(display.targets[3]->GetNode().GetComponent<engine::Image>()->color, kCounterColor);
}

TEST_F(CollectableToUITest, AScaleArrivalSwellsTheCounterFromOneWhateverItsScale) {
    engine::Node& counter = display.targets[0]->GetNode();
    counter.SetLocalScale({2.0F, 2.0F, 2.0F});
    CollectableToUI::Add(StatsType::Carrot, {}, Arrival());
    Frames(4);
    ASSERT_EQ(arrivals, 1);
    // The curve reads 1 on arrival and 0.5 a frame later, so a swell of 0.2 gives 1.2 and then
    // 1.1. Had the counter's own scale of 2 been the base, the results would be larger.
    EXPECT_EQ(counter.LocalScale(), engine::Vector3::One() * 1.2F);
    Frames(1);
    EXPECT_EQ(counter.LocalScale(), engine::Vector3::One() * 1.1F);
    // Nothing puts it back: the curve is expected to end near rest.
    Frames(2);
    EXPECT_EQ(counter.LocalScale(), engine::Vector3::One() * 1.1F);
}

TEST_F(CollectableToUITest, AHighlightArrivalBlendsTheCounterTowardsWhite) {
    const engine::Image& image = *display.targets[3]->GetNode().GetComponent<engine::Image>();
    CollectableToUI::Add(StatsType::CarrotGold, {}, Arrival());
    Frames(4);
    ASSERT_EQ(arrivals, 1);
    EXPECT_EQ(image.color, engine::Color::White());
    Frames(1);
    // Halfway down the curve the colour is an even mix of the resting colour and white. The scale
    // stays at one, so a highlight does not swell the counter as well.
    EXPECT_EQ(image.color, engine::Color::Lerp(kCounterColor, engine::Color::White(), 0.5F));
    EXPECT_EQ(display.targets[3]->GetNode().LocalScale(), engine::Vector3::One());
}

TEST_F(CollectableToUITest, AKindWithoutARecordOrASceneWithoutTheDisplayIsRefused) {
    EXPECT_THROW(CollectableToUI::Add(StatsType::Seconds, {}, Arrival()), std::out_of_range);
    // The refused call must not use up a slot.
    EXPECT_EQ(hud.DisplayerIndex(), 0);

    scene.Destroy(hud.GetNode());
    try {
        CollectableToUI::Add(StatsType::Carrot, {}, Arrival());
        // Reached if Add returns normally, which would otherwise let the test pass without
        // checking the message.
        ADD_FAILURE() << "no display in the scene";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "No CollectableToUI in the scene");
    }
}

}  // namespace
