/*
 * Paints the board's sprites and tiles in code and hands each back as a texture. Every method sets
 * up its own PixelPainter with a logical canvas and the requested output size, combines Shapes in
 * logical units, fills them from back to front and finishes with ToTexture, so calls share no
 * mutable state. Later fills cover earlier ones, which makes the order of statements part of each
 * picture. The helpers at the top keep outlines, shadows and shading alike across the figures, and
 * most secondary tones are derived from a palette colour. Coordinates are written for a 128-unit
 * square, or 64 for a floor cell and the chase badge, with y growing downwards.
 */
#include "desktop/BoardArt.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <tuple>
#include <utility>
#include <vector>

#include "desktop/ArtPalette.h"
#include "desktop/PixelPainter.h"

using engine::Color;
using engine::Vector2;
using Shape = PixelPainter::Shape;
using P = ArtPalette;

namespace {

// Both the default width in Sticker and the growth in CastShadow, so a change here keeps an
// outlined figure and its shadow in step. Callers that pass their own width are not affected.
constexpr float kOutline = 3.0F;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0F;
// Right and down, to agree with the light from the top left that RimShade assumes; turning one
// means turning the other.
const Vector2 kShadowOffset{3.0F, 4.0F};
// Light falls from the top left: rims shade towards the bottom right.
const Vector2 kRimOffset{-4.0F, -5.0F};

// Pass the union of parts that should read as one body: outlining the parts one by one would draw
// lines where they meet.
void Sticker(PixelPainter& p, const Shape& shape, const Color& fill, const Color& outline,
             float width = kOutline) {
    p.FillOutlined(shape, fill, outline, width);
}

// The shape is grown by the outline width first, so the shadow belongs to the figure as seen with
// its border. Call it before the fills, and with the union of the parts, or one part's shadow
// would fall on another.
void CastShadow(PixelPainter& p, const Shape& shape) {
    p.DropShadow(shape.Grown(kOutline), kShadowOffset, 5.0F, P::Shadow());
}

// A soft ellipse under the feet, for standing figures; it takes its place from the arguments and
// does not follow the figure's contour as CastShadow does.
void GroundShadow(PixelPainter& p, const Vector2& centre, const Vector2& radii) {
    p.FillSoft(Shape::Ellipse(centre, radii), P::Shadow(), 8.0F);
}

// A crescent along the edge facing away from the light.
void RimShade(PixelPainter& p, const Shape& shape, const Color& color, float depth = 1.0F) {
    // Subtracting a copy moved up and left leaves just the strip at the lower right. depth scales
    // the move: 0.5 shifts by (-2, -2.5) and gives a thin strip, 1.5 shifts by (-6, -7.5) and
    // gives a broad one.
    p.Fill(shape - shape.Translated(kRimOffset * depth), color);
}

// The glint is placed relative to the radius, so it scales with the eye. Its centre lies about
// 0.49 radii out and its own radius is 0.38, together 0.87, which keeps it inside the dark disc.
void Eye(PixelPainter& p, const Vector2& centre, float radius) {
    p.Fill(Shape::Circle(centre, radius), P::Text());
    p.Fill(Shape::Circle(centre + Vector2(radius * 0.35F, -radius * 0.35F), radius * 0.38F),
           Color::White());
}

// Angles run clockwise on screen because y grows downwards: 0 points right, 90 down and -90 up.
// With centre (64, 64) and radius 10, 90 degrees gives (64, 74).
Vector2 Polar(const Vector2& centre, float radius, float degrees) {
    return {centre.x + radius * std::cos(degrees * kDegToRad),
            centre.y + radius * std::sin(degrees * kDegToRad)};
}

// A triangle standing on the circle of radius about centre at `degrees`, tip pointing outwards.
Shape Spike(const Vector2& centre, float radius, float degrees, float halfWidthDegrees,
            float length) {
    // The base corners sit 4 units inside the circle, so a union with that circle leaves no gap
    // under the spike. With radius 20 and length 16 the base lies at 16 and the tip at 36 from the
    // centre.
    return Shape::Polygon({Polar(centre, radius - 4.0F, degrees - halfWidthDegrees),
                           Polar(centre, radius + length, degrees),
                           Polar(centre, radius - 4.0F, degrees + halfWidthDegrees)});
}

// A leg from hip to ground ending in a paw that points forwards (left).
Shape Leg(float x, float top, float bottom, float radius) {
    // The paw is centred half a radius ahead of the leg and reaches 0.85 radii below bottom, so
    // bottom is not the lowest point. For x 54, bottom 104 and radius 6.5 the paw spans about 41
    // to 60 across and ends near 109.5.
    return Shape::Capsule({x, top}, {x - 1.0F, bottom - radius * 0.4F}, radius)
        .SmoothUnion(Shape::Ellipse({x - radius * 0.5F, bottom}, {radius * 1.45F, radius * 0.85F}),
                     2.0F);
}

// Legs that share a depth are joined so that one Sticker call can outline them together. xs must
// hold at least one position, because the first leg seeds the union.
Shape Legs(const std::vector<float>& xs, float top, float bottom, float radius) {
    Shape legs = Leg(xs[0], top, bottom, radius);
    for (std::size_t i = 1; i < xs.size(); ++i) {
        legs = legs | Leg(xs[i], top, bottom, radius);
    }
    // The plain union keeps neighbouring legs distinct, where a smooth one could blend paws that
    // stand close together.
    return legs;
}

// Paints both carrots; gold adds the shine and the sparkles on top of the same drawing. Anything
// that belongs to the carrot goes through turn once, while root and leaves already hold turned
// shapes and must not be turned again.
void CarrotShape(PixelPainter& p, const Color& body, const Color& outline, bool gold) {
    const Vector2 pivot{64.0F, 64.0F};
    constexpr float kTurn = 38.0F;
    // Drawn upright, then laid on a slant and enlarged to fill the cell.
    const auto turn = [&](const Shape& s) {
        // The order matters: the shift down by 6 happens in the upright drawing, so the rotation
        // carries it along, and the scaling comes last about the same pivot. Outline widths are
        // applied afterwards and are therefore not enlarged.
        return s.Translated({0.0F, 6.0F}).Rotated(pivot, kTurn).Scaled(pivot, 1.12F);
    };
    const Shape root =
        turn((Shape::Circle({64.0F, 46.0F}, 15.0F) |
              Shape::Polygon({{49.0F, 46.0F}, {79.0F, 46.0F}, {65.0F, 108.0F}, {63.0F, 108.0F}}))
                 .Grown(1.5F));
    const Shape leaves = turn(Shape::Ellipse({64.0F, 22.0F}, {6.5F, 15.0F}) |
                              Shape::Ellipse({53.0F, 27.0F}, {5.5F, 13.0F}, -32.0F) |
                              Shape::Ellipse({75.0F, 27.0F}, {5.5F, 13.0F}, 32.0F));
    // One shadow for both parts, laid down before either, so the leaves do not darken the root.
    CastShadow(p, root | leaves);
    const Color leaf = P::Leaf();
    Sticker(p, leaves, leaf, P::Darker(leaf, 0.55F));
    p.Fill(turn(Shape::Capsule({64.0F, 34.0F}, {64.0F, 14.0F}, 1.3F)), P::Darker(leaf, 0.3F));
    // The root goes over the leaves and hides their lower ends: upright, its top is at 29.5 while
    // the middle leaf reaches down to 37.
    Sticker(p, root, body, outline);
    RimShade(p, root, P::Darker(body, 0.12F));
    const Color ridge = P::Darker(body, 0.3F);
    for (const auto& [y, left, width] :
         std::vector<std::tuple<float, bool, float>>{{58.0F, true, 9.0F},
                                                     {70.0F, false, 8.0F},
                                                     {82.0F, true, 6.0F},
                                                     {93.0F, false, 4.0F}}) {
        // The start of a ridge follows the taper of the root, moving inwards by 0.2 for each unit
        // below y 46. At y 82 on the left it starts at 50 + 7.2 = 57.2 and ends at 63.2; at y 70
        // on the right it runs from 73.2 back to 65.2.
        const float edge = left ? 50.0F + (y - 46.0F) * 0.2F : 78.0F - (y - 46.0F) * 0.2F;
        const float end = left ? edge + width : edge - width;
        // The ridge is turned before it is cut against root, which is already in turned
        // coordinates; cutting first would compare two different frames.
        p.Fill(turn(Shape::Capsule({edge, y}, {end, y + 1.5F}, 1.4F)) & root, ridge);
    }
    if (gold) {
        p.Fill(turn(Shape::Capsule({57.0F, 46.0F}, {60.0F, 78.0F}, 3.0F)) & root,
               Color::White().WithAlpha(0.85F));
        p.Fill(turn(Shape::Circle({59.5F, 86.0F}, 2.2F)) & root, Color::White().WithAlpha(0.85F));
        // The sparkles are given in cell coordinates and skip turn, so they stay upright and keep
        // their places if the slant changes.
        for (const auto& [centre, radius] : std::vector<std::pair<Vector2, float>>{
                 {{98.0F, 92.0F}, 11.0F}, {{30.0F, 30.0F}, 8.0F}, {{108.0F, 64.0F}, 5.5F}}) {
            const Shape sparkle = Shape::Star(centre, 4, radius, radius * 0.3F);
            Sticker(p, sparkle, Color::White(), P::Darker(P::GoldCarrot(), 0.35F), 2.0F);
        }
    }
}

// Works from the far side to the near side: back ear and tail first so the body covers their
// roots, then the body, and last the feet, front ear and face that lie over it.
void PaintRabbit(PixelPainter& p) {
    const Color body = P::RabbitBody();
    const Color outline = P::RabbitOutline();
    const Color shade = P::Darker(body, 0.1F);
    const Color inner = P::RabbitInnerEar();

    GroundShadow(p, {68.0F, 111.0F}, {46.0F, 9.0F});

    const Shape backEar = Shape::Ellipse({63.0F, 31.0F}, {8.5F, 23.0F}, 30.0F);
    Sticker(p, backEar, shade, outline);
    p.Fill(Shape::Ellipse({63.5F, 33.0F}, {4.0F, 15.0F}, 30.0F), P::Darker(inner, 0.08F));

    const Shape tail = Shape::Circle({107.0F, 74.0F}, 11.0F);
    Sticker(p, tail, body, outline);

    const Shape torso = Shape::Ellipse({72.0F, 82.0F}, {34.0F, 24.0F})
                            .SmoothUnion(Shape::Circle({88.0F, 84.0F}, 23.0F), 6.0F);
    const Shape head = Shape::Circle({42.0F, 61.0F}, 21.0F)
                           .SmoothUnion(Shape::Ellipse({36.0F, 69.0F}, {19.0F, 14.0F}), 4.0F);
    // Torso and head are blended into one silhouette, so no outline crosses the neck. They stay
    // available as separate shapes because the rim shade is wanted on the torso alone.
    const Shape silhouette = torso.SmoothUnion(head, 10.0F);
    Sticker(p, silhouette, body, outline);
    RimShade(p, torso, shade);
    // The haunch reads as a separate curve over the torso.
    p.Stroke(Shape::Arc({88.0F, 84.0F}, 20.0F, 190.0F, 290.0F, 1.0F), 2.5F, P::Darker(body, 0.28F));

    const Shape hindFoot = Shape::Ellipse({92.0F, 105.0F}, {19.0F, 7.0F});
    Sticker(p, hindFoot, body, outline);
    const Shape paw = Shape::Ellipse({50.0F, 103.0F}, {9.0F, 6.0F});
    Sticker(p, paw, body, outline);

    // Painted after the silhouette, so its full outline shows across the head and brings this ear
    // in front of the other.
    const Shape frontEar = Shape::Ellipse({50.0F, 29.0F}, {9.0F, 25.0F}, 12.0F);
    Sticker(p, frontEar, body, outline);
    p.Fill(Shape::Ellipse({50.5F, 32.0F}, {4.5F, 17.0F}, 12.0F), inner);

    Eye(p, {35.0F, 57.0F}, 4.8F);
    p.Fill(Shape::Circle({40.0F, 72.0F}, 5.5F), inner.WithAlpha(0.7F));
    p.Fill(Shape::Ellipse({20.0F, 65.0F}, {3.6F, 3.0F}), P::Hex(0xEC7FA6));
    // Whisker pad and mouth.
    p.Stroke(Shape::Arc({24.0F, 68.0F}, 4.0F, 20.0F, 150.0F, 1.0F), 1.6F, outline);
}

}  // namespace

