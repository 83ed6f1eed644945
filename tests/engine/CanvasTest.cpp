/*
 * Checks how a canvas scales with the screen and in what order canvases and their graphics are
 * drawn. The scaling tests set a screen size, make a canvas and compare its scale factor and its
 * size in canvas units with a table, once for the blend of width and height and once for the
 * short-side mode. The ordering tests build small node trees and compare whole lists, so a
 * missing, extra or misplaced element fails them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/UiFixture.h"
#include "support/CaseNames.h"

using engine::Canvas;
using engine::Image;
using engine::Node;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// match is copied to matchWidthOrHeight; expected is the factor in screen pixels per canvas unit.
struct ScaleCase {
    int width;
    int height;
    float match;
    float expected;
};

class CanvasScale : public testing_support::UiFixture,
                    public testing::WithParamInterface<ScaleCase> {};

// The expected factors follow from a 1600 by 900 reference: match 0 takes the width ratio, 1 the
// height ratio, and values between blend their logarithms. At 1600 by 1200 the ratios are 1 and
// 4/3, so match 0.5 gives sqrt(4/3), about 1.155, where a plain average would give 1.167.
TEST_P(CanvasScale, BlendsWidthAndHeightRatiosLogarithmically) {
    const ScaleCase c = GetParam();
    SetScreen(c.width, c.height);
    auto* canvas = MakeCanvas("ui").GetComponent<Canvas>();
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-4F);
    EXPECT_NEAR(canvas->Size().x, static_cast<float>(c.width) / c.expected, 1e-2F);
    EXPECT_NEAR(canvas->Size().y, static_cast<float>(c.height) / c.expected, 1e-2F);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScale,
                         testing::Values(ScaleCase{1600, 900, 0.5F, 1.0F},
                                         ScaleCase{1920, 1080, 0.5F, 1.2F},
                                         ScaleCase{3200, 1800, 0.0F, 2.0F},
                                         ScaleCase{1600, 1200, 0.0F, 1.0F},
                                         ScaleCase{1600, 1200, 1.0F, 4.0F / 3.0F},
                                         ScaleCase{1600, 1200, 0.5F, std::sqrt(4.0F / 3.0F)},
                                         ScaleCase{800, 900, 0.5F, std::sqrt(0.5F)},
                                         // match outside [0, 1] is clamped
                                         ScaleCase{1600, 1200, 2.0F, 4.0F / 3.0F}),
                         testing_support::BySize{true});

class CanvasShortSide : public testing_support::UiFixture,
                        public testing::WithParamInterface<ScaleCase> {};

// The factor is the shorter side divided by 900, whatever match says. For 720 by 1280 with match 1
// that is 720 / 900 = 0.8, while matching the height would have given 1280 / 900, about 1.42.
TEST_P(CanvasShortSide, TheShorterSideSpansTheReferenceHeightEitherWayRound) {
    const ScaleCase c = GetParam();
    SetScreen(c.width, c.height);
    auto* canvas = MakeCanvas("ui").GetComponent<Canvas>();
    canvas->matchShortSide = true;
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-4F);
    EXPECT_NEAR(std::min(canvas->Size().x, canvas->Size().y), 900.0F, 1e-2F);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasShortSide,
                         testing::Values(ScaleCase{1600, 900, 0.0F, 1.0F},
                                         ScaleCase{900, 1600, 1.0F, 1.0F},
                                         ScaleCase{720, 1280, 1.0F, 0.8F},
                                         ScaleCase{844, 390, 0.5F, 390.0F / 900.0F},
                                         ScaleCase{1000, 1000, 0.0F, 1000.0F / 900.0F}),
                         testing_support::BySize{true});

class CanvasOrder : public testing_support::UiFixture {};

// The canvas with order 5 is created first and still comes last. The two left out have orders 1
// and 2, so they would show up between the others if either the node's active state or the
// component's enabled state were ignored.
TEST_F(CanvasOrder, CanvasesSortBySortingOrderThenHierarchyAndSkipInactiveOrDisabled) {
    Node& top = MakeCanvas("top", 5);
    Node& lowFirst = MakeCanvas("lowFirst", 0);
    Node& lowSecond = MakeCanvas("lowSecond", 0);
    Node& hidden = MakeCanvas("hidden", 1);
    Node& disabled = MakeCanvas("disabled", 2);
    hidden.SetActive(false);
    disabled.GetComponent<Canvas>()->SetEnabled(false);

    EXPECT_THAT(Canvas::ActiveCanvasesInDrawOrder(scene),
                ElementsAre(lowFirst.GetComponent<Canvas>(), lowSecond.GetComponent<Canvas>(),
                            top.GetComponent<Canvas>()));
}

// A node's own graphics come before those of its children, and two on one node keep the order they
// were added in: panel's image, its text, then icon.
TEST_F(CanvasOrder, GraphicsComeDepthFirstParentsFirstAndNestedCanvasesApart) {
    Node& root = MakeCanvas("ui");
    Image& background = root.AddComponent<Image>();
    Image& panel = MakeImage(root, "panel", {0, 0}, {400, 400});
    auto& label = panel.GetNode().AddComponent<engine::Text>();
    Image& icon = MakeImage(panel.GetNode(), "icon", {0, 0}, {50, 50});
    Image& off = MakeImage(panel.GetNode(), "off", {0, 0}, {50, 50});
    Image& disabled = MakeImage(root, "disabled", {0, 0}, {50, 50});
    Image& last = MakeImage(root, "last", {0, 0}, {50, 50});
    off.GetNode().SetActive(false);
    disabled.SetEnabled(false);

    // A child with its own Canvas starts a separate list, so nestedImage must be missing from
    // root's list although it lies below root.
    Node& nested = scene.CreateNode("nested", &root);
    nested.AddComponent<Canvas>().sortingOrder = 3;
    Image& nestedImage = MakeImage(nested, "nestedImage", {0, 0}, {50, 50});

    const Canvas& canvas = *root.GetComponent<Canvas>();
    EXPECT_THAT(canvas.GraphicsInDrawOrder(),
                ElementsAre(&background, &panel, &label, &icon, &last));
    EXPECT_THAT(nested.GetComponent<Canvas>()->GraphicsInDrawOrder(), ElementsAre(&nestedImage));

    root.SetActive(false);
    EXPECT_THAT(canvas.GraphicsInDrawOrder(), IsEmpty());
}

}  // namespace
