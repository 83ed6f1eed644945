/*
 * Drives the level map's scroller through pointer drags, coasting after a release and timed
 * scrolls to a target, and checks both where the content ends and which movements are reported.
 * The reports list gathers each reported amount, and tests clear it between phases so that it
 * covers just the phase under test. A drag feeds samples whose mean moves the map; the release
 * turns them into inertia, which decays frame by frame. ScrollTo takes over from the pointer until
 * it finishes or hits a limit, and closing the map rewinds it.
 */
#include "screens/LevelSelectScroll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Canvas.h"
#include "engine/Log.h"
#include "screens/ScrollFixture.h"

namespace {

using testing_support::ScrollFixture;

constexpr float kTolerance = 1e-4F;

class LevelSelectScrollTest : public ScrollFixture {
  protected:
    void SetUp() override {
        BuildScroller();
        WidenContent(4000.0F);  // room to move left down to -2400
        Frame();
    }

    // Drags left by 50 pixels a frame for ten frames and lets go with one more such step:
    // the last ten samples are all -100, so the map coasts from -100.
    void Fling() {
        // The drag ends at 700 and the release comes at 650. Reports are cleared before the
        // release because that frame already coasts and its movement belongs to the fling.
        const float x = Drag(1200.0F, -50.0F, 10);
        reports.clear();
        Release(x - 50.0F);
    }

