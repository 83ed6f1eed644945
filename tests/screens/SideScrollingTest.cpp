/*
 * Runs a SideScrolling component for one engine frame and checks where its rectangle lands. The
 * cases vary start, speed, frame length and time scale, with the limits fixed at -100 and 900. A
 * separate test covers a node that has no rectangle to move.
 */
#include "screens/SideScrolling.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "screens/DecorationFixture.h"

namespace {

struct ScrollCase {
    const char* name;
    float startX;
    float speed;
    float deltaSeconds;
    float timeScale;
    float expectedX;
};

class SideScrollingTest : public testing_support::DecorationFixture,
                          public testing::WithParamInterface<ScrollCase> {};

TEST_P(SideScrollingTest, StepsOncePerFrameAndWrapsBetweenTheLimits) {
    const ScrollCase& c = GetParam();
    engine::Node& node = MakeInactiveNode("Cloud");
    auto& rect = node.AddComponent<engine::RectTransform>();
    rect.SetAnchoredPosition({c.startX, 40.0F});
    auto& scrolling = node.AddComponent<SideScrolling>();
    scrolling.limits = {-100.0F, 900.0F};
    scrolling.speed = c.speed;
    node.SetActive(true);
    UpdateManager::timeScale = c.timeScale;

    engine.Tick(c.deltaSeconds);

    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, c.expectedX);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 40.0F);
}

// The step is added first and the result compared with the limits: -99 - 2 = -101 is past -100 and
// lands exactly on 900, dropping the overshoot, while -98 - 2 = -100 is on the limit and stays.
// The last two cases hold the step to the plain speed value, whether the frame lasts a second or
// the time scale is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SideScrollingTest,
    testing::Values(ScrollCase{"PastLeftLimitJumpsRight", -99.0F, -2.0F, 0.016F, 1.0F, 900.0F},
                    ScrollCase{"OnLeftLimitStays", -98.0F, -2.0F, 0.016F, 1.0F, -100.0F},
                    ScrollCase{"PastRightLimitJumpsLeft", 899.5F, 2.0F, 0.016F, 1.0F, -100.0F},
                    ScrollCase{"OnRightLimitStays", 898.0F, 2.0F, 0.016F, 1.0F, 900.0F},
                    ScrollCase{"StepIgnoresFrameTime", 0.0F, -2.0F, 1.0F, 1.0F, -2.0F},
                    ScrollCase{"KeepsMovingWhileGameIsFrozen", 0.0F, 3.0F, 0.016F, 0.0F, 3.0F}),
    [](const testing::TestParamInfo<ScrollCase>& info) { return info.param.name; });

TEST(SideScrollingWithoutRect, IsReportedAndDoesNothing) {
    // The capture starts before the component is added, so a report made at that moment is counted
    // too.
    engine::Log::Capture log;
    engine::Engine engine;
    engine.GetScene().CreateNode("Plain").AddComponent<SideScrolling>().speed = 5.0F;
    engine.Tick(0.016F);
    EXPECT_EQ(log.Count("SideScrolling: no RectTransform on its node"), 1);
}

}  // namespace
