/*
 * Checks that a label shows the count of one stat, written when its node becomes active and again
 * whenever that stat changes. The tests change the session's stats and read the text back at once,
 * without running a frame.
 */
#include "screens/DisplayStat.h"

#include <gtest/gtest.h>

#include "engine/Text.h"
#include "screens/HudFixture.h"

namespace {

class DisplayStatTest : public screens_test::HudFixture {
  protected:
    engine::Text& MakeCounter(StatsType type) {
        engine::Node& node = MakeInactiveNode("Counter");
        auto& text = scene.CreateNode("Label", &node).AddComponent<engine::Text>();
        // A placeholder, so that a correct first text must have been written by DisplayStat.
        text.text = "old";
        node.AddComponent<DisplayStat>().m_type = type;
        node.SetActive(true);
        return text;
    }
};

TEST_F(DisplayStatTest, ShowsItsCountAtCreationAndAtEveryChangeOfThatCountOnly) {
    GameplaySession::ModifyStat(StatsType::Meat, 2);
    engine::Text& text = MakeCounter(StatsType::Meat);
    EXPECT_EQ(text.text, "2");

    // A change to another stat leaves the text alone.
    GameplaySession::ModifyStat(StatsType::Carrot, 5);
    EXPECT_EQ(text.text, "2");
    GameplaySession::ModifyStat(StatsType::Meat, -4);
    EXPECT_EQ(text.text, "-2");
    // A hidden counter still follows, so it is right when shown again.
    text.GetNode().Parent()->SetActive(false);
    GameplaySession::ModifyStat(StatsType::Meat, 3);
    EXPECT_EQ(text.text, "1");
}

TEST_F(DisplayStatTest, GoldCarrotsAreTheSavedBalanceWithoutGrouping) {
    engine::Text& text = MakeCounter(StatsType::CarrotGold);
    // Five digits are enough for a thousands separator to show up if one were added.
    GameplaySession::ModifyStat(StatsType::CarrotGold, 12345);
    EXPECT_EQ(text.text, "12345");
}

}  // namespace