    // The float start value matters: with a plain 0 the sum would be kept as an int and lose its
    // fractions.
    float Sum() const { return std::accumulate(reports.begin(), reports.end(), 0.0F); }
};

TEST_F(LevelSelectScrollTest, DragMovesByTheMeanOfTheLastTenAmplifiedSamples) {
    Drag(1000.0F, -10.0F, 10);
    ASSERT_EQ(reports.size(), 10U);
    for (float amount : reports) {
        EXPECT_NEAR(amount, Movement(-12.0F), kTolerance);
    }

    // Each 50-pixel step samples -100 and pushes out one -12; after ten, only -100s remain.
    reports.clear();
    // Goes on from 900, where the drag above ended, so each step is exactly 50 pixels.
    for (int i = 1; i <= 12; ++i) {
        MoveTo(900.0F - 50.0F * static_cast<float>(i));
    }
    ASSERT_EQ(reports.size(), 12U);
    // The first mean holds nine samples of -12 and one of -100: -208 / 10 = -20.8. Each further
    // step swaps a -12 for a -100 and lowers the mean by 8.8, until the tenth reaches -100.
    const std::vector<float> means{-20.8F, -29.6F, -38.4F, -47.2F,  -56.0F,  -64.8F,
                                   -73.6F, -82.4F, -91.2F, -100.0F, -100.0F, -100.0F};
    for (std::size_t i = 0; i < means.size(); ++i) {
        EXPECT_NEAR(reports[i], Movement(means[i]), kTolerance) << "frame " << i;
    }
    // The first ten reports were cleared, so their movement is added back to match the whole
    // travel.
    EXPECT_NEAR(ContentX(), Sum() + 10.0F * Movement(-12.0F), kTolerance);
    EXPECT_TRUE(scroller->IsDragging());
}

TEST_F(LevelSelectScrollTest, PressFrameOnlyRecordsThePointer) {
    MoveTo(300.0F);
    Press(700.0F);  // far from the last position: no jump
    EXPECT_TRUE(reports.empty());
    EXPECT_FLOAT_EQ(ContentX(), 0.0F);
    MoveTo(690.0F);
    ASSERT_EQ(reports.size(), 1U);
    // With a single sample the mean is that sample, -12, and not a tenth of it, so a drag responds
    // in full from its first step.
    EXPECT_NEAR(reports[0], Movement(-12.0F), kTolerance);
}

TEST_F(LevelSelectScrollTest, InitTakesEffectOnce) {
    scroller->Init();
    scroller->Init();
    Drag(1000.0F, -10.0F, 1);
    // One report of the usual size: repeated Init calls must neither report a movement twice nor
    // apply it twice.
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_NEAR(reports[0], Movement(-12.0F), kTolerance);
}

TEST_F(LevelSelectScrollTest, InertiaDecaysToAboutAThirdInASecondAndStopsAfter412Frames) {
    Fling();
    ASSERT_EQ(reports.size(), 1U);  // the release frame already coasts
    EXPECT_NEAR(reports[0], Movement(-100.0F), kTolerance);
    EXPECT_FALSE(scroller->IsDragging());

    Frames(60);
    ASSERT_EQ(reports.size(), 61U);
    EXPECT_NEAR(reports[60] / reports[0], 0.365F, 0.002F);

    // Together with the release frame this makes 461 frames, more than the 412 that move, so the
    // count shows where the coasting ends.
    Frames(400);
    EXPECT_EQ(reports.size(), 412U);
    EXPECT_EQ(scroller->InertiaVelocity(), 0.0F);
    for (std::size_t i = 1; i < reports.size(); ++i) {
        ASSERT_LT(std::fabs(reports[i]), std::fabs(reports[i - 1])) << "frame " << i;
        ASSERT_LT(reports[i], 0.0F);
    }
}

TEST_F(LevelSelectScrollTest, StrongDecelerationStopsTheMapRatherThanSendingItBack) {
    scroller->m_deceleration = 100.0F;  // more than one frame's worth
    Fling();
    const float stopped = ContentX();
    // Already zero after the release frame: the velocity is held at 0 instead of passing it and
    // turning positive.
    EXPECT_EQ(scroller->InertiaVelocity(), 0.0F);
    Frames(5);
    EXPECT_FLOAT_EQ(ContentX(), stopped);
}

TEST_F(LevelSelectScrollTest, TapWithoutTravelStopsCoastingAndMovesNothing) {
    Fling();
    Frames(5);
    Press(500.0F);
    // Taken after the press frame, so that what follows measures the release alone.
    const float atPress = ContentX();
    reports.clear();
    Release(500.0F);
    // The release replaces the fling's inertia with that of a pointer that did not travel, which
    // is 0.
    EXPECT_EQ(scroller->InertiaVelocity(), 0.0F);
    Frames(5);
    EXPECT_TRUE(reports.empty());
    EXPECT_FLOAT_EQ(ContentX(), atPress);
}

TEST_F(LevelSelectScrollTest, ATapWithinOneFrameLeavesNoDragBehind) {
    input.QueuePointerDown({500.0F, 450.0F});
    input.QueuePointerUp({500.0F, 450.0F});
    // Press and release are handled in the same frame, and the release must win; otherwise the
    // moves below would drag the map with no button held.
    Frame();
    EXPECT_FALSE(scroller->IsDragging());
    MoveTo(300.0F);  // a hovering mouse
    MoveTo(100.0F);
    EXPECT_TRUE(reports.empty());
    EXPECT_FLOAT_EQ(ContentX(), 0.0F);
}

TEST_F(LevelSelectScrollTest, PressWhileCoastingKeepsTheOldInertiaUntilRelease) {
    Fling();
    const float coasting = scroller->InertiaVelocity();
    const float x = Drag(500.0F, 10.0F, 3);
    // The old inertia is kept but does not drive the map during the drag. The fling went left and
    // this drag goes right, so the positive sign after the release shows that the value is new.
    EXPECT_FLOAT_EQ(scroller->InertiaVelocity(), coasting);
    Release(x + 10.0F);
    EXPECT_GT(scroller->InertiaVelocity(), 0.0F);
}

// The limit is the 1600 of the view less the content's width: 1600 - 2200 = -600. Content of 1000
// would give +600, but it has nothing to reveal and stays at 0.
struct ClampCase {
    const char* name;
    float widthAfterInit;
    float step;  // pointer pixels per frame
    float limit;
};

class LevelSelectScrollClampTest : public ScrollFixture,
                                   public testing::WithParamInterface<ClampCase> {};

TEST_P(LevelSelectScrollClampTest, FlingStopsAtTheLimitAndReportsNothingThere) {
    const ClampCase& c = GetParam();
    BuildScroller([](LevelSelectScroll& s) { s.m_scrollFactor = 60.0F; });
    // Widened after the scroller was set up, so the limit must follow the current width and not
    // one remembered from the start.
    WidenContent(c.widthAfterInit);
    Frame();

    float x = Drag(800.0F, c.step, 12);
    // The first pass releases the pointer and the rest let the map coast. The range is checked
    // before each frame, so even a brief overshoot would fail.
    for (int i = 0; i < 60; ++i) {
        ASSERT_GE(ContentX(), std::min(c.limit, 0.0F));
        ASSERT_LE(ContentX(), 0.0F);
        if (i == 0) {
            x += c.step;
            Release(x);
        } else {
            Frame();
        }
    }
    EXPECT_FLOAT_EQ(ContentX(), c.limit);
    // What was reported is exactly the travel before the limit cut in.
    const float reported = std::accumulate(reports.begin(), reports.end(), 0.0F);
    if (c.limit == 0.0F) {
        EXPECT_TRUE(reports.empty());
    } else {
        // The step that meets the limit is cut short and not reported, so the sum stays strictly
        // between -600 and 0.
        EXPECT_GT(reported, c.limit);
        EXPECT_LT(reported, 0.0F);
    }
    EXPECT_EQ(content->AnchoredPosition().y, 0.0F);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, LevelSelectScrollClampTest,
    testing::Values(ClampCase{"LeftEndOfWidenedContent", 2200.0F, -50.0F, -600.0F},
                    ClampCase{"RightEndIsTheStart", 2200.0F, 50.0F, 0.0F},
                    ClampCase{"NarrowerContentStaysPutLeft", 1000.0F, -50.0F, 0.0F},
                    ClampCase{"NarrowerContentStaysPutRight", 1000.0F, 50.0F, 0.0F}),
    [](const testing::TestParamInfo<ClampCase>& info) { return info.param.name; });

class LevelSelectScrollToTest : public ScrollFixture {
  protected:
    void SetUp() override {
        // Twice the reference size: two pixels per layout unit, so world and anchored differ.
        engine.GetApplication().SetScreenSize(3200, 1800);
        // The linear curve makes the distance covered proportional to time, so positions halfway
        // through a scroll can be worked out.
        BuildScroller([this](LevelSelectScroll& s) {
            s.m_scrollCurve = engine::AnimationCurve::Linear(0.0F, 0.0F, 1.0F, 1.0F);
            anchor = &MakeRect(*canvas, "Anchor", {-200.0F, 0.0F}, {10.0F, 10.0F});
            s.m_anchor = &anchor->GetNode();
        });
        WidenContent(4000.0F);
        Frame();
    }

