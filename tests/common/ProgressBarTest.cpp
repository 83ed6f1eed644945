/*
 * Checks how a progress bar turns a fraction into a size, by resizing its rect in UI mode and by
 * scaling its node in World mode. The full size is captured once and later statuses multiply that
 * capture, not the current size. Nodes are therefore built inactive and activated only after the
 * size, mode and fill are set.
 */
#include "common/ProgressBar.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"

namespace {

struct StatusCase {
    ProgressBar::Mode mode;
    ProgressBar::FillMode fill;
    float progress;
    float status;
};

// Full size 200 x 40 either way: a rect of that size, or a node scaled by it.
TEST(ProgressBarTest, ShowsTheClampedFractionOnTheFilledAxisOnly) {
    using Mode = ProgressBar::Mode;
    using Fill = ProgressBar::FillMode;
    // The fraction is clamped to 0.001 through 1, so 0 and -3 both become 0.001 and 2 becomes 1. A
    // quarter of a horizontal UI bar is 50 x 40; half of a vertical World bar is 200 x 20.
    const StatusCase cases[] = {
        {Mode::UI, Fill::Horizontal, 0.25F, 0.25F},  {Mode::UI, Fill::Vertical, 0.25F, 0.25F},
        {Mode::World, Fill::Horizontal, 0.5F, 0.5F}, {Mode::World, Fill::Vertical, 0.5F, 0.5F},
        {Mode::UI, Fill::Horizontal, 0.0F, 0.001F},  {Mode::World, Fill::Vertical, -3.0F, 0.001F},
        {Mode::UI, Fill::Vertical, 2.0F, 1.0F},      {Mode::World, Fill::Horizontal, 2.0F, 1.0F},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " fill "
                                        << static_cast<int>(c.fill) << " progress " << c.progress);
        engine::Engine engine;
        engine::Node& node = engine.GetScene().CreateNode("bar");
        node.SetActive(false);
        auto& rect = node.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({200.0F, 40.0F});
        // Rect and scale get the same 200 x 40, so one expected size serves both modes, and
        // whichever the mode does not drive must keep its values. The z of 3 shows that filling
        // leaves depth alone.
        node.SetLocalScale({200.0F, 40.0F, 3.0F});
        auto& bar = node.AddComponent<ProgressBar>();
        bar.m_mode = c.mode;
        bar.fillMode = c.fill;
        node.SetActive(true);

        bar.SetStatus(c.progress);

        EXPECT_FLOAT_EQ(bar.status, c.status);
        const bool horizontal = c.fill == Fill::Horizontal;
        const engine::Vector2 expected{horizontal ? 200.0F * c.status : 200.0F,
                                       horizontal ? 40.0F : 40.0F * c.status};
        if (c.mode == Mode::UI) {
            EXPECT_FLOAT_EQ(rect.Size().x, expected.x);
            EXPECT_FLOAT_EQ(rect.Size().y, expected.y);
            EXPECT_EQ(node.LocalScale(), (engine::Vector3{200.0F, 40.0F, 3.0F}));
        } else {
            EXPECT_FLOAT_EQ(node.LocalScale().x, expected.x);
            EXPECT_FLOAT_EQ(node.LocalScale().y, expected.y);
            EXPECT_FLOAT_EQ(node.LocalScale().z, 3.0F);
            EXPECT_FLOAT_EQ(rect.Size().x, 200.0F);
        }
    }
}

TEST(ProgressBarTest, VerticalRectKeepsAWidthChangedAfterInitialisation) {
    engine::Engine engine;
    engine::Node& node = engine.GetScene().CreateNode("bar");
    node.SetActive(false);
    auto& rect = node.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({200.0F, 40.0F});
    auto& bar = node.AddComponent<ProgressBar>();
    bar.fillMode = ProgressBar::FillMode::Vertical;
    node.SetActive(true);
    // Changes both sides after the 200 x 40 capture. The width has to stay at the present 80,
    // while the height comes from the captured 40: half of it is 20, where half of the present
    // height would be 5.
    rect.SetSize({80.0F, 10.0F});

    bar.SetStatus(0.5F);

    EXPECT_FLOAT_EQ(rect.Size().x, 80.0F);
    EXPECT_FLOAT_EQ(rect.Size().y, 20.0F);
}

TEST(ProgressBarTest, FullSizeIsTakenAtFirstActivationOrFirstStatusAndAgainOnlyWhenForced) {
    engine::Engine engine;
    engine::Node& node = engine.GetScene().CreateNode("bar");
    node.SetActive(false);
    auto& bar = node.AddComponent<ProgressBar>();
    bar.m_mode = ProgressBar::Mode::World;
    node.SetLocalScale({4.0F, 1.0F, 1.0F});

    // Never active yet: the size at this moment is the full one.
    bar.SetStatus(0.5F);
    EXPECT_FLOAT_EQ(node.LocalScale().x, 2.0F);
    // Activation does not capture again.
    node.SetActive(true);
    // Had activation captured again, the halved scale of 2 would now count as full and this would
    // give 2 instead of 4.
    bar.SetStatus(1.0F);
    EXPECT_FLOAT_EQ(node.LocalScale().x, 4.0F);

    node.SetLocalScale({10.0F, 1.0F, 1.0F});
    // The outside change to 10 is ignored: half of the captured 4 is 2.
    bar.SetStatus(0.5F);
    EXPECT_FLOAT_EQ(node.LocalScale().x, 2.0F);
    // The status just written replaced the 10 with 2, so the scale is set again for InitForced to
    // capture; half of 10 is then 5.
    node.SetLocalScale({10.0F, 1.0F, 1.0F});
    bar.InitForced();
    bar.SetStatus(0.5F);
    EXPECT_FLOAT_EQ(node.LocalScale().x, 5.0F);
}

}  // namespace
