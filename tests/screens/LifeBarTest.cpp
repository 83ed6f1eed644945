/*
 * Runs a play session against a life bar and checks that the fill shrinks along its own axis with
 * the time left. MakeBar builds the node, the session's clock drives the bar, and the resulting
 * size is read back.
 */
#include "screens/LifeBar.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "common/ProgressBar.h"
#include "engine/RectTransform.h"
#include "screens/HudFixture.h"

namespace {

using Fill = ProgressBar::FillMode;

class LifeBarTest : public screens_test::HudFixture {
  protected:
    // A 200 x 20 bar on a child of the life bar, as the clock bar is laid out.
    engine::RectTransform& MakeBar(Fill fill) {
        // Kept inactive until both components are in place, so LifeBar wakes with its fill child
        // already there.
        engine::Node& node = MakeInactiveNode("LifeBar");
        engine::Node& fillNode = scene.CreateNode("Fill", &node);
        auto& rect = fillNode.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({200.0F, 20.0F});
        fillNode.AddComponent<ProgressBar>().fillMode = fill;
        node.AddComponent<LifeBar>();
        node.SetActive(true);
        return rect;
    }
};

struct ClockCase {
    const char* name;
    Fill fill;
    int frames;
    std::int32_t secondsAdded;
    float fraction;
};

TEST_F(LifeBarTest, FollowsTheShareOfTimeLeftClampedToTheBar) {
    // Ten of the 10 s session's frames use up a quarter, so a frame is 0.25 s. After 41 the clock
    // is at -0.25 s and the bar stops at 0.001 of its length, 0.2 units.
    const ClockCase cases[] = {
        {"a quarter gone", Fill::Horizontal, 10, 0, 0.75F},
        {"half gone, upright bar", Fill::Vertical, 20, 0, 0.5F},
        {"clock below zero", Fill::Horizontal, 41, 0, 0.001F},
        {"seconds added beyond the total fill it again", Fill::Horizontal, 10, 10, 1.0F},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RectTransform& rect = MakeBar(c.fill);
        session.StartPlaying(1, 10.0F);
        Frames(c.frames);
        if (c.secondsAdded != 0) {
            // No frame follows, so the bar must react to the change itself: 7.5 + 10 s exceeds the
            // total and is capped at full.
            GameplaySession::ModifyStat(StatsType::Seconds, c.secondsAdded);
        }
        const bool horizontal = c.fill == Fill::Horizontal;
        EXPECT_FLOAT_EQ(rect.Size().x, horizontal ? 200.0F * c.fraction : 200.0F);
        EXPECT_FLOAT_EQ(rect.Size().y, horizontal ? 20.0F : 20.0F * c.fraction);
        scene.Destroy(*rect.GetNode().Parent());
    }
}

}  // namespace
