/*
 * Checks shapes given as signed distances, negative inside, and then the pixels that a painter
 * makes of them. Shapes are plain values that can be combined, moved and scaled; a canvas takes
 * them through its fill and stroke calls, and ToTexture gives the result to measure. Expected
 * values come from geometry, such as areas and edge positions, not from stored pictures.
 * Coordinates have y growing downward.
 */
#include "desktop/PixelPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Color;
using engine::Vector2;
using Shape = PixelPainter::Shape;

// Adds up the alpha bytes, every fourth one from index 3, as coverage from 0 to 1. For an opaque
// shape on an empty canvas the sum is therefore its area in pixels, soft edges included.
float TotalAlpha(const engine::Texture2D& t) {
    float sum = 0.0F;
    for (std::size_t i = 3; i < t.Pixels().size(); i += 4) {
        sum += static_cast<float>(t.Pixels()[i]) / 255.0F;
    }
    return sum;
}

TEST(PixelPainterShapeTest, DistancesAreSignedInsideAndOut) {
    struct Case {
        std::string what;
        Shape shape;
        Vector2 inside;
        Vector2 outside;
    };
    // An L whose missing quarter is x and y above 10: (15, 15) lies within its bounds but outside
    // the shape, which a convex test would get wrong.
    const Shape l = Shape::Polygon({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}});
    // Points sit close to the edges, so a wrong radius or direction flips a sign. The ring of
    // radius 10 and width 2 covers 9 to 11, hence 10.5 is inside and the centre is not. Arc angles
    // run clockwise from the right, so (7.07, 7.07) is at 45 degrees. The smooth union's (4.5, 0)
    // is 0.5 outside both circles, and only the blend makes it negative.
    const std::vector<Case> cases = {
        {"circle", Shape::Circle({10, 10}, 5), {12, 12}, {14, 14}},
        {"ellipse", Shape::Ellipse({0, 0}, {10, 3}), {9, 0}, {0, 4}},
        {"turned ellipse", Shape::Ellipse({0, 0}, {10, 3}, 90), {0, 9}, {9, 0}},
        {"rounded box corner", Shape::Box({0, 0}, {10, 10}, 4), {8, 0}, {9.5F, 9.5F}},
        {"capsule", Shape::Capsule({0, 0}, {20, 0}, 2), {10, 1.5F}, {10, 2.5F}},
        {"concave polygon", l, {5, 15}, {15, 15}},
        {"ring", Shape::Ring({0, 0}, 10, 2), {0, 10.5F}, {0, 0}},
        {"arc from right to bottom", Shape::Arc({0, 0}, 10, 0, 90, 2), {7.07F, 7.07F}, {-10, 0}},
        {"star tip points up", Shape::Star({0, 0}, 5, 10, 4), {0, -9}, {0, 9}},
        {"difference", Shape::Circle({0, 0}, 10) - Shape::Circle({0, 0}, 5), {7, 0}, {2, 0}},
        {"intersection", Shape::Circle({0, 0}, 10) & Shape::Circle({10, 0}, 10), {5, 0}, {-5, 0}},
        {"union", Shape::Circle({0, 0}, 3) | Shape::Circle({10, 0}, 3), {10, 0}, {5, 0}},
        {"smooth union fills the seam",
         Shape::Circle({0, 0}, 4).SmoothUnion(Shape::Circle({9, 0}, 4), 4),
         {4.5F, 0},
         {4.5F, 4}},
        {"grown", Shape::Circle({0, 0}, 5).Grown(2), {0, 6.5F}, {0, 7.5F}},
        {"moved", Shape::Circle({0, 0}, 2).Translated({10, 0}), {10, 1}, {0, 0}},
        {"turned clockwise",
         Shape::Capsule({0, 0}, {10, 0}, 1).Rotated({0, 0}, 90),
         {0, 8},
         {8, 0}},
        {"scaled", Shape::Circle({0, 0}, 5).Scaled({0, 0}, 2), {0, 9.5F}, {0, 10.5F}},
        {"mirrored", Shape::Circle({2, 0}, 1).MirroredX(0), {-2, 0}, {2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_LT(c.shape.Distance(c.inside.x, c.inside.y), 0.0F);
        EXPECT_GT(c.shape.Distance(c.outside.x, c.outside.y), 0.0F);
        // Bounds may be larger than the shape, so only the inside point is held against them.
        const engine::Rect& b = c.shape.Bounds();
        EXPECT_TRUE(b.Contains(c.inside)) << b;
    }
    // Distances are in pixels, which is what makes the one-pixel coverage band right.
    EXPECT_NEAR(Shape::Circle({0, 0}, 5).Scaled({0, 0}, 2).Distance(0, 13), 3.0F, 1e-4F);
    // Turned 30 degrees, the capsule points away from (0, -4), whose nearest axis point is then
    // the start at the origin: 4 minus the radius 1 is 3.
    EXPECT_NEAR(Shape::Capsule({0, 0}, {10, 0}, 1).Rotated({0, 0}, 30).Distance(0, -4), 3.0F,
                1e-4F);
}

TEST(PixelPainterShapeTest, RefusesShapesItCannotDraw) {
    // Two points enclose no area.
    EXPECT_THROW(Shape::Polygon({{0, 0}, {1, 1}}), std::invalid_argument);
    EXPECT_THROW(Shape::Circle({0, 0}, 1).Scaled({0, 0}, 0), std::invalid_argument);
    EXPECT_THROW(PixelPainter(0, 4), std::invalid_argument);
    EXPECT_THROW(PixelPainter(4, 4, 0.0F), std::invalid_argument);
    // NaN compares false with everything, so a plain "scale <= 0" check would let it through.
    EXPECT_THROW(PixelPainter(4, 4, std::numeric_limits<float>::quiet_NaN()),
                 std::invalid_argument);
}

TEST(PixelPainterTest, FillCoversTheShapesAreaWithSoftEdges) {
    PixelPainter p(64, 64);
    constexpr float kRadius = 20.3F;
    p.Fill(Shape::Circle({32, 32}, kRadius), Color::FromHex(0x43A047));
    const engine::Texture2D t = p.ToTexture();
    // The area is π · 20.3², about 1294.6 pixels; the tolerance of 4 leaves room for rounding
    // along the edge.
    EXPECT_NEAR(TotalAlpha(t), std::numbers::pi_v<float> * kRadius * kRadius, 4.0F);
    EXPECT_EQ(t.GetPixel(32, 32), Color::FromHex(0x43A047));
    EXPECT_EQ(t.GetPixel(2, 2).A8(), 0);
    // The pixel straddling the rightmost edge is partly covered, and keeps the fill's colour.
    const Color edge = t.GetPixel(52, 32);
    // The edge is at x = 52.3, so this pixel, from 52 to 53, is about 0.3 covered.
    EXPECT_GT(edge.A8(), 0);
    EXPECT_LT(edge.A8(), 255);
    EXPECT_NEAR(edge.g, Color::FromHex(0x43A047).g, 0.01F);
}

// A canvas painted at twice its layout size is the same as the design laid out twice as large:
// edges, outline widths and soft bands all grow with it, and stay one real pixel soft.
TEST(PixelPainterTest, ACanvasPaintedAtAnotherSizeIsTheDesignDrawnAtThatSize) {
    using Paint = void (*)(PixelPainter&, float);
    // Each painter multiplies all its lengths by k and leaves colours alone, so k = 2 is the same
    // design laid out twice as large.
    const std::vector<std::pair<const char*, Paint>> paints = {
        {"fill",
         [](PixelPainter& p, float k) {
             p.Fill(Shape::Circle({32 * k, 30 * k}, 17.5F * k), Color::FromHex(0x43A047));
         }},
        {"stroke",
         [](PixelPainter& p, float k) {
             p.Stroke(Shape::Box({32 * k, 32 * k}, {20 * k, 12 * k}, 4 * k), 3 * k,
                      Color::FromHex(0x3E2723));
         }},
        {"soft",
         [](PixelPainter& p, float k) {
             p.FillSoft(Shape::Circle({30 * k, 34 * k}, 12 * k), Color::White().WithAlpha(0.6F),
                        9 * k);
         }},
    };
    for (const auto& [name, paint] : paints) {
        SCOPED_TRACE(name);
        // The layout stays 64 units wide while the texture gets 128 pixels, so shapes are given
        // here with k = 1.
        PixelPainter resized(64, 64, {128, 128});
        paint(resized, 1.0F);
        PixelPainter large(128, 128);
        paint(large, 2.0F);
        const engine::Texture2D a = resized.ToTexture();
        const engine::Texture2D b = large.ToTexture();
        ASSERT_EQ(a.Width(), 128);
        ASSERT_EQ(a.Height(), 128);
        int worst = 0;
        for (std::size_t i = 0; i < a.Pixels().size(); ++i) {
            // The largest difference of a single channel byte; up to 2 passes as rounding.
            worst = std::max(worst, std::abs(a.Pixels()[i] - b.Pixels()[i]));
        }
        EXPECT_LE(worst, 2);
        // Two blank canvases would also match, so something must have been painted.
        EXPECT_GT(TotalAlpha(a), 100.0F);
    }
    EXPECT_THROW(PixelPainter(64, 64, {-1, 64}), std::invalid_argument);
}

TEST(PixelPainterTest, PaintComposesOverWhatIsThere) {
    PixelPainter p(4, 4);
    // The second argument holds half extents: the box runs from -2 to 6, which keeps its soft
    // edges off the 4 × 4 canvas.
    const Shape all = Shape::Box({2, 2}, {4, 4});
    p.Fill(all, Color(0, 0, 1));
    p.Fill(all, Color(1, 0, 0, 0.5F));
    const engine::Texture2D t = p.ToTexture();
    // Half red over opaque blue leaves half of each, and the alpha stays full.
    EXPECT_NEAR(t.GetPixel(1, 1).r, 0.5F, 0.01F);
    EXPECT_NEAR(t.GetPixel(1, 1).b, 0.5F, 0.01F);
    EXPECT_EQ(t.GetPixel(1, 1).A8(), 255);

    // A translucent layer over nothing keeps its own colour and alpha.
    PixelPainter q(4, 4);
    q.Fill(all, Color(1, 0, 0, 0.5F));
    // Alpha is stored in a byte: 0.5 · 255 = 127.5 becomes 128.
    EXPECT_EQ(q.ToTexture().GetPixel(2, 2), Color(1, 0, 0, 128.0F / 255.0F));
}

TEST(PixelPainterTest, StrokeAndOutlineSitWhereTheyShould) {
    PixelPainter p(64, 64);
    // A stroke is centred on the edge: radius 20 and width 4 cover 18 to 22, that is x from 50 to
    // 54.
    p.Stroke(Shape::Circle({32, 32}, 20), 4, Color::White());
    const engine::Texture2D ring = p.ToTexture();
    EXPECT_EQ(ring.GetPixel(32, 32).A8(), 0);
    EXPECT_EQ(ring.GetPixel(52, 32).A8(), 255);
    EXPECT_EQ(ring.GetPixel(56, 32).A8(), 0);

    PixelPainter q(64, 64);
    // The outline lies outside the fill, from 20 to 23, so pixel 53 is fully black; a band centred
    // on the edge would end at 21.5 and cover it only in part.
    q.FillOutlined(Shape::Circle({32, 32}, 20), Color::White(), Color::Black(), 3);
    const engine::Texture2D badge = q.ToTexture();
    EXPECT_EQ(badge.GetPixel(45, 32), Color::White());
    EXPECT_EQ(badge.GetPixel(53, 32), Color::Black());
    EXPECT_EQ(badge.GetPixel(57, 32).A8(), 0);
}

// A picture designed on 64 units painted at 4 pixels per unit: every shape, width and softness
// grows fourfold, while edges stay one pixel soft.
TEST(PixelPainterTest, DesignUnitsScaleShapesWidthsAndSoftness) {
    constexpr float kScale = 4.0F;
    PixelPainter disc(256, 256, kScale);
    // Shapes stay in design units: the centre 32 lands on pixel 128 and the radius becomes 81.2
    // pixels.
    disc.Fill(Shape::Circle({32, 32}, 20.3F), Color::White());
    const engine::Texture2D fill = disc.ToTexture();
    EXPECT_NEAR(TotalAlpha(fill), std::numbers::pi_v<float> * 81.2F * 81.2F, 16.0F);
    EXPECT_EQ(fill.GetPixel(207, 128).A8(), 255);
    EXPECT_GT(fill.GetPixel(209, 128).A8(), 0);  // the edge at 209.2 px
    EXPECT_LT(fill.GetPixel(209, 128).A8(), 255);
    EXPECT_EQ(fill.GetPixel(210, 128).A8(), 0);

    PixelPainter ring(256, 256, kScale);
    ring.Stroke(Shape::Circle({32, 32}, 20), 4, Color::White());
    const engine::Texture2D band = ring.ToTexture();
    // The band runs from 72 to 88 pixels around 128, so from x 200 to 216; the samples lie on both
    // sides of each edge.
    for (const auto& [x, alpha] :
         std::vector<std::pair<int, int>>{{197, 0}, {202, 255}, {214, 255}, {218, 0}}) {
        EXPECT_EQ(band.GetPixel(x, 128).A8(), alpha) << "at x " << x;
    }

    // The same soft edge drawn at both scales fades over four times as many pixels.
    const auto fadingPixels = [](float scale) {
        const int size = static_cast<int>(64 * scale);
        PixelPainter p(size, size, scale);
        p.FillSoft(Shape::Circle({32, 32}, 16), Color::White(), 8);
        const engine::Texture2D t = p.ToTexture();
        int fading = 0;
        // Walks from the centre to the right edge along the middle row, crossing the soft edge
        // once.
        for (int x = size / 2; x < size; ++x) {
            const int a = t.GetPixel(x, size / 2).A8();
            fading += (a > 0 && a < 255) ? 1 : 0;
        }
        return fading;
    };
    EXPECT_NEAR(fadingPixels(kScale), 4 * fadingPixels(1.0F), 4);
}

TEST(PixelPainterTest, DrawClipsATextureThatHangsOffTheCanvas) {
    engine::Texture2D stamp(4, 4);
    stamp.Fill(Color(1, 1, 0));
    PixelPainter p(6, 6);
    // The stamp covers x 4 to 7 and y -2 to 1, of which only x 4 to 5 and y 0 to 1 are on the
    // canvas: four pixels, the total checked below. The next stamp misses the canvas entirely and
    // must add nothing.
    p.Draw(stamp, 4, -2);
    p.Draw(stamp, -10, -10);
    const engine::Texture2D t = p.ToTexture();
    EXPECT_EQ(t.GetPixel(5, 1), Color(1, 1, 0));
    EXPECT_EQ(t.GetPixel(3, 1).A8(), 0);
    EXPECT_EQ(t.GetPixel(5, 2).A8(), 0);
    EXPECT_NEAR(TotalAlpha(t), 4.0F, 1e-3F);
}

}  // namespace