engine::Texture2D BoardArt::Rabbit(PixelPainter::Size size) {
    PixelPainter p(kSize, kSize, size);
    PaintRabbit(p);
    return p.ToTexture();
}

// The palest build of the three wolves: round head, short legs and a light belly. The wolves share
// one order of layers: ground shadow, far legs, tail and far ear, near legs, joined body and head,
// markings, near ear and face.
engine::Texture2D BoardArt::WolfEasy(PixelPainter::Size size) {
    PixelPainter p(kSize, kSize, size);
    const Color coat = P::WolfEasy();
    const Color outline = P::Darker(coat, 0.6F);
    const Color far = P::Darker(coat, 0.15F);
    const Color belly = P::Lighter(coat, 0.6F);

    GroundShadow(p, {66.0F, 110.0F}, {48.0F, 8.0F});

    // The far legs use the darker coat and are covered by what follows, which is what sets them
    // behind the near pair.
    Sticker(p, Legs({54.0F, 96.0F}, 84.0F, 104.0F, 6.5F), far, outline);
    const Shape tail = Shape::Ellipse({108.0F, 83.0F}, {8.5F, 18.0F}, -30.0F)
                           .SmoothUnion(Shape::Circle({100.0F, 70.0F}, 6.0F), 4.0F);
    Sticker(p, tail, coat, outline);
    // Cutting the circle with the tail tints just the tip. The outline lies outside this cut as
    // long as the tail shape itself is used for it.
    p.Fill(Shape::Circle({116.0F, 98.0F}, 8.0F) & tail, belly);
    Sticker(p, Shape::Polygon({{42.0F, 44.0F}, {52.0F, 29.0F}, {58.0F, 47.0F}}).Grown(3.5F), far,
            outline);

    const Shape body = Shape::Ellipse({72.0F, 74.0F}, {34.0F, 23.0F});
    const Shape head = Shape::Circle({38.0F, 58.0F}, 19.0F)
                           .SmoothUnion(Shape::Ellipse({22.0F, 67.0F}, {13.0F, 9.0F}), 5.0F);
    const Shape silhouette = body.SmoothUnion(head, 9.0F);
    const Shape legs = Legs({46.0F, 86.0F}, 84.0F, 106.0F, 7.0F);
    // The near legs come before the silhouette, so the body hides their tops and no outline shows
    // at the hips.
    Sticker(p, legs, coat, outline);
    Sticker(p, silhouette, coat, outline);
    // The ellipse reaches down to y 102 while the body ends at 97, so the cut against body is what
    // keeps the pale belly from spilling below it.
    p.Fill(Shape::Ellipse({66.0F, 90.0F}, {28.0F, 12.0F}) & body, belly);
    p.Fill(Shape::Ellipse({28.0F, 74.0F}, {14.0F, 7.0F}) & head, belly);
    RimShade(p, body, P::Darker(coat, 0.08F), 0.7F);
    p.Stroke(Shape::Arc({88.0F, 80.0F}, 15.0F, 150.0F, 250.0F, 1.0F), 2.2F, outline);

    Sticker(p, Shape::Polygon({{30.0F, 46.0F}, {38.0F, 28.0F}, {48.0F, 44.0F}}).Grown(3.5F), coat,
            outline);
    p.Fill(Shape::Polygon({{35.0F, 43.0F}, {38.5F, 35.0F}, {43.0F, 42.0F}}).Grown(1.0F), belly);

    Eye(p, {35.0F, 55.0F}, 4.2F);
    p.Fill(Shape::Circle({11.0F, 64.0F}, 4.0F), P::Text());
    p.Stroke(Shape::Arc({20.0F, 70.0F}, 5.0F, 20.0F, 140.0F, 1.0F), 1.8F, outline);
    return p.ToTexture();
}