    // A node on the content, at anchored x within it.
    engine::Node& Target(float x) {
        return MakeRect(content->GetNode(), "Target", {x, 0.0F}, {10.0F, 10.0F}).GetNode();
    }

    engine::RectTransform* anchor = nullptr;
};

TEST_F(LevelSelectScrollToTest, BringsTheTargetUnderTheAnchorOverTheDuration) {
    engine::Node& target = Target(600.0F);  // 800 layout units right of the anchor
    scroller->ScrollTo(target, 0.5F);
    EXPECT_TRUE(scroller->IsAutoScrolling());
    Frames(15);  // 16 steps of 30
    // ScrollTo takes the first step itself and 15 frames add the rest: 16 of the 30 steps in half
    // a second, or about -426.7.
    EXPECT_NEAR(ContentX(), -800.0F * 16.0F / 30.0F, 0.5F);
    Frames(20);
    EXPECT_FALSE(scroller->IsAutoScrolling());
    EXPECT_NEAR(ContentX(), -800.0F, kTolerance);
    // Target and anchor have different parents, so their anchored positions cannot be compared,
    // but their world positions can.
    EXPECT_NEAR(target.GetComponent<engine::RectTransform>()->WorldPosition().x,
                anchor->WorldPosition().x, kTolerance);
    // Reported in layout units, not screen pixels.
    EXPECT_NEAR(std::accumulate(reports.begin(), reports.end(), 0.0F), -800.0F, kTolerance);
}

TEST_F(LevelSelectScrollToTest, IgnoresThePointerWhileRunning) {
    scroller->ScrollTo(Target(600.0F), 0.5F);
    const float x = Drag(1000.0F, -40.0F, 5);
    Release(x - 40.0F);
    Frames(40);
    EXPECT_NEAR(ContentX(), -800.0F, kTolerance);
    // The drag and release during the scroll must leave no inertia, or the map would slide off its
    // target afterwards.
    EXPECT_EQ(scroller->InertiaVelocity(), 0.0F);
}

TEST_F(LevelSelectScrollToTest, TargetAtTheAnchorReportsZerosForTheWholeDuration) {
    scroller->ScrollTo(Target(-200.0F), 0.5F);
    int frames = 0;
    // The cap of 100 frames makes a scroll that does not end fail the check below instead of
    // hanging the test.
    while (scroller->IsAutoScrolling() && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 1);
    // One step inside ScrollTo and one in each frame but the last, which only finds time is up.
    EXPECT_EQ(reports.size(), static_cast<std::size_t>(frames));
    for (float amount : reports) {
        EXPECT_EQ(amount, 0.0F);
    }
    EXPECT_FLOAT_EQ(ContentX(), 0.0F);
}

TEST_F(LevelSelectScrollToTest, BeyondTheLimitEndsAtTheFirstClamp) {
    scroller->ScrollTo(Target(-1000.0F), 0.5F);  // would need x = +800, right of the start
    // The first step, taken inside ScrollTo, is already clamped, so the scroll is over on return
    // with nothing reported.
    EXPECT_FALSE(scroller->IsAutoScrolling());
    EXPECT_TRUE(reports.empty());
    EXPECT_FLOAT_EQ(ContentX(), 0.0F);

    // Far left: it travels until the content's right edge reaches its limit at -2400.
    scroller->ScrollTo(Target(3000.0F), 0.5F);
    // The full way would be -3200, about 106.7 a step. Step 22 reaches -2346.7 and step 23 would
    // pass -2400, so the clamp falls within these frames and the last partial step goes
    // unreported.
    Frames(25);
    EXPECT_FALSE(scroller->IsAutoScrolling());
    EXPECT_FLOAT_EQ(ContentX(), -2400.0F);
    const float reported = std::accumulate(reports.begin(), reports.end(), 0.0F);
    EXPECT_GT(reported, -2400.0F);
    Drag(1000.0F, -10.0F, 1);
    EXPECT_TRUE(scroller->IsDragging());  // the pointer is back in charge at once
}

// A turned phone's screen is wider: the map's far end comes to the new right edge, not the old.
TEST_F(LevelSelectScrollToTest, AWiderScreenMovesTheLeftLimitByAsMuch) {
    const float before = canvas->GetComponent<engine::Canvas>()->Size().x;
    engine.GetApplication().SetScreenSize(4800, 1800);
    Frame();
    // The gain is measured in layout units instead of being derived from the pixels, so the
    // expected limit does not depend on how the canvas scales. The assertion after it makes sure
    // that there is a shift to test.
    const float wider = canvas->GetComponent<engine::Canvas>()->Size().x - before;
    ASSERT_GT(wider, 100.0F);
    scroller->ScrollTo(Target(3000.0F), 0.5F);
    Frames(25);
    EXPECT_FALSE(scroller->IsAutoScrolling());
    EXPECT_NEAR(ContentX(), -2400.0F + wider, kTolerance);
}

TEST_F(LevelSelectScrollToTest, ANewScrollReplacesTheRunningOne) {
    scroller->ScrollTo(Target(600.0F), 0.5F);
    Frames(10);
    engine::Node& second = Target(400.0F);
    // Starts from wherever the first scroll has brought the content, so the distance must be
    // measured afresh for the two to meet at the anchor.
    scroller->ScrollTo(second, 0.5F);
    Frames(15);  // past the end of the first
    EXPECT_TRUE(scroller->IsAutoScrolling());
    Frames(25);
    EXPECT_FALSE(scroller->IsAutoScrolling());
    EXPECT_NEAR(second.GetComponent<engine::RectTransform>()->WorldPosition().x,
                anchor->WorldPosition().x, kTolerance);
}

TEST_F(LevelSelectScrollToTest, NonPositiveDurationMovesAtOnce) {
    scroller->ScrollTo(Target(600.0F), 0.0F);
    EXPECT_FALSE(scroller->IsAutoScrolling());
    EXPECT_NEAR(ContentX(), -800.0F, kTolerance);
    // The whole way is one step inside ScrollTo, reported once; no frame has to pass.
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_NEAR(reports[0], -800.0F, kTolerance);
}

TEST_F(LevelSelectScrollToTest, WithoutAnAnchorNothingMoves) {
    engine::Log::Capture log;
    scroller->m_anchor.Reset();
    scroller->ScrollTo(Target(600.0F), 0.5F);
    EXPECT_FALSE(scroller->IsAutoScrolling());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "LevelSelectScroll needs a content and an anchor to scroll to"));
}

