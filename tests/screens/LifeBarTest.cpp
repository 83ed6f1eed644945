/*
 * Checks the clock bar against a running GameplaySession: its fill size, the number of seconds,
 * the warning colours and the pulse. Each bar is assembled on an inactive node and switched on
 * last, so the LifeBar finds its parts in place when it becomes active. Tests then start a level
 * and advance frames, a quarter second each unless a length is given. Seconds added through
 * ModifyStat must show at once, without another frame.
 */
#include "screens/LifeBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "common/ProgressBar.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "screens/HudFixture.h"

namespace {

using Fill = ProgressBar::FillMode;

class LifeBarTest : public screens_test::HudFixture {
  protected:
    // A 200 x 20 bar on a child of the life bar, as the clock bar is laid out.
    engine::RectTransform& MakeBar(Fill fill) {
        engine::Node& node = MakeInactiveNode("LifeBar");
        engine::Node& fillNode = scene.CreateNode("Fill", &node);
        auto& rect = fillNode.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({200.0F, 20.0F});
        fillNode.AddComponent<ProgressBar>().fillMode = fill;
        node.AddComponent<LifeBar>();
        node.SetActive(true);
        // Returns the fill's rectangle, not the bar's; the caller reaches the whole bar through
        // the parent.
        return rect;
    }
};

// The level lasts 10 seconds. Ten frames take 2.5 of them and leave 0.75; 41 frames take 10.25,
// and the negative rest is held at 0.001. Adding 10 seconds to the 7.5 left gives 17.5, which is
// held at 1.
struct ClockCase {
    const char* name;
    Fill fill;
    int frames;
    std::int32_t secondsAdded;
    float fraction;
};

TEST_F(LifeBarTest, FollowsTheShareOfTimeLeftClampedToTheBar) {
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
            GameplaySession::ModifyStat(StatsType::Seconds, c.secondsAdded);
        }
        const bool horizontal = c.fill == Fill::Horizontal;
        // Only the axis of the fill mode shrinks; the other keeps its full 200 or 20.
        EXPECT_FLOAT_EQ(rect.Size().x, horizontal ? 200.0F * c.fraction : 200.0F);
        EXPECT_FLOAT_EQ(rect.Size().y, horizontal ? 20.0F : 20.0F * c.fraction);
        // Removes the whole bar so that the next case starts without a second one listening to the
        // same session.
        scene.Destroy(*rect.GetNode().Parent());
    }
}

// A clock bar with its number and fill picture, as the head-up display builds it.
class ClockNumberTest : public screens_test::HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        engine::Node& node = MakeInactiveNode("LifeBar");
        engine::Node& fillNode = scene.CreateNode("Fill", &node);
        fillNode.AddComponent<engine::RectTransform>().SetSizeDelta({200.0F, 20.0F});
        fillNode.AddComponent<ProgressBar>();
        fill = &fillNode.AddComponent<engine::Image>();
        number = &scene.CreateNode("Seconds", &node).AddComponent<engine::Text>();
        bar = &node.AddComponent<LifeBar>();
        bar->m_fill = fill;
        bar->m_secondsText = number;
        node.SetActive(true);
    }

    engine::Image* fill = nullptr;
    engine::Text* number = nullptr;
    LifeBar* bar = nullptr;
};

TEST_F(ClockNumberTest, ShowsTheWholeSecondsLeftAndWarnsInTheLastFive) {
    // Seconds are rounded up, so 5.25 shows 6 and 0.25 still shows 1, while anything below zero
    // shows 0. The warning includes 5.0 itself.
    struct Case {
        float secondsLeft;
        const char* shown;
        bool warning;
    };
    // A 10-second level, one frame a quarter second.
    const Case cases[] = {
        {10.0F, "10", false}, {5.25F, "6", false}, {5.0F, "5", true},
        {0.25F, "1", true},   {0.0F, "0", true},   {-0.25F, "0", true},
    };
    session.StartPlaying(1, 10.0F);
    // A frame of zero length lets the bar update while the full 10 seconds are still on the clock.
    Frames(1, 0.0F);
    for (const Case& c : cases) {
        // The rows must go down in time, because the clock is only run forward. From 10 to 5.25
        // takes 4.75 / 0.25 = 19 frames; rounding keeps a float error from dropping one.
        Frames(static_cast<int>(
            std::lround((GameplaySession::SecondsLeft() - c.secondsLeft) / screens_test::kFrame)));
        ASSERT_FLOAT_EQ(GameplaySession::SecondsLeft(), c.secondsLeft);
        EXPECT_EQ(number->text, c.shown) << c.secondsLeft;
        EXPECT_EQ(bar->Warning(), c.warning) << c.secondsLeft;
        const engine::Color expected = c.warning ? bar->m_warningColor : bar->m_normalColor;
        EXPECT_EQ(fill->color, expected) << c.secondsLeft;
        // The number has a normal colour of its own but shares the warning colour with the fill.
        EXPECT_EQ(number->color, c.warning ? bar->m_warningColor : bar->m_numberColor)
            << c.secondsLeft;
    }
}

TEST_F(ClockNumberTest, EachSecondOfTheWarningPulsesTheNumberAndSecondsGainedEndIt) {
    session.StartPlaying(1, 7.0F);
    Frames(4);
    EXPECT_EQ(number->GetNode().LocalScale(), engine::Vector3::One()) << "no pulse before";
    // Eight frames have taken 2 of the 7 seconds, so the clock stands at exactly 5, where the
    // warning begins.
    Frames(4);
    ASSERT_TRUE(bar->Warning());
    // The pulse runs on engine time, a frame of a twentieth of a second while play is frozen.
    UpdateManager::timeScale = 0.0F;
    Frames(2, 0.05F);
    EXPECT_GT(number->GetNode().LocalScale().x, 1.1F);
    // With the two frames before, 0.4 seconds of engine time have passed and the pulse is over.
    Frames(6, 0.05F);
    EXPECT_EQ(number->GetNode().LocalScale(), engine::Vector3::One());

    // The clock stood still at 5 during the pulse, so 3 more seconds make 8 and lift it out of the
    // warning.
    GameplaySession::ModifyStat(StatsType::Seconds, 3);
    EXPECT_FALSE(bar->Warning());
    EXPECT_EQ(number->text, "8");
    EXPECT_EQ(fill->color, bar->m_normalColor);
}

}  // namespace
