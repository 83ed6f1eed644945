/*
 * Checks that content is scaled down evenly to fit a parent narrower than its design width, and is
 * never scaled above one.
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
    // 1200 / 1600 gives 0.75, applied on activation, before any tick.
    EXPECT_FLOAT_EQ(content.LocalScale().x, 0.75F) << "already when shown";
    EXPECT_FLOAT_EQ(content.LocalScale().y, 0.75F);

    parentRect.SetSize({2000.0F, 900.0F});
    // A resize is picked up by the next tick; 2000 / 1600 would be 1.25, which is held at 1.
    engine.Tick(1.0F / 60.0F);
    EXPECT_FLOAT_EQ(content.LocalScale().x, 1.0F);
}

}  // namespace