// Leaner than the easy wolf, with a body 16 units in half-height instead of 23, thinner legs and a
// long snout built from a polygon.
engine::Texture2D BoardArt::WolfMedium(PixelPainter::Size size) {
    PixelPainter p(kSize, kSize, size);
    const Color coat = P::WolfMedium();
    const Color outline = P::Darker(coat, 0.65F);
    const Color far = P::Darker(coat, 0.18F);
    const Color stripe = P::Darker(coat, 0.45F);

    GroundShadow(p, {66.0F, 112.0F}, {48.0F, 7.0F});

    Sticker(p, Legs({52.0F, 94.0F}, 76.0F, 108.0F, 5.0F), far, outline);
    const Shape tail = Shape::Ellipse({104.0F, 61.0F}, {18.0F, 7.0F}, -14.0F);
    Sticker(p, tail, coat, outline);
    // The stripe ellipse is offset from the tail's centre line and cut to the tail, which leaves
    // it along the upper side.
    p.Fill(Shape::Ellipse({108.0F, 58.0F}, {14.0F, 3.0F}, -14.0F) & tail, stripe);
    Sticker(p, Shape::Polygon({{38.0F, 42.0F}, {48.0F, 16.0F}, {54.0F, 44.0F}}).Grown(1.5F), far,
            outline);

    const Shape body = Shape::Ellipse({70.0F, 68.0F}, {35.0F, 16.0F});
    const Shape head =
        Shape::Circle({35.0F, 53.0F}, 15.0F)
            .SmoothUnion(
                Shape::Polygon({{30.0F, 48.0F}, {9.0F, 60.0F}, {10.0F, 66.0F}, {34.0F, 67.0F}})
                    .Grown(2.0F),
                5.0F);
    const Shape silhouette = body.SmoothUnion(head, 10.0F);
    Sticker(p, Legs({44.0F, 86.0F}, 76.0F, 110.0F, 5.5F), coat, outline);
    Sticker(p, silhouette, coat, outline);
    p.Fill(Shape::Ellipse({68.0F, 78.0F}, {26.0F, 6.0F}) & body, P::Lighter(coat, 0.3F));
    // The stripe runs from the crown down the neck and along the spine.
    const Shape spine = Shape::Ellipse({72.0F, 54.0F}, {36.0F, 10.0F}) |
                        Shape::Capsule({34.0F, 38.0F}, {56.0F, 53.0F}, 6.0F);
    // The spine ellipse starts at y 44 but the back lies at about 52, so the cut against the
    // silhouette removes what would float above it. Use the silhouette and not body here, because
    // the stripe also crosses the neck and head.
    p.Fill(spine & silhouette, stripe);
    p.Stroke(Shape::Arc({90.0F, 72.0F}, 12.0F, 150.0F, 250.0F, 1.0F), 2.0F, outline);

    Sticker(p, Shape::Polygon({{26.0F, 42.0F}, {32.0F, 14.0F}, {42.0F, 40.0F}}).Grown(1.5F), coat,
            outline);
    p.Fill(Shape::Polygon({{30.0F, 38.0F}, {32.5F, 24.0F}, {37.0F, 37.0F}}), stripe);

    p.Fill(Shape::Ellipse({30.0F, 51.0F}, {4.6F, 3.2F}, -12.0F), P::Text());
    p.Fill(Shape::Circle({31.5F, 50.0F}, 1.3F), Color::White());
    p.Fill(Shape::Circle({10.0F, 62.0F}, 3.6F), P::Text());
    // A capsule of radius 0.1 is practically a line segment; the stroke width of 1.8 gives the
    // mouth its visible thickness.
    p.Stroke(Shape::Capsule({13.0F, 68.0F}, {27.0F, 66.0F}, 0.1F), 1.8F, outline);
    return p.ToTexture();
}

