/*
 * Checks that content is scaled down evenly on both axes to fit its parent and is not enlarged
 * beyond 1. Each test builds a parent and a child rect, sets FitToWidth up while the child is
 * inactive, activates it and reads the scale at once; the first also resizes the parent and ticks,
 * as the new size is picked up in a frame.
 */
#include "screens/FitToWidth.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"

namespace {

TEST(FitToWidthTest, ContentShrinksToANarrowerParentButNeverGrowsAndFollowsResizes) {
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    engine::Node& parent = scene.CreateNode("Screen");
    auto& parentRect = parent.AddComponent<engine::RectTransform>();
    parentRect.SetSize({1200.0F, 900.0F});
    engine::Node& content = scene.CreateNode("Content", &parent);
    content.SetActive(false);
    content.AddComponent<engine::RectTransform>().SetSize({1600.0F, 900.0F});
    content.AddComponent<FitToWidth>().designWidth = 1600.0F;
    content.SetActive(true);
    // 1200 / 1600 = 0.75, read before any tick: activation alone must fit the content, or it would
    // show one frame at the wrong scale.
    EXPECT_FLOAT_EQ(content.LocalScale().x, 0.75F) << "already when shown";
    EXPECT_FLOAT_EQ(content.LocalScale().y, 0.75F);

    // 2000 / 1600 would be 1.25, which is held at 1.
    parentRect.SetSize({2000.0F, 900.0F});
    engine.Tick(1.0F / 60.0F);
    EXPECT_FLOAT_EQ(content.LocalScale().x, 1.0F);
}

}  // namespace

// Content taller than a landscape screen, placed one way or another by the screen's shape: the
// tighter of the two sides sets the scale, and the rect's placement of the moment is what is
// fitted, margin included.
TEST(FitToWidthTest, AHeightOrTheRectsOwnSizeIsFittedTooByTheTighterSide) {
    struct Case {
        const char* name;
        engine::Vector2 parent;
        bool ownRect;
        float expected;
    };
    // Without ownRect the design size of 800 x 1500 is fitted and the margin is left out: 1000 /
    // 800 = 1.25 against 1200 / 1500 = 0.8 gives 0.8. With ownRect it is 900 x 2100: 900 / 900 = 1
    // against 1050 / 2100 = 0.5 gives 0.5.
    const Case cases[] = {
        {"the height is tighter", {1000.0F, 1200.0F}, false, 0.8F},
        {"the width is tighter", {400.0F, 3000.0F}, false, 0.5F},
        {"room to spare", {2000.0F, 2000.0F}, false, 1.0F},
        {"own rect with its margin", {900.0F, 1050.0F}, true, 0.5F},
        {"own rect, width tighter", {450.0F, 5000.0F}, true, 0.5F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        engine::Scene& scene = engine.GetScene();
        engine::Node& parent = scene.CreateNode("Screen");
        parent.AddComponent<engine::RectTransform>().SetSize(c.parent);
        engine::Node& content = scene.CreateNode("Content", &parent);
        content.SetActive(false);
        // 800 x 2000 with a margin of 50: 900 x 2100 to fit.
        content.AddComponent<engine::RectTransform>().SetSize({800.0F, 2000.0F});
        auto& fit = content.AddComponent<FitToWidth>();
        fit.designWidth = 800.0F;
        fit.designHeight = 1500.0F;
        fit.fitOwnRect = c.ownRect;
        fit.margin = 50.0F;
        content.SetActive(true);
        EXPECT_FLOAT_EQ(content.LocalScale().x, c.expected);
        EXPECT_FLOAT_EQ(content.LocalScale().y, c.expected);
    }
}
