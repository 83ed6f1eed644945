/*
 * A rect is given one of two stored placements here, depending on the ratio of the screen's width
 * to its height. A template carrying both is placed under a canvas, the screen size is changed,
 * and a frame lets the layout take up the change. The tests then compare anchors, pivot, size and
 * scale, also for a node that was hidden meanwhile and for a raised threshold.
 */
#include "engine/ShapeLayout.h"

#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/UiFixture.h"

namespace {

using engine::ShapeLayout;

class ShapeLayoutTest : public testing_support::UiFixture {
  protected:
    // Both placements are filled in by the template's builder, so they are already known when the
    // instance comes to life, and the right one is applied without waiting for a frame. The scene
    // owns the rect that is returned.
    engine::RectTransform& Place() {
        engine::Node& canvas = MakeCanvas("ui");
        const engine::Template piece("Piece", [](engine::Node& root) {
            root.AddComponent<engine::RectTransform>();
            auto& layout = root.AddComponent<ShapeLayout>();
            // Anchors, pivot and scale stay at their defaults here, so turning back to landscape
            // has to write those defaults over the portrait values.
            layout.landscape.anchoredPosition = {300.0F, 0.0F};
            layout.landscape.sizeDelta = {600.0F, 200.0F};
            layout.portrait.anchorMin = {0.0F, 1.0F};
            layout.portrait.anchorMax = {1.0F, 1.0F};
            layout.portrait.pivot = {0.5F, 1.0F};
            layout.portrait.sizeDelta = {-40.0F, 400.0F};
            layout.portrait.scale = 0.5F;
        });
        return *scene.Instantiate(piece, &canvas).GetComponent<engine::RectTransform>();
    }
};

TEST_F(ShapeLayoutTest, FollowsTheScreenWhenPlacedAndEachTimeItTurns) {
    SetScreen(1600, 900);
    engine::RectTransform& rect = Place();
    EXPECT_EQ(rect.AnchoredPosition(), (engine::Vector2{300.0F, 0.0F}));
    EXPECT_EQ(rect.SizeDelta(), (engine::Vector2{600.0F, 200.0F}));

    SetScreen(720, 1280);
    Frame();
    EXPECT_EQ(rect.AnchorMin(), (engine::Vector2{0.0F, 1.0F}));
    EXPECT_EQ(rect.Pivot(), (engine::Vector2{0.5F, 1.0F}));
    EXPECT_EQ(rect.SizeDelta(), (engine::Vector2{-40.0F, 400.0F}));
    EXPECT_FLOAT_EQ(rect.GetNode().LocalScale().x, 0.5F);

    SetScreen(1280, 720);
    Frame();
    // The landscape placement never names these values. Left alone, the portrait anchor of 0 and 1
    // and the scale of 0.5 would still be here.
    EXPECT_EQ(rect.AnchorMin(), (engine::Vector2{0.5F, 0.5F}));
    EXPECT_FLOAT_EQ(rect.GetNode().LocalScale().y, 1.0F);
}

TEST_F(ShapeLayoutTest, AScreenTurnedWhileHiddenIsFollowedWhenShownAgain) {
    SetScreen(1600, 900);
    engine::RectTransform& rect = Place();
    rect.GetNode().SetActive(false);
    SetScreen(390, 844);
    Frame();
    // The frame above passed while the node was hidden. No frame follows this line, so showing the
    // node must itself bring the placement up to date.
    rect.GetNode().SetActive(true);
    EXPECT_EQ(rect.SizeDelta(), (engine::Vector2{-40.0F, 400.0F}));
}

// A layout that wants room across takes its portrait form on squarish screens too; by default
// only a screen taller than wide does.
TEST_F(ShapeLayoutTest, AThresholdAboveOneGivesSquarishScreensThePortraitPlacement) {
    struct Case {
        int width;
        int height;
        float threshold;
        bool portrait;
    };
    // The comparison is strict: 1125 / 900 is exactly 1.25 and stays landscape, while 1100 / 900,
    // about 1.22, is portrait. A height of 0 has no ratio and counts as landscape.
    for (const Case& c : {Case{900, 900, 1.0F, false}, Case{899, 900, 1.0F, true},
                          Case{1100, 900, 1.25F, true}, Case{1125, 900, 1.25F, false},
                          Case{1200, 900, 1.25F, false}, Case{900, 0, 1.25F, false}}) {
        EXPECT_EQ(ShapeLayout::TakesPortrait(c.width, c.height, c.threshold), c.portrait)
            << c.width << "x" << c.height << " below " << c.threshold;
    }
    SetScreen(1100, 900);
    engine::RectTransform& rect = Place();
    EXPECT_EQ(rect.SizeDelta(), (engine::Vector2{600.0F, 200.0F}));
    // The screen does not change here; the new threshold alone is enough for the next frame to
    // switch placements.
    rect.GetNode().GetComponent<ShapeLayout>()->portraitBelowAspect = 1.25F;
    Frame();
    EXPECT_EQ(rect.SizeDelta(), (engine::Vector2{-40.0F, 400.0F}));
}

TEST_F(ShapeLayoutTest, OfReadsARectsPlacement) {
    engine::Node& canvas = MakeCanvas("ui");
    engine::RectTransform& rect = MakeRect(canvas, "r", {10.0F, 20.0F}, {30.0F, 40.0F}, {0, 1});
    // A placement has a single number for scale, so x and y are set alike.
    rect.GetNode().SetLocalScale({2.0F, 2.0F, 1.0F});
    const ShapeLayout::Placement placement = ShapeLayout::Placement::Of(rect);
    EXPECT_EQ(placement.anchoredPosition, (engine::Vector2{10.0F, 20.0F}));
    EXPECT_EQ(placement.sizeDelta, (engine::Vector2{30.0F, 40.0F}));
    EXPECT_EQ(placement.pivot, (engine::Vector2{0.0F, 1.0F}));
    EXPECT_FLOAT_EQ(placement.scale, 2.0F);
}

}  // namespace
