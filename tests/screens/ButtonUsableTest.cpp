/*
 * Checks that a button can be pressed only while the count of its stat is above zero, both at the
 * first frame and after later changes. The tests change the session's stats and read the state of
 * a button that sits on a child of the ButtonUsable node.
 */
#include "screens/ButtonUsable.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/Button.h"
#include "screens/HudFixture.h"

namespace {

class ButtonUsableTest : public screens_test::HudFixture {
  protected:
    engine::Button& MakeButton(StatsType type) {
        engine::Node& node = MakeInactiveNode("MeatButton");
        auto& button = scene.CreateNode("Button", &node).AddComponent<engine::Button>();
        node.AddComponent<ButtonUsable>().m_type = type;
        node.SetActive(true);
        return button;
    }
};

struct FirstFrameCase {
    std::int32_t count;
    bool interactable;
};

TEST_F(ButtonUsableTest, BeforeTheFirstFrameOnlyACountAboveZeroMakesItPressable) {
    for (const FirstFrameCase& c : {FirstFrameCase{0, false}, {1, true}, {-1, false}}) {
        SCOPED_TRACE(c.count);
        // ModifyStat adds to the count, so the difference is passed: going from 1 to -1 takes -2.
        GameplaySession::ModifyStat(StatsType::Meat,
                                    c.count - GameplaySession::GetStat(StatsType::Meat));
        engine::Button& button = MakeButton(StatsType::Meat);
        Frames(1);
        EXPECT_EQ(button.Interactable(), c.interactable);
        // The button is on the child, so its parent is destroyed to remove the ButtonUsable too.
        scene.Destroy(*button.GetNode().Parent());
    }
}

TEST_F(ButtonUsableTest, TogglesOnTheChangeBetweenZeroAndOne) {
    engine::Button& button = MakeButton(StatsType::Meat);
    Frames(1);
    ASSERT_FALSE(button.Interactable());

    GameplaySession::ModifyStat(StatsType::Meat, 1);
    EXPECT_TRUE(button.Interactable());
    // A change to another stat, even a negative one, must not touch this button.
    GameplaySession::ModifyStat(StatsType::Treasure, -3);
    EXPECT_TRUE(button.Interactable());
    GameplaySession::ModifyStat(StatsType::Meat, -1);
    EXPECT_FALSE(button.Interactable());
}

}  // namespace