TEST_F(LevelSelectScrollToTest, ClosingRewindsTheMapSilentlyAndReopeningScrollsFromTheStart) {
    scroller->ScrollTo(Target(600.0F), 0.5F);
    Frames(10);
    reports.clear();
    scrollerNode->SetActive(false);
    EXPECT_FLOAT_EQ(ContentX(), 0.0F);
    EXPECT_FALSE(scroller->IsAutoScrolling());
    EXPECT_TRUE(reports.empty());
    // Longer than the rest of the scroll, so one still running while closed would have moved the
    // content.
    Frames(40);
    EXPECT_FLOAT_EQ(ContentX(), 0.0F);

    scrollerNode->SetActive(true);
    scroller->ScrollTo(Target(1000.0F), 0.5F);
    Frames(40);
    // From the start the way is -200 - 1000 = -1200. The equal sum of reports shows that nothing
    // was left over from the interrupted scroll.
    EXPECT_NEAR(ContentX(), -1200.0F, kTolerance);
    EXPECT_NEAR(std::accumulate(reports.begin(), reports.end(), 0.0F), -1200.0F, kTolerance);
}

TEST_F(LevelSelectScrollTest, ClosingStopsCoastingAndRewinds) {
    Fling();
    scrollerNode->SetActive(false);
    EXPECT_EQ(scroller->InertiaVelocity(), 0.0F);
    EXPECT_FLOAT_EQ(ContentX(), 0.0F);
    scrollerNode->SetActive(true);
    reports.clear();
    Frames(5);
    EXPECT_TRUE(reports.empty());
}