engine::Texture2D BoardArt::WolfHard(PixelPainter::Size size) {
    PixelPainter p(kSize, kSize, size);
    const Color coat = P::WolfHard();
    const Color outline = P::Darker(coat, 0.7F);
    const Color far = P::Darker(coat, 0.25F);
    const Color light = P::Lighter(coat, 0.25F);

    GroundShadow(p, {66.0F, 111.0F}, {50.0F, 9.0F});

    Sticker(p, Legs({58.0F, 98.0F}, 84.0F, 106.0F, 7.5F), far, outline);
    // A raised, bristling tail.
    const Vector2 tailBase{100.0F, 62.0F};
    // The spike at 10 degrees points right and slightly down, breaking the tail's smooth edge. It
    // joins by plain union to stay sharp, and only the base circle is blended in.
    const Shape tail = (Shape::Ellipse({108.0F, 44.0F}, {8.5F, 20.0F}, 28.0F) |
                        Spike({108.0F, 44.0F}, 8.0F, 10.0F, 22.0F, 7.0F))
                           .SmoothUnion(Shape::Circle(tailBase, 7.0F), 4.0F);
    Sticker(p, tail, coat, outline);

    const Vector2 hump{56.0F, 58.0F};
    const Shape body = Shape::Ellipse({74.0F, 72.0F}, {34.0F, 20.0F})
                           .SmoothUnion(Shape::Circle(hump, 20.0F), 8.0F);
    // The foremost spike is 3 units shorter than the others. All four stand 32 degrees apart and
    // are 26 wide at the base, which leaves a 6 degree notch between neighbours; a half width of
    // 16 or more would close it.
    Shape spikes = Spike(hump, 20.0F, -142.0F, 13.0F, 13.0F);
    for (float a : {-110.0F, -78.0F, -46.0F}) {
        spikes = spikes | Spike(hump, 20.0F, a, 13.0F, 16.0F);
    }
    const Shape head =
        Shape::Circle({32.0F, 64.0F}, 17.0F)
            .SmoothUnion(
                Shape::Polygon({{26.0F, 58.0F}, {8.0F, 66.0F}, {10.0F, 74.0F}, {30.0F, 78.0F}})
                    .Grown(1.5F),
                4.0F);
    // The spikes are joined to the body before the head is blended on, so one outline runs round
    // back, mane and head. spikes is kept as its own shape for the dark fill below.
    const Shape silhouette = (body | spikes).SmoothUnion(head, 8.0F);
    Sticker(p, Legs({44.0F, 84.0F}, 82.0F, 108.0F, 8.0F), coat, outline);
    Sticker(p, silhouette, coat, outline);
    p.Fill(Shape::Ellipse({74.0F, 86.0F}, {26.0F, 6.0F}) & body, light);
    // Shrinking the spikes by 2.5 leaves a margin of coat colour between the dark cores and the
    // outline.
    p.Fill(spikes.Grown(-2.5F) & silhouette, P::Darker(coat, 0.35F));
    p.Stroke(Shape::Arc({94.0F, 78.0F}, 14.0F, 150.0F, 250.0F, 1.0F), 2.2F, P::Lighter(coat, 0.2F));

    // Ears laid back.
    Sticker(p, Shape::Polygon({{28.0F, 52.0F}, {46.0F, 36.0F}, {44.0F, 54.0F}}).Grown(1.0F), coat,
            outline);

    // Bared teeth under the snout.
    const Color teeth = P::Bone();
    // The teeth go down before the jaw line, whose stroke then covers their flat upper edges.
    p.Fill(Shape::Polygon({{12.0F, 74.0F}, {15.0F, 80.0F}, {18.0F, 74.0F}}), teeth);
    p.Fill(Shape::Polygon({{20.0F, 75.0F}, {23.0F, 81.0F}, {26.0F, 76.0F}}), teeth);
    p.Stroke(Shape::Capsule({10.0F, 74.0F}, {28.0F, 76.0F}, 0.1F), 1.8F, outline);

    // Amber eye with a slit pupil under a heavy brow.
    const Vector2 eye{26.0F, 61.0F};
    p.FillOutlined(Shape::Ellipse(eye, {5.5F, 4.5F}), P::Amber(), outline, 1.5F);
    p.Fill(Shape::Ellipse(eye, {1.4F, 3.8F}), P::Text());
    // The brow must follow the eye: the eye's top is at 56.5 and the brow's lower edge runs from
    // 57 to 59, so it cuts off the top of the eye and makes it look narrowed.
    p.Fill(Shape::Polygon({{18.0F, 53.0F}, {36.0F, 56.0F}, {34.0F, 59.0F}, {19.0F, 57.0F}}),
           outline);
    p.Fill(Shape::Circle({9.0F, 67.0F}, 3.6F), P::Text());
    return p.ToTexture();
}

