/*
 * Checks a background strip that follows the level map at its own rate and reuses its elements to
 * look endless. The strip measures the spacing and a window from its elements when it starts; Move
 * then shifts the strip, and an element that leaves the window is carried to the other end by the
 * window's width. MakeStrip builds strips from world x values, while ElementXs and StripX read the
 * result back, so the elements and the strip's own position are checked separately.
 */
#include "screens/LevelSelectScrollBackground.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Log.h"
#include "screens/ScrollFixture.h"

namespace {

using testing_support::ScrollFixture;

constexpr float kTolerance = 1e-3F;

// At the reference screen size one layout unit is one pixel and the canvas centre is x = 800.
class LevelSelectScrollBackgroundTest : public ScrollFixture {
  protected:
    // A strip centred on the canvas with elements at the given world x values.
    LevelSelectScrollBackground& MakeStrip(const std::vector<float>& worldXs,
                                           float followRate = 1.0F) {
        // The canvas comes from BuildScroller, so the first strip of a test creates it and later
        // strips share it.
        if (canvas == nullptr) {
            BuildScroller();
        }
        engine::RectTransform& strip = MakeRect(*canvas, "Strip", {0.0F, 0.0F}, {1600.0F, 200.0F});
        auto& background = strip.GetNode().AddComponent<LevelSelectScrollBackground>();
        background.m_followRate = followRate;
        // Children are placed relative to the strip's centre at x = 800, so a world x of 100
        // becomes an anchored x of -700.
        for (float x : worldXs) {
            background.m_elements.emplace_back(
                &MakeRect(strip.GetNode(), "Element", {x - 800.0F, 0.0F}, {50.0F, 50.0F})
                     .GetNode());
        }
        return background;
    }

    static std::vector<float> ElementXs(const LevelSelectScrollBackground& background) {
        std::vector<float> xs;
        for (const auto& element : background.m_elements) {
            xs.push_back(element->GetComponent<engine::RectTransform>()->WorldPosition().x);
        }
        return xs;
    }

    static float StripX(const LevelSelectScrollBackground& background) {
        return background.GetComponent<engine::RectTransform>()->AnchoredPosition().x;
    }
};

void ExpectXs(const std::vector<float>& actual, const std::vector<float>& expected) {
    // A size mismatch ends this helper before the loop could read past the end of a list. It does
    // not end the calling test.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], kTolerance) << "element " << i;
    }
}

TEST_F(LevelSelectScrollBackgroundTest, StartMeasuresSpacingAndWindow) {
    LevelSelectScrollBackground& background = MakeStrip({0.0F, 100.0F, 200.0F});
    // The strip measures itself in its first frame, so a test runs one before it reads the spacing
    // or expects wrapping.
    Frame();
    EXPECT_FLOAT_EQ(background.DistanceBetweenElements(), 100.0F);
    EXPECT_NEAR(background.ScrollLimits().x, 0.0F, kTolerance);
    // The window runs from the first element to one spacing past the last: 200 + 100 = 300, which
    // is also 3 elements × 100.
    EXPECT_NEAR(background.ScrollLimits().y, 300.0F, kTolerance);
    ExpectXs(ElementXs(background), {0.0F, 100.0F, 200.0F});
}

struct MoveCase {
    const char* name;
    float amount;
    float followRate;
    std::vector<float> expected;
};

class LevelSelectScrollBackgroundMoveTest : public LevelSelectScrollBackgroundTest,
                                            public testing::WithParamInterface<MoveCase> {};

TEST_P(LevelSelectScrollBackgroundMoveTest, ElementsLeavingTheWindowReappearBeyondTheFarEnd) {
    const MoveCase& c = GetParam();
    LevelSelectScrollBackground& background = MakeStrip({0.0F, 100.0F, 200.0F}, c.followRate);
    Frame();
    background.Move(c.amount);
    // The strip's own position takes the whole shift; wrapping moves elements within it and leaves
    // this value alone.
    EXPECT_NEAR(StripX(background), c.amount * c.followRate, kTolerance);
    ExpectXs(ElementXs(background), c.expected);
    Frame();  // the per-frame pass finds nothing more to do
    ExpectXs(ElementXs(background), c.expected);
}