TEST_F(LevelSelectScrollTest, AReleaseWithoutADragInProgressDoesNotFling) {
    Drag(1200.0F, -50.0F, 10);  // leaves fast samples behind
    scrollerNode->SetActive(false);
    Press(800.0F);  // while the map is closed
    scrollerNode->SetActive(true);
    reports.clear();
    // The press came while the map was closed and opened no drag, so this release must not turn
    // the old samples into inertia.
    Release(790.0F);
    Frames(3);
    EXPECT_EQ(scroller->InertiaVelocity(), 0.0F);
    EXPECT_TRUE(reports.empty());
}

TEST(LevelSelectScrollInitTest, WithoutContentAtCreationALaterInitStillCaptures) {
    engine::Engine engine;
    engine::Node& canvas = engine.GetScene().CreateNode("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>();
    engine::Node& contentNode = engine.GetScene().CreateNode("Content", &canvas);
    auto& content = contentNode.AddComponent<engine::RectTransform>();
    content.SetAnchoredPosition({-100.0F, 20.0F});
    content.SetSizeDelta({1600.0F, 300.0F});
    auto& scroller =
        engine.GetScene().CreateNode("Scroller", &canvas).AddComponent<LevelSelectScroll>();
    scroller.m_content = &content;
    // The component was created before it had any content, and that must not use up the one time
    // Init takes effect. This call captures (-100, 20) as the start.
    scroller.Init();

    content.SetAnchoredPosition({-50.0F, 20.0F});
    engine.Tick(1.0F / 60.0F);
    scroller.GetNode().SetActive(false);
    // Closing goes back to the captured start, y included, and not to zero or to the -50 set
    // since.
    EXPECT_EQ(content.AnchoredPosition(), engine::Vector2(-100.0F, 20.0F));
}

}  // namespace