engine::Texture2D BoardArt::Carrot(PixelPainter::Size size) {
    PixelPainter p(kSize, kSize, size);
    // The outline is derived from the same colour as the body, so a palette change moves both. The
    // false leaves out the shine and sparkles that GoldCarrot asks for.
    CarrotShape(p, P::Carrot(), P::Darker(P::Carrot(), 0.55F), false);
    return p.ToTexture();
}

engine::Texture2D BoardArt::GoldCarrot(PixelPainter::Size size) {
    PixelPainter p(kSize, kSize, size);
    CarrotShape(p, P::GoldCarrot(), P::Darker(P::GoldCarrot(), 0.5F), true);
    return p.ToTexture();
}

// Layers build up on one outlined box: planks and the lid seam first, then the bands across them,
// then the lock plate over the seam.
engine::Texture2D BoardArt::Treasure(PixelPainter::Size size) {
    PixelPainter p(kSize, kSize, size);
    const Color wood = P::Chest();
    const Color outline = P::Darker(wood, 0.6F);
    const Color gold = P::Gold();
    const Color goldEdge = P::Darker(gold, 0.45F);

    const Shape lid = Shape::Box({64.0F, 50.0F}, {44.0F, 20.0F}, 16.0F);
    const Shape base = Shape::Box({64.0F, 82.0F}, {44.0F, 22.0F}, 6.0F);
    // Lid and base overlap between y 60 and 70, so their union has no gap and a single outline
    // encloses the whole chest.
    const Shape chest = lid | base;
    CastShadow(p, chest);
    Sticker(p, chest, wood, outline);
    RimShade(p, base, P::Darker(wood, 0.15F));
    p.Fill(Shape::Box({64.0F, 42.0F}, {36.0F, 6.0F}, 6.0F), P::Lighter(wood, 0.15F));
    // Planks.
    for (float y : {82.0F, 94.0F}) {
        p.Fill(Shape::Capsule({24.0F, y}, {104.0F, y}, 1.0F) & base, P::Darker(wood, 0.3F));
    }
    // The seam is 2 units wider than the chest on either side and is trimmed to it, so it meets
    // both edges exactly.
    p.Fill(Shape::Box({64.0F, 64.0F}, {46.0F, 3.0F}) & chest, outline);

    for (float x : {36.0F, 92.0F}) {
        // The band runs from y 26 to 106 while the chest spans 30 to 104; the cut makes it follow
        // the rounded lid.
        const Shape band = Shape::Box({x, 66.0F}, {7.0F, 40.0F}) & chest;
        p.Fill(band, goldEdge);
        // Filling the same band again, shrunk by 2, leaves the darker gold visible as a border
        // without a separate stroke.
        p.Fill(band.Grown(-2.0F), gold);
        for (float y : {40.0F, 76.0F, 94.0F}) {
            p.Fill(Shape::Circle({x, y}, 2.0F), goldEdge);
        }
    }
    const Shape plate = Shape::Box({64.0F, 68.0F}, {10.0F, 12.0F}, 3.0F);
    Sticker(p, plate, gold, goldEdge, 2.0F);
    p.Fill(Shape::Circle({64.0F, 65.0F}, 3.0F) |
               Shape::Polygon({{62.0F, 66.0F}, {66.0F, 66.0F}, {67.0F, 74.0F}, {61.0F, 74.0F}}),
           P::Text());
    p.Fill(Shape::Star({100.0F, 28.0F}, 4, 9.0F, 2.5F), Color::White().WithAlpha(0.9F));
    return p.ToTexture();
}

engine::Texture2D BoardArt::Meat(PixelPainter::Size size) {
    PixelPainter p(kSize, kSize, size);
    const Color meat = P::Meat();
    const Color outline = P::Darker(meat, 0.62F);
    const Color bone = P::Bone();
    const Color boneEdge = P::Hex(0x8D6E63);

    // The lower end of the shaft at (66, 62) lies inside the meat ellipse, which is painted later
    // and hides it, so the bone seems to come out of the meat.
    const Shape boneShape = Shape::Capsule({66.0F, 62.0F}, {96.0F, 32.0F}, 6.5F) |
                            Shape::Circle({94.0F, 22.0F}, 8.5F) |
                            Shape::Circle({106.0F, 34.0F}, 8.5F);
    const Shape chunk = Shape::Ellipse({52.0F, 76.0F}, {38.0F, 28.0F}, -45.0F);
    CastShadow(p, boneShape | chunk);
    Sticker(p, boneShape, bone, boneEdge);
    // Half depth, because the full offset is about as long as the shaft's radius of 6.5 and would
    // darken much of it.
    RimShade(p, boneShape, P::Darker(bone, 0.1F), 0.5F);
    Sticker(p, chunk, meat, outline);
    RimShade(p, chunk, P::Darker(meat, 0.15F), 1.3F);
    // The fat rim where the bone comes out.
    p.Fill(Shape::Ellipse({72.0F, 56.0F}, {7.0F, 15.0F}, -45.0F) & chunk, P::Lighter(meat, 0.55F));
    p.Fill(Shape::Ellipse({42.0F, 66.0F}, {13.0F, 6.0F}, -45.0F), P::Lighter(meat, 0.35F));
    p.Fill(Shape::Circle({56.0F, 60.0F}, 3.0F), P::Lighter(meat, 0.35F));
    return p.ToTexture();
}

