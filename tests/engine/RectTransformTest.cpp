/*
 * Checks how anchors, pivot, size delta, anchored position and node scale combine into a rectangle
 * in screen pixels. The tests build rects under one canvas, change a few inputs and compare the
 * result with hand-computed pixels. Sizes and anchored positions are in reference units, while
 * world rects and world positions are in pixels with y growing upwards.
 */
#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/UiFixture.h"

using engine::Node;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using testing_support::ExpectRectNear;

namespace {

// A 3200 × 1800 screen: two pixels per reference unit, so that a missing scale shows.
class RectLayout : public testing_support::UiFixture {
  protected:
    // The canvas member is initialised before this body runs, so the canvas already exists when
    // the screen gets its size. The expected numbers depend on it following that later change.
    RectLayout() { SetScreen(3200, 1800); }

    Node& canvas = MakeCanvas("ui");
};

TEST_F(RectLayout, CentredRectSitsAtItsAnchoredPositionFromTheParentCentre) {
    RectTransform& rect = MakeRect(canvas, "box", {100, 50}, {200, 100});
    // The parent centre is (1600, 900) and the offset doubles to (200, 100), which puts the pivot
    // at (1800, 1000). Half of the 400 by 200 pixel size is then taken off to reach the lower left
    // corner.
    ExpectRectNear(rect.WorldRect(), Rect(1600, 900, 400, 200));
    EXPECT_EQ(rect.WorldPosition(), Vector2(1800, 1000));
    ExpectRectNear(rect.Rect(), Rect(-100, -50, 200, 100));
}

TEST_F(RectLayout, StretchedRectFollowsTheParentMinusItsSizeDelta) {
    RectTransform& rect = MakeRect(canvas, "fill", {0, 0}, {-100, -50});
    rect.SetAnchors({0, 0}, {1, 1});
    EXPECT_EQ(rect.Size(), Vector2(1500, 850));
    ExpectRectNear(rect.Rect(), Rect(-750, -425, 1500, 850));
    ExpectRectNear(rect.WorldRect(), Rect(100, 50, 3000, 1700));

    rect.SetSize({1000, 800});
    // With stretched anchors the delta is the wanted size minus the anchored span of 1600 by 900
    // units: 1000 - 1600 = -600 and 800 - 900 = -100.
    EXPECT_EQ(rect.SizeDelta(), Vector2(-600, -100));
    EXPECT_EQ(rect.Size(), Vector2(1000, 800));
}

TEST_F(RectLayout, TopLeftAnchorWithTopLeftPivot) {
    RectTransform& rect = MakeRect(canvas, "counter", {20, -30}, {100, 40}, {0, 1});
    rect.SetAnchors({0, 1}, {0, 1});
    // The anchor is the screen's top left, (0, 1800). The offset moves the pivot to (40, 1740),
    // and as the pivot is the rect's own top edge, its lower edge lies 80 pixels further down.
    ExpectRectNear(rect.WorldRect(), Rect(40, 1660, 200, 80));
    EXPECT_EQ(rect.WorldPosition(), Vector2(40, 1740));
}

TEST_F(RectLayout, NestedRectIsLaidOutInItsParentsRect) {
    RectTransform& half = MakeRect(canvas, "leftHalf", {0, 0}, {0, 0});
    half.SetAnchors({0, 0}, {0.5F, 1});
    RectTransform& corner = MakeRect(half.GetNode(), "corner", {-10, 10}, {50, 50}, {1, 0});
    corner.SetAnchors({1, 0}, {1, 0});
    // The left half ends at x = 1600. The pivot, the rect's lower right corner, sits 20 pixels in
    // from there at (1580, 20), so the left edge is 1580 - 100 = 1480.
    ExpectRectNear(corner.WorldRect(), Rect(1480, 20, 100, 100));

    // Plain nodes between UI nodes are passed through.
    Node& group = scene.CreateNode("group", &half.GetNode());
    group.SetLocalPosition({500, 500, 0});
    RectTransform& grouped = MakeRect(group, "grouped", {-10, 10}, {50, 50}, {1, 0});
    grouped.SetAnchors({1, 0}, {1, 0});
    ExpectRectNear(grouped.WorldRect(), corner.WorldRect());
}

TEST_F(RectLayout, LocalScaleScalesAroundThePivotAndCarriesToChildren) {
    RectTransform& button = MakeRect(canvas, "button", {0, 0}, {200, 100}, {0, 0});
    button.GetNode().SetLocalScale({1.5F, 1.5F, 1});
    ExpectRectNear(button.WorldRect(), Rect(1600, 900, 600, 300));
    EXPECT_EQ(button.WorldScale(), Vector2(3, 3));
    EXPECT_EQ(button.Size(), Vector2(200, 100));

    RectTransform& badge = MakeRect(button.GetNode(), "badge", {0, 0}, {10, 10});
    badge.SetAnchors({1, 1}, {1, 1});
    // Canvas scale 2 times button scale 1.5 gives 3, so the badge is 30 pixels wide and centred on
    // the button's top right corner at (2200, 1200).
    ExpectRectNear(badge.WorldRect(), Rect(2185, 1185, 30, 30));

    // Centre pivot: the rect grows evenly around its centre.
    RectTransform& centred = MakeRect(canvas, "centred", {0, 0}, {100, 100});
    centred.GetNode().SetLocalScale({2, 0.5F, 1});
    ExpectRectNear(centred.WorldRect(), Rect(1400, 850, 400, 100));

    // A mirrored scale still gives a rect with positive size.
    centred.GetNode().SetLocalScale({-1, 1, 1});
    ExpectRectNear(centred.WorldRect(), Rect(1500, 800, 200, 200));
}

TEST_F(RectLayout, SetWorldPositionPutsThePivotOnTheScreenPoint) {
    RectTransform& panel = MakeRect(canvas, "panel", {-300, 100}, {400, 400}, {0, 0});
    panel.GetNode().SetLocalScale({0.5F, 0.5F, 1});
    RectTransform& icon = MakeRect(panel.GetNode(), "icon", {10, 10}, {32, 32});
    // Anchors that are spread apart make the reference point depend on the panel's size, so
    // setting a world position has to undo anchors, pivot and both scales.
    icon.SetAnchors({0.25F, 0.25F}, {0.75F, 0.75F});

    icon.SetWorldPosition({1234, 567});
    EXPECT_EQ(icon.WorldPosition(), Vector2(1234, 567));
    // A screen pixel is one reference unit inside a half-scaled panel on a doubled screen.
    const Vector2 before = icon.AnchoredPosition();
    icon.SetWorldPosition({1244, 557});
    EXPECT_EQ(icon.AnchoredPosition() - before, Vector2(10, -10));

    // A canvas fills the screen whatever is asked of it.
    canvas.GetComponent<RectTransform>()->SetWorldPosition({5, 5});
    ExpectRectNear(canvas.GetComponent<RectTransform>()->WorldRect(), Rect(0, 0, 3200, 1800));
}

TEST_F(RectLayout, CanvasAtAnotherAspectKeepsCornerAnchoredRectsOnTheCorner) {
    SetScreen(1600, 1200);
    // The factor is read from the canvas because this screen has a different aspect; the test
    // fixes only that the rect keeps to the corner, not how the factor is chosen.
    const float scale = canvas.GetComponent<engine::Canvas>()->ScaleFactor();
    RectTransform& rect = MakeRect(canvas, "topRight", {0, 0}, {100, 100}, {1, 1});
    rect.SetAnchors({1, 1}, {1, 1});
    ExpectRectNear(rect.WorldRect(),
                   Rect(1600 - 100 * scale, 1200 - 100 * scale, 100 * scale, 100 * scale));
}

TEST_F(RectLayout, RectOutsideAnyCanvasIsLaidOutAgainstTheScreen) {
    Node& loose = scene.CreateNode("loose");
    RectTransform& rect = loose.AddComponent<RectTransform>();
    rect.SetSizeDelta({10, 10});
    // Ten units still become 20 pixels, so the screen scale applies without a canvas too, and the
    // default anchors centre the rect on (1600, 900).
    ExpectRectNear(rect.WorldRect(), Rect(1590, 890, 20, 20));
    EXPECT_EQ(rect.GetCanvas(), nullptr);
}

}  // namespace
