/*
 * Walks a rabbit onto items on a small board and checks when each item takes effect and when its
 * node goes. An item is built with AddItem, Touch moves the rabbit onto it and runs the frame in
 * which the pickup reacts, and Frames then lets the disappearing glow and the flying icon play
 * out. Frames last a quarter of a second, so the expected values are counted in whole frames, with
 * Touch itself using the first. Nodes are watched through an engine::Ref, since the item
 * references dangle once the node is destroyed.
 */
#include "actors/Pickup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "actors/PickupBoots.h"
#include "actors/PickupCarrot.h"
#include "actors/PickupMeat.h"
#include "actors/PickupTreasure.h"
#include "actors/PickupWorld.h"
#include "engine/Log.h"
#include "engine/Ref.h"

namespace {

using actors_test::kGlowColor;

class PickupTest : public actors_test::PickupWorld {};

struct CreditCase {
    const char* name;
    // Takes the fixture as an argument because the table is built before any item exists; AddItem
    // has to be public in PickupWorld to be reached through this reference.
    std::function<Pickup&(PickupTest&)> make;
    StatsType icon;
    // What the arrival changes: seconds left, treasures.
    float seconds;
    // Also the expected number of wins, as the target is one treasure.
    std::int32_t treasures;
};

// With a target of one treasure, a clock that is stopped so that only items move it, and items
// gone two frames after the touch, before their icons land.
TEST_F(PickupTest, AnItemsEffectTakesHoldWhenItsIconArrivesNotAtTheTouch) {
    const CreditCase cases[] = {
        {"carrot",
         [](PickupTest& t) -> Pickup& {
             // The return type Pickup& is spelled out, as a deduced one would drop the reference
             // and make a copy of the item.
             return t.AddItem<PickupCarrot>({1, 1}, "Carrot");
         },
         StatsType::Carrot, 3.0F, 0},
        {"treasure",
         [](PickupTest& t) -> Pickup& {
             return t.AddItem<PickupTreasure>({1, 1}, "Treasure");
         },
         StatsType::Treasure, 0.0F, 1},
    };
    int won = 0;
    session.OnGameWon.Add([&won] { ++won; });
    for (const CreditCase& c : cases) {
        SCOPED_TRACE(c.name);
        session.StartPlaying(1, 10.0F);
        session.StopPlaying();
        won = 0;
        Pickup& item = c.make(*this);
        Animation(item).m_duration = 0.5F;
        const engine::Ref<engine::Node> node = &item.GetNode();
        // Read before the touch, because the item's icon is expected in the displayer that is next
        // at that moment.
        const int slot = display.hud->DisplayerIndex();

        Touch(item);
        EXPECT_TRUE(item.Picked());
        EXPECT_EQ(display.hud->Displayer(slot)->sprite, display.icons[static_cast<int>(c.icon)]);
        EXPECT_EQ(GameplaySession::SecondsLeft(), 10.0F);
        EXPECT_EQ(GameplaySession::GetStat(StatsType::Meat), 0);
        EXPECT_EQ(GameplaySession::GetStat(StatsType::Treasure), 0);
        Frames(3);
        EXPECT_FALSE(node);
        EXPECT_EQ(won, 0);

        // The fourth frame after the touch lands the icon: a carrot makes 10 seconds 13, a
        // treasure reaches the target and wins.
        Frames(1);
        EXPECT_EQ(GameplaySession::SecondsLeft(), 10.0F + c.seconds);
        EXPECT_EQ(GameplaySession::GetStat(StatsType::Treasure), c.treasures);
        // A carrot is time, not a counted carrot.
        EXPECT_EQ(GameplaySession::GetStat(StatsType::Carrot), 0);
        EXPECT_EQ(won, c.treasures);
        // Both cases use cell (1, 1), so the rabbit has to leave it before the next item is put
        // there.
        StepAway();
        Frames(2);
    }
    EXPECT_EQ(sources[3]->PlayCount(), 2U);
}

// Meat is the rabbit's to drop from the touch on; its icon still flies to the counter, which
// already shows it, and the landing counts nothing more.
TEST_F(PickupTest, MeatIsHeldFromTheTouchWhileItsIconFlies) {
    session.StartPlaying(1, 10.0F);
    PickupMeat& meat = AddItem<PickupMeat>({1, 1}, "Meat");
    const int slot = display.hud->DisplayerIndex();

    Touch(meat);
    EXPECT_EQ(GameplaySession::GetStat(StatsType::Meat), 1);
    EXPECT_EQ(display.hud->Displayer(slot)->sprite,
              display.icons[static_cast<int>(StatsType::Meat)]);
    EXPECT_EQ(sources[3]->PlayCount(), 1U);

    // Eight frames outlast the flight, which lands on the fourth frame after a touch in the test
    // above.
    Frames(8);
    EXPECT_EQ(GameplaySession::GetStat(StatsType::Meat), 1);
}

TEST_F(PickupTest, AnItemReactsToItsFirstTouchOnly) {
    PickupMeat& meat = AddItem<PickupMeat>({2, 2}, "Meat");
    Touch(meat);
    StepAway();
    // A frame apart ends the contact, so the second touch is a new meeting.
    Frames(1);
    // Still there, disappearing, when the rabbit comes back.
    Touch(meat);
    Frames(6);
    EXPECT_EQ(GameplaySession::GetStat(StatsType::Meat), 1);
    EXPECT_EQ(sources[3]->PlayCount(), 1U);
}

TEST_F(PickupTest, TheCellIsFreeAtOnceWhileOnlyTheGlowShowsAndThenTheItemGoes) {
    PickupCarrot& carrot = AddItem<PickupCarrot>({3, 2}, "Carrot");
    const engine::Ref<engine::Node> node = &carrot.GetNode();
    ASSERT_TRUE(GridObjectsController::GetObjectsAt({3, 2}).has_value());

    Touch(carrot);
    EXPECT_FALSE(GridObjectsController::GetObjectsAt({3, 2}).has_value());
    EXPECT_FALSE(carrot.GetNode().FindChild("Picture")->ActiveSelf());
    engine::Node& glow = Glow(carrot);
    EXPECT_TRUE(glow.ActiveInHierarchy());
    EXPECT_FALSE(glow.GetComponent<GlowAnimator>()->Enabled());
    // A quarter through, on the curve applied twice for the scale, uniformly from the x scale.
    EXPECT_EQ(glow.LocalScale(), engine::Vector3::One() * 2.125F);
    // The alpha has lost the same quarter: 0.8 x 0.75 = 0.6.
    EXPECT_FLOAT_EQ(glow.GetComponent<engine::SpriteRenderer>()->color.a, 0.6F);
    EXPECT_EQ(glow.GetComponent<engine::SpriteRenderer>()->color.r, kGlowColor.r);

    // With the touch's own frame this makes 4 x 0.25 = 1 second, the glow's full length; the node
    // goes one frame later.
    Frames(3);
    ASSERT_TRUE(node);
    EXPECT_EQ(glow.LocalScale(), engine::Vector3::One() * 2.5F);
    Frames(1);
    EXPECT_FALSE(node);
}

TEST_F(PickupTest, TheGlowHoldsWhileTheGameIsPaused) {
    PickupTreasure& treasure = AddItem<PickupTreasure>({4, 4}, "Treasure");
    const engine::Ref<engine::Node> node = &treasure.GetNode();
    Touch(treasure);
    const engine::Vector3 scale = Glow(treasure).LocalScale();
    UpdateManager::timeScale = 0.0F;
    Frames(12);
    ASSERT_TRUE(node);
    EXPECT_EQ(Glow(treasure).LocalScale(), scale);
    UpdateManager::timeScale = 1.0F;
    Frames(4);
    EXPECT_FALSE(node);
}

TEST_F(PickupTest, BootsBoostTheRabbitAtTheTouchAndExtendARunningBoost) {
    PickupBoots& first = AddItem<PickupBoots>({1, 3}, "Boots");
    PickupBoots& second = AddItem<PickupBoots>({2, 3}, "Boots");
    Touch(first);
    EXPECT_EQ(first.Player(), player);
    EXPECT_EQ(motor->SpeedMultiplier(), 2.0F);
    // The index has not moved on, so boots send no icon to the counters.
    EXPECT_EQ(display.hud->DisplayerIndex(), 0);
    Frames(3);
    // One second in: the second pair adds its three seconds to the two left.
    Touch(second);
    // Five seconds are 20 frames; the touch and these make 19, so the boost still holds. Restarted
    // at three seconds, it would have ended after 12.
    Frames(18);
    EXPECT_EQ(motor->SpeedMultiplier(), 2.0F);
    Frames(4);
    EXPECT_EQ(motor->SpeedMultiplier(), 1.0F);
    EXPECT_EQ(sources[3]->PlayCount(), 2U);
}

TEST_F(PickupTest, AnItemWithoutAnAnimationGoesAtOnceAndSaysSo) {
    // Built by hand, since AddItem would give it a PickupAnimation.
    engine::Node& item = scene.CreateNode("Bare");
    item.AddComponent<GridObject>().Snap(&grid, {5, 5});
    item.AddComponent<engine::Collider2D>().radius = 0.4F;
    auto& meat = item.AddComponent<PickupMeat>();
    const engine::Ref<engine::Node> node = &item;
    engine::Log::Capture log;
    Touch(meat);
    EXPECT_FALSE(node);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Bare (Pickup) has no PickupAnimation"));
    Frames(4);
    EXPECT_EQ(GameplaySession::GetStat(StatsType::Meat), 1);
}

}  // namespace