engine::Texture2D BoardArt::Boots(PixelPainter::Size size) {
    PixelPainter p(kSize, kSize, size);
    const Color leather = P::Leather();
    const Color outline = P::Darker(leather, 0.6F);
    const Color featherEdge = P::Hex(0x78909C);
    const auto big = [](const Shape& s) {
        // Places boot and wing together: move first, then enlarge about the cell centre. The point
        // (86, 50) becomes (80, 52) and then (81.6, 50.8). Each part must pass through exactly
        // once, and outline widths stay as given.
        return s.Translated({-6.0F, 2.0F}).Scaled({64.0F, 64.0F}, 1.1F);
    };

    // Feathers fan out from the heel, longest on top.
    const Vector2 root{86.0F, 50.0F};
    // Both unions need a first shape to grow from. The wing's seed also rounds off the root, while
    // the quills' seed is too small to notice.
    Shape wing = Shape::Circle(root, 6.0F);
    Shape quills = Shape::Circle(root, 0.1F);
    for (const auto& [angle, length, thickness] :
         std::vector<std::tuple<float, float, float>>{{-62.0F, 40.0F, 7.5F},
                                                      {-36.0F, 36.0F, 7.0F},
                                                      {-12.0F, 30.0F, 6.5F},
                                                      {10.0F, 22.0F, 6.0F}}) {
        // Centre distance and half length are both 0.55 of length, so each feather starts at the
        // root and ends at 1.1 times length. The first one, with length 40, reaches 44 and its
        // quill stops at 36.
        wing = wing | Shape::Ellipse(Polar(root, length * 0.55F, angle),
                                     {length * 0.55F, thickness}, angle);
        quills = quills |
                 Shape::Capsule(Polar(root, 6.0F, angle), Polar(root, length * 0.9F, angle), 0.8F);
    }
    // From here on wing is in final coordinates, whereas quills is still in drawing coordinates
    // and is passed through big where it is filled.
    wing = big(wing);
    const Shape shaft = Shape::Box({70.0F, 54.0F}, {17.0F, 28.0F}, 6.0F);
    const Shape foot = Shape::Box({54.0F, 88.0F}, {34.0F, 13.0F}, 12.0F);
    const Shape boot = big(shaft.SmoothUnion(foot, 8.0F));
    const Shape sole = big(Shape::Box({54.0F, 101.0F}, {35.0F, 4.5F}, 4.0F));
    CastShadow(p, wing | boot | sole);

    Sticker(p, wing, Color::White(), featherEdge);
    p.Fill(big(quills) & wing, P::Lighter(featherEdge, 0.3F));
    Sticker(p, boot, leather, outline);
    RimShade(p, boot, P::Darker(leather, 0.2F));
    Sticker(p, sole, P::Darker(leather, 0.5F), outline, 2.0F);
    // The cuff is 3 units wider than the shaft on each side and comes after the boot, so it covers
    // the boot's upper edge.
    Sticker(p, big(Shape::Box({70.0F, 29.0F}, {20.0F, 6.0F}, 4.0F)), P::Lighter(leather, 0.25F),
            outline, 2.5F);
    // Laces.
    for (float y : {46.0F, 58.0F, 70.0F}) {
        p.Fill(big(Shape::Capsule({58.0F, y}, {66.0F, y + 3.0F}, 1.8F)), P::Bone());
    }
    p.Fill(big(Shape::Ellipse({36.0F, 82.0F}, {9.0F, 4.0F}, -15.0F)), P::Lighter(leather, 0.3F));
    return p.ToTexture();
}

engine::Texture2D BoardArt::Cave(PixelPainter::Size size) {
    PixelPainter p(kSize, kSize, size);
    const Color arch = P::CaveArch();
    const Color outline = P::Darker(arch, 0.55F);
    const Shape ground = Shape::Box({64.0F, 59.0F}, {62.0F, 51.0F});
    // The ellipse would reach down to y 148; cutting it with ground, which ends at 110, gives the
    // mound its flat foot.
    const Shape mound = Shape::Ellipse({64.0F, 84.0F}, {54.0F, 64.0F}) & ground;
    CastShadow(p, mound);
    Sticker(p, mound, arch, outline);
    RimShade(p, mound, P::Darker(arch, 0.2F), 1.4F);
    const Color stone = P::Lighter(arch, 0.18F);
    for (const auto& [centre, radii, turn] :
         std::vector<std::tuple<Vector2, Vector2, float>>{{{30.0F, 62.0F}, {9.0F, 6.0F}, -30.0F},
                                                          {{48.0F, 38.0F}, {10.0F, 6.0F}, -15.0F},
                                                          {{78.0F, 34.0F}, {10.0F, 6.0F}, 12.0F},
                                                          {{98.0F, 56.0F}, {9.0F, 6.0F}, 35.0F},
                                                          {{104.0F, 86.0F}, {7.0F, 5.0F}, 70.0F},
                                                          {{22.0F, 90.0F}, {7.0F, 5.0F}, -70.0F}}) {
        // Cutting against the mound shrunk by 3 keeps the stones clear of its outline.
        const Shape s = Shape::Ellipse(centre, radii, turn) & mound.Grown(-3.0F);
        p.Fill(s, stone);
        // The copy moves down and right here, the reverse of RimShade, so the strip left over is
        // on the lit upper left edge.
        p.Fill(s - s.Translated({1.5F, 1.5F}), P::Lighter(arch, 0.35F));
    }
    // The circle forms the arch and the box the straight sides, both 24 units in half-width so
    // they join flush. ground trims the box from y 112 to 110, level with the mound's foot.
    const Shape mouth =
        (Shape::Circle({64.0F, 80.0F}, 24.0F) | Shape::Box({64.0F, 96.0F}, {24.0F, 16.0F})) &
        ground;
    p.FillOutlined(mouth, P::CaveMouth(), P::Darker(arch, 0.3F), 4.0F);
    p.Fill(Shape::Ellipse({64.0F, 110.0F}, {20.0F, 6.0F}) & mouth, P::Hex(0x000000, 0.6F));
    // Grass at the foot of the mound.
    const Color grass = P::Darker(P::MeadowDark(), 0.25F);
    // Painted last so the tufts, which start at y 111, overlap the flat lower edge. Each is a
    // single polygon with tips at 98 and 97 and a dip to 106 between them.
    for (float x : {14.0F, 30.0F, 98.0F, 114.0F}) {
        p.Fill(Shape::Polygon({{x - 6.0F, 111.0F},
                               {x - 2.0F, 98.0F},
                               {x, 106.0F},
                               {x + 3.0F, 97.0F},
                               {x + 6.0F, 111.0F}}),
               grass);
    }
    return p.ToTexture();
}