// The window is 0 to 300. LeftBy30 takes the first element to -30, and adding 300 gives 270;
// RightBy130 takes the last to 330, which wraps to 30. HalfRate moves by -60 × 0.5 = -30 and so
// ends like LeftBy30.
INSTANTIATE_TEST_SUITE_P(
    Moves, LevelSelectScrollBackgroundMoveTest,
    testing::Values(MoveCase{"LeftBy30", -30.0F, 1.0F, {270.0F, 70.0F, 170.0F}},
                    MoveCase{"RightBy130", 130.0F, 1.0F, {130.0F, 230.0F, 30.0F}},
                    MoveCase{"LeftBy130TwoWrap", -130.0F, 1.0F, {170.0F, 270.0F, 70.0F}},
                    MoveCase{"HalfRate", -60.0F, 0.5F, {270.0F, 70.0F, 170.0F}},
                    MoveCase{"InsideTheWindow", 50.0F, 1.0F, {50.0F, 150.0F, 250.0F}}),
    [](const testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

TEST_F(LevelSelectScrollBackgroundTest, RecyclesOncePerFrameToo) {
    LevelSelectScrollBackground& background = MakeStrip({0.0F, 100.0F, 200.0F});
    Frame();
    auto* strip = background.GetComponent<engine::RectTransform>();
    // Shifts the strip without calling Move, so it is left to the per-frame pass to bring the
    // element at -30 round to 270.
    strip->SetAnchoredPosition({-30.0F, 0.0F});
    Frame();
    ExpectXs(ElementXs(background), {270.0F, 70.0F, 170.0F});
}

TEST_F(LevelSelectScrollBackgroundTest, StripsFollowTheMapAtTheirOwnRatesAndStayWhenItRewinds) {
    LevelSelectScrollBackground& nearStrip = MakeStrip({0.0F, 800.0F, 1600.0F}, 0.5F);
    LevelSelectScrollBackground& farStrip = MakeStrip({0.0F, 800.0F, 1600.0F}, 0.25F);
    scroller->OnScroll.Add(&nearStrip, &LevelSelectScrollBackground::Move);
    scroller->OnScroll.Add(&farStrip, &LevelSelectScrollBackground::Move);
    WidenContent(4000.0F);
    Frame();

    const float x = Drag(1200.0F, -50.0F, 10);
    Release(x - 50.0F);
    Frames(30);
    // Gives the next two checks their meaning: had the map not moved, both products would be 0 and
    // match strips that never followed.
    ASSERT_LT(ContentX(), -50.0F);
    EXPECT_NEAR(StripX(nearStrip), 0.5F * ContentX(), kTolerance);
    EXPECT_NEAR(StripX(farStrip), 0.25F * ContentX(), kTolerance);

    const float nearX = StripX(nearStrip);
    // Closing the scroller rewinds the content without raising OnScroll, so the strips are not
    // pulled back with it.
    scrollerNode->SetActive(false);
    EXPECT_FLOAT_EQ(ContentX(), 0.0F);
    EXPECT_FLOAT_EQ(StripX(nearStrip), nearX);
}

TEST_F(LevelSelectScrollBackgroundTest, AClampedMovementLeavesTheStripsStill) {
    LevelSelectScrollBackground& background = MakeStrip({0.0F, 800.0F, 1600.0F});
    scroller->OnScroll.Add(&background, &LevelSelectScrollBackground::Move);
    Frame();
    Drag(800.0F, 50.0F, 5);  // right of the start: every step is cut off
    EXPECT_FLOAT_EQ(StripX(background), 0.0F);
}

TEST_F(LevelSelectScrollBackgroundTest, KeepsItsWindowAcrossDeactivation) {
    LevelSelectScrollBackground& background = MakeStrip({0.0F, 100.0F, 200.0F});
    Frame();
    background.Move(-30.0F);
    background.GetNode().SetActive(false);
    // Measuring again here would read 270, 70, 170, a spacing of -200, so the spacing and window
    // of the first start have to be kept.
    background.GetNode().SetActive(true);
    Frame();
    EXPECT_NEAR(StripX(background), -30.0F, kTolerance);
    ExpectXs(ElementXs(background), {270.0F, 70.0F, 170.0F});
}

struct FaultCase {
    const char* name;
    std::vector<float> worldXs;
    const char* error;  // null: nothing is logged
};

class LevelSelectScrollBackgroundFaultTest : public LevelSelectScrollBackgroundTest,
                                             public testing::WithParamInterface<FaultCase> {};

TEST_P(LevelSelectScrollBackgroundFaultTest, StripMovesButIsNotRecycled) {
    const FaultCase& c = GetParam();
    // The capture has to exist before the strip is built, or a message logged while it starts
    // would be missed.
    engine::Log::Capture log;
    LevelSelectScrollBackground& background = MakeStrip(c.worldXs);
    Frame();
    if (c.error != nullptr) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
    } else {
        EXPECT_TRUE(log.Entries().empty());
    }
    // Far enough to push every element below 0, where a working window would wrap it; here the
    // single element at 100 just ends at -400.
    background.Move(-500.0F);
    Frame();
    EXPECT_NEAR(StripX(background), -500.0F, kTolerance);
    std::vector<float> moved;
    for (float x : c.worldXs) {
        moved.push_back(x - 500.0F);
    }
    ExpectXs(ElementXs(background), moved);
}

INSTANTIATE_TEST_SUITE_P(
    SetUp, LevelSelectScrollBackgroundFaultTest,
    testing::Values(FaultCase{"NoElements", {}, nullptr},
                    FaultCase{"OneElement",
                              {100.0F},
                              "LevelSelectScrollBackground needs at least two elements"},
                    FaultCase{"RightToLeft",
                              {200.0F, 100.0F, 0.0F},
                              "LevelSelectScrollBackground elements are not spaced left to right"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST_F(LevelSelectScrollBackgroundTest, WithoutItsOwnRectItReportsOnceAndDoesNothing) {
    BuildScroller();
    engine::Log::Capture log;
    engine::Node& node = scene.CreateNode("Strip", canvas);
    auto& background = node.AddComponent<LevelSelectScrollBackground>();
    Frame();
    // One frame and two calls to Move must yield a single message, not one for each.
    background.Move(10.0F);
    background.Move(10.0F);
    EXPECT_EQ(log.Count("LevelSelectScrollBackground needs a RectTransform on its node"), 1);
}

}  // namespace
