/*
 * Moves the level map's rabbit between two stones and checks where it stands while it waits, hops,
 * is interrupted or has landed. Its resting place is the stone's anchored position plus a hop
 * offset that depends on the screen's shape. Tests change the screen size, curves or duration
 * before Show activates the map, then place the rabbit with Set, start Hop and let time pass.
 */
#include "screens/LevelSelectBunny.h"

#include <gtest/gtest.h>

#include "screens/LevelMapFixture.h"
#include "support/CaseNames.h"

namespace {

using testing_support::LevelMapFixture;

constexpr float kTolerance = 1e-3F;

// The map's rabbit with two stones of its own in the rabbit's layer.
class LevelSelectBunnyTest : public LevelMapFixture {
  protected:
    // Must run before first or second is used, as both are null until the stones are made here.
    void Show() {
        screen->SetActive(true);
        first = &MakeStone("First", {200.0F, -50.0F});
        second = &MakeStone("Second", {300.0F, 50.0F});
    }
    // The stone is a child of the rabbit's layer, so its anchored position can be compared with
    // the rabbit's directly.
    engine::RectTransform& MakeStone(const char* name, engine::Vector2 position) {
        auto& rect =
            scene.CreateNode(name, &rabbitLayer->GetNode()).AddComponent<engine::RectTransform>();
        rect.SetAnchors({0.0F, 0.5F}, {0.0F, 0.5F});
        rect.SetAnchoredPosition(position);
        return rect;
    }

    engine::RectTransform* first = nullptr;
    engine::RectTransform* second = nullptr;
};

struct ScreenCase {
    int width;
    int height;
    float factor;
};

class LevelSelectBunnyScreenTest : public LevelSelectBunnyTest,
                                   public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(LevelSelectBunnyScreenTest, OffsetsGrowByTheWholeWidthToHeightQuotient) {
    const ScreenCase& c = GetParam();
    engine.GetApplication().SetScreenSize(c.width, c.height);
    Show();
    EXPECT_EQ(bunny->m_hopOffsets, kHopOffsets * c.factor);
    bunny->Set(*first);
    EXPECT_EQ(BunnyPosition(), first->AnchoredPosition() + kHopOffsets * c.factor);
}

// The factor is width / height with its fraction dropped: 1920 / 1080 = 1.78 gives 1, 2340 / 1080
// = 2.17 gives 2, and 3300 / 1000 = 3.3 gives 3.
INSTANTIATE_TEST_SUITE_P(Screens, LevelSelectBunnyScreenTest,
                         ::testing::Values(ScreenCase{1920, 1080, 1.0F},
                                           ScreenCase{2340, 1080, 2.0F},
                                           ScreenCase{1600, 900, 1.0F},
                                           ScreenCase{3300, 1000, 3.0F}),
                         testing_support::BySize());

TEST_F(LevelSelectBunnyTest, HopWaitsThenArcsAndLandsExactlyOnTheTarget) {
    // Curves whose ends are off 1 and 0 must not leave the rabbit beside its stone.
    bunny->m_horizontalMovement = engine::AnimationCurve::Linear(0.0F, 0.0F, 1.0F, 0.9F);
    bunny->m_verticalMovement = engine::AnimationCurve::Linear(0.0F, 0.0F, 1.0F, 0.3F);
    Show();
    bunny->Set(*first);
    const engine::Vector2 from = BunnyPosition();
    bunny->Hop(*second, 0.5F);
    // Still inside the 0.5 s wait: the rabbit has not moved and does not count as hopping.
    Seconds(0.45F);
    EXPECT_EQ(BunnyPosition(), from);
    EXPECT_FALSE(bunny->IsHoping());

    Seconds(0.5F);
    EXPECT_TRUE(bunny->IsHoping());
    const engine::Vector2 to = second->AnchoredPosition() + kHopOffsets;
    const engine::Vector2 mid = BunnyPosition();
    // The share of the hop that has passed, read back from x, whose curve ends at 0.9. The
    // straight part of y follows plain time instead, with the arc on top: at f = 0.5, x has gone
    // 45 of its 100, and y 50 of its 100 plus 15 * 0.3 * 0.5 = 2.25.
    const float f = (mid.x - from.x) / ((to.x - from.x) * 0.9F);
    EXPECT_NEAR(mid.y, from.y + (to.y - from.y) * f + 15.0F * 0.3F * f, kTolerance);

    Seconds(0.6F);
    EXPECT_FALSE(bunny->IsHoping());
    // Compared exactly: the landing sets the position itself rather than taking the curves' last
    // values.
    EXPECT_EQ(BunnyPosition(), to);
}

TEST_F(LevelSelectBunnyTest, ANewHopReplacesTheOneInProgress) {
    Show();
    bunny->Set(*first);
    bunny->Hop(*first, 0.0F);
    Seconds(0.5F);
    bunny->Hop(*second, 0.2F);
    // The new hop is still in its 0.2 s wait. The single routine shows that the first hop was
    // ended, not left to run beside it and pull the rabbit back.
    EXPECT_FALSE(bunny->IsHoping());
    EXPECT_EQ(bunny->RoutineCount(), 1U);
    Seconds(1.5F);
    EXPECT_EQ(BunnyPosition(), second->AnchoredPosition() + kHopOffsets);
}

TEST_F(LevelSelectBunnyTest, DeactivationEndsTheHopWhereItIs) {
    Show();
    bunny->Set(*first);
    bunny->Hop(*second, 0.0F);
    Seconds(0.5F);
    ASSERT_TRUE(bunny->IsHoping());
    Close();
    EXPECT_FALSE(bunny->IsHoping());
    const engine::Vector2 stopped = BunnyPosition();
    screen->SetActive(true);
    // Reopening must not pick the hop up again, so a second later the rabbit is still where it
    // stopped.
    Seconds(1.0F);
    EXPECT_EQ(BunnyPosition(), stopped);
}

TEST_F(LevelSelectBunnyTest, AHopThatTakesNoTimeStillLands) {
    bunny->m_hopDuration = 0.0F;
    Show();
    bunny->Set(*first);
    bunny->Hop(*second, 0.0F);
    // With no wait and no duration there is no stretch of time to move through, yet the rabbit
    // must end on the stone and not stay at its start.
    Frames(2);
    EXPECT_FALSE(bunny->IsHoping());
    EXPECT_EQ(BunnyPosition(), second->AnchoredPosition() + kHopOffsets);
}

}  // namespace