engine::Texture2D BoardArt::Tree(PixelPainter::Size size) {
    PixelPainter p(kSize, kSize, size);
    const Color canopy = P::Canopy();
    const Color outline = P::HedgeOutline();
    const Color trunk = P::Trunk();

    GroundShadow(p, {68.0F, 110.0F}, {38.0F, 9.0F});
    const Shape stem = Shape::Box({64.0F, 96.0F}, {9.0F, 16.0F}, 4.0F) |
                       Shape::Polygon({{50.0F, 112.0F}, {64.0F, 100.0F}, {78.0F, 112.0F}});
    Sticker(p, stem, trunk, P::Darker(trunk, 0.5F));
    p.Fill(Shape::Box({60.0F, 98.0F}, {2.0F, 9.0F}, 2.0F), P::Darker(trunk, 0.3F));

    Shape crown = Shape::Circle({64.0F, 46.0F}, 30.0F);
    for (const auto& [centre, radius] :
         std::vector<std::pair<Vector2, float>>{{{36.0F, 62.0F}, 22.0F},
                                                {{92.0F, 62.0F}, 22.0F},
                                                {{64.0F, 74.0F}, 20.0F},
                                                {{42.0F, 36.0F}, 18.0F},
                                                {{86.0F, 36.0F}, 18.0F}}) {
        // The small blending radius fills the creases between the circles but leaves the lobes
        // visible in the outline.
        crown = crown.SmoothUnion(Shape::Circle(centre, radius), 5.0F);
    }
    // The crown's shadow is drawn after the trunk and before the crown, so it falls on the trunk;
    // the ground shadow was laid under both.
    CastShadow(p, crown);
    Sticker(p, crown, canopy, outline);
    RimShade(p, crown, P::Darker(canopy, 0.2F), 1.5F);
    const Color leafLight = P::Leaf();
    for (const auto& [centre, radius] : std::vector<std::pair<Vector2, float>>{
             {{52.0F, 36.0F}, 11.0F}, {{34.0F, 56.0F}, 8.0F}, {{76.0F, 52.0F}, 9.0F}}) {
        p.Fill(Shape::Circle(centre, radius) & crown.Grown(-4.0F), leafLight);
    }
    p.Fill(Shape::Circle({48.0F, 32.0F}, 4.0F), P::Lighter(leafLight, 0.3F));
    return p.ToTexture();
}

engine::Texture2D BoardArt::Rock(PixelPainter::Size size) {
    PixelPainter p(kSize, kSize, size);
    const Color stone = P::Stone();
    const Color facet = P::StoneFacet();
    const Color outline = P::Darker(stone, 0.6F);
    const Shape rock = Shape::Polygon({{22.0F, 94.0F},
                                       {26.0F, 64.0F},
                                       {46.0F, 38.0F},
                                       {80.0F, 32.0F},
                                       {102.0F, 52.0F},
                                       {108.0F, 88.0F},
                                       {90.0F, 104.0F},
                                       {40.0F, 106.0F}})
                           .Grown(4.0F);
    CastShadow(p, rock);
    Sticker(p, rock, stone, outline);
    // The facets share the corners (66, 50), (78, 84) and (50, 78), and the crease lines below use
    // them too. Move a corner in every place it appears, or gaps and stray lines show up. The cut
    // against rock trims the outer edges.
    p.Fill(
        Shape::Polygon({{66.0F, 50.0F}, {100.0F, 56.0F}, {110.0F, 92.0F}, {78.0F, 84.0F}}) & rock,
        facet);
    p.Fill(Shape::Polygon({{18.0F, 96.0F},
                           {50.0F, 78.0F},
                           {78.0F, 84.0F},
                           {110.0F, 92.0F},
                           {110.0F, 112.0F},
                           {18.0F, 112.0F}}) &
               rock,
           P::Darker(facet, 0.12F));
    // The upper left facet is the one facing the light, so it is lightened from the stone colour
    // while the other two use the darker facet tone.
    p.Fill(Shape::Polygon({{32.0F, 64.0F}, {48.0F, 42.0F}, {66.0F, 50.0F}, {50.0F, 78.0F}}) & rock,
           P::Lighter(stone, 0.3F));
    const Color crease = P::Darker(stone, 0.35F);
    for (const auto& [a, b] :
         std::vector<std::pair<Vector2, Vector2>>{{{50.0F, 78.0F}, {66.0F, 50.0F}},
                                                  {{50.0F, 78.0F}, {78.0F, 84.0F}},
                                                  {{78.0F, 84.0F}, {66.0F, 50.0F}},
                                                  {{78.0F, 84.0F}, {108.0F, 92.0F}},
                                                  {{50.0F, 78.0F}, {26.0F, 92.0F}}}) {
        p.Fill(Shape::Capsule(a, b, 1.2F) & rock, crease);
    }
    return p.ToTexture();
}

// The ground fill covers the whole 64-unit cell without outline or rounding, so neighbouring cells
// meet without a visible joint.
engine::Texture2D BoardArt::FloorCell(bool light, PixelPainter::Size size) {
    PixelPainter p(kFloorCell, kFloorCell, size);
    const Color ground = light ? P::MeadowLight() : P::MeadowDark();
    p.Fill(Shape::Box({32.0F, 32.0F}, {32.0F, 32.0F}), ground);
    const Color blade = P::Darker(ground, 0.12F);
    // Tufts sit in different corners on the two cells so the checker does not look stamped.
    const std::vector<Vector2> tufts = light ? std::vector<Vector2>{{16.0F, 20.0F}, {44.0F, 46.0F}}
                                             : std::vector<Vector2>{{46.0F, 18.0F}, {20.0F, 44.0F}};
    for (const Vector2& t : tufts) {
        // A blade stands on a base 4 units wide around dx and leans towards tipX. For the tuft at
        // (16, 20) the middle blade has its base from 14 to 18 and its tip at (16.5, 11); the
        // outer two lean away from it.
        const auto bladeAt = [&](float dx, float tipX, float height) {
            return Shape::Polygon({t + Vector2(dx - 2.0F, 0.0F), t + Vector2(tipX, -height),
                                   t + Vector2(dx + 2.0F, 0.0F)});
        };
        p.Fill(bladeAt(-4.0F, -7.0F, 6.0F) | bladeAt(0.0F, 0.5F, 9.0F) | bladeAt(4.0F, 7.0F, 6.5F),
               blade);
    }
    p.Fill(Shape::Circle(light ? Vector2(40.0F, 14.0F) : Vector2(14.0F, 24.0F), 1.6F),
           P::Lighter(ground, 0.2F));
    return p.ToTexture();
}

engine::Texture2D BoardArt::Floor(PixelPainter::Size size) {
    PixelPainter p(kFloorCell * 2, kFloorCell * 2, size);
    // At an odd size the right column and the bottom row take the spare pixel.
    const int left = p.Width() / 2;
    const int top = p.Height() / 2;
    const int right = p.Width() - left;
    const int bottom = p.Height() - top;
    // Each quarter is painted at its final pixel size instead of being scaled, so the joints fall
    // on whole pixels. A width of 97 splits into 48 and 49. Light cells lie on one diagonal and
    // dark on the other, so copies laid side by side continue the checker.
    p.Draw(FloorCell(true, {left, top}), 0, 0);
    p.Draw(FloorCell(false, {right, top}), left, 0);
    p.Draw(FloorCell(false, {left, bottom}), 0, top);
    p.Draw(FloorCell(true, {right, bottom}), left, top);
    return p.ToTexture();
}

engine::Texture2D BoardArt::Wall(PixelPainter::Size size) {
    PixelPainter p(kSize, kSize, size);
    const Color hedge = P::Hedge();
    const Color dark = P::HedgeOutline();
    const Shape tile = Shape::Box({64.0F, 64.0F}, {64.0F, 64.0F});
    // The block ends 5 units inside the tile, which leaves the dark fill as a border all round.
    const Shape block = Shape::Box({64.0F, 64.0F}, {59.0F, 59.0F}, 8.0F);
    p.Fill(tile, dark);
    p.Fill(block, P::Darker(hedge, 0.2F));
    // A fixed scatter (a small linear congruential sequence), so the hedge looks grown rather
    // than stamped, and every run draws the same picture.
    std::uint32_t state = 12345U;
    const auto next = [&state]() {
        // The unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same
        // everywhere. Dropping the low 8 bits leaves 24, which a float holds exactly, so the
        // result is at least 0 and stays below 1. The first call gives about 0.020.
        state = state * 1664525U + 1013904223U;
        return static_cast<float>(state >> 8U) / static_cast<float>(1U << 24U);
    };
    const Color shade = P::Darker(hedge, 0.3F);
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            // Odd rows are shifted by 13, about half the step of 27, like bricks, and each centre
            // moves by up to 3 units either way. The first draw of about 0.020 puts x at roughly
            // 7.1. Braces fix the order of the two next() calls; an extra draw anywhere would
            // change everything painted after it.
            const Vector2 c{10.0F + 27.0F * static_cast<float>(col) +
                                (row % 2 == 0 ? 0.0F : 13.0F) + (next() - 0.5F) * 6.0F,
                            10.0F + 27.0F * static_cast<float>(row) + (next() - 0.5F) * 6.0F};
            const Shape clump = Shape::Circle(c, 13.0F + next() * 4.0F) & block;
            // Each clump covers part of the ones before it, and its shaded strip is added at once
            // so that later clumps can overlap that too.
            p.Fill(clump, hedge);
            p.Fill(clump - clump.Translated({-2.5F, -3.0F}), shade);
        }
    }
    const Color leaf = P::Lighter(hedge, 0.18F);
    for (int i = 0; i < 22; ++i) {
        const Vector2 c{12.0F + next() * 104.0F, 12.0F + next() * 104.0F};
        // Leaf centres may fall up to 116 on either axis, and the shrunken block trims whatever
        // would touch the dark border.
        p.Fill(Shape::Ellipse(c, {4.0F, 2.2F}, next() * 180.0F) & block.Grown(-2.0F), leaf);
    }
    return p.ToTexture();
}

engine::Texture2D BoardArt::Glow(PixelPainter::Size size) {
    PixelPainter p(kSize, kSize, size);
    // The wide, fainter disc goes down first and the smaller one over it, so the light gathers in
    // the middle. Both are pure white and differ just in size, opacity and softness.
    p.FillSoft(Shape::Circle({64.0F, 64.0F}, 34.0F), Color::White().WithAlpha(0.55F), 56.0F);
    p.FillSoft(Shape::Circle({64.0F, 64.0F}, 18.0F), Color::White().WithAlpha(0.6F), 24.0F);
    return p.ToTexture();
}

engine::Texture2D BoardArt::ChaseIndicator(PixelPainter::Size size) {
    // The canvas is half of kSize, so the coordinates here run to 64, while size still sets the
    // pixels of the result.
    constexpr int kBadge = kSize / 2;
    PixelPainter p(kBadge, kBadge, size);
    // The pointer's upper edge at y 46 lies inside the circle, which is about 14 units wide to
    // each side there against the pointer's 8, so the two join without a notch.
    const Shape bubble = Shape::Circle({32.0F, 29.0F}, 22.0F) |
                         Shape::Polygon({{24.0F, 46.0F}, {32.0F, 58.0F}, {40.0F, 46.0F}});
    // Done without CastShadow because that grows by kOutline; the growth here has to match the
    // thinner 2.5 outline on the next fill.
    p.DropShadow(bubble.Grown(2.5F), {2.0F, 2.5F}, 3.0F, P::Shadow());
    p.FillOutlined(bubble, P::Amber(), P::Text(), 2.5F);
    // The bar ends at y 35 and the dot begins at 36.5, a gap of 1.5 units that small changes to
    // either radius would close.
    p.Fill(
        Shape::Capsule({32.0F, 17.0F}, {32.0F, 31.0F}, 4.0F) | Shape::Circle({32.0F, 40.5F}, 4.0F),
        P::Text());
    return p.ToTexture();
}
