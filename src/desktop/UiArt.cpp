/*
 * Draws the interface's buttons, panel, joystick, bars and icons from geometric shapes and returns
 * each as a texture. A drawing function makes a PixelPainter from a design size and the requested
 * pixel size, paints shapes from back to front, and ends with ToTexture, so the order of the fills
 * decides what covers what. Coordinates are design units with y growing downwards. Plain symbols
 * go through Glyph, which shrinks them about the icon's centre and gives them a common look.
 * Rectangular buttons and the panel set their own unit through Stretched, because they may be
 * drawn at other proportions.
 */
#include "desktop/UiArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "desktop/ArtPalette.h"
#include "desktop/PixelPainter.h"
#include "scene/JoystickShape.h"
#include "scene/PanelFrame.h"

using engine::Color;
using engine::Vector2;
using Shape = PixelPainter::Shape;
using P = ArtPalette;

namespace {

constexpr float kGlyphOutline = 3.5F;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0F;
// Many icons mix this with literal coordinates laid out around 48, so changing kIcon would move
// some parts and leave others behind.
constexpr float kIconCentre = static_cast<float>(UiArt::kIcon) * 0.5F;

Color IconShadow() {
    return P::Text().WithAlpha(0.35F);
}

void Shadowed(PixelPainter& p, const Shape& shape, const Color& fill, const Color& outline,
              float width = kGlyphOutline) {
    // The shadow comes first because the fill must cover it, and it is cast from the grown shape
    // to allow for the outline's width.
    p.DropShadow(shape.Grown(width), {2.0F, 3.0F}, 4.0F, IconShadow());
    p.FillOutlined(shape, fill, outline, width);
}

// Glyphs leave a margin so that they sit inside a round button of the same size.
constexpr float kGlyphScale = 0.72F;

// Scaling comes before outlining, so the symbol shrinks but its outline stays 3 units wide. A
// point 32 units from the centre ends up 23.04 units from it.
void Glyph(PixelPainter& p, const Shape& shape) {
    Shadowed(p, shape.Scaled({kIconCentre, kIconCentre}, kGlyphScale), Color::White(), P::Text(),
             3.0F);
}

Shape Speaker() {
    return Shape::Polygon({{16.0F, 38.0F},
                           {28.0F, 38.0F},
                           {44.0F, 22.0F},
                           {44.0F, 74.0F},
                           {28.0F, 58.0F},
                           {16.0F, 58.0F}})
        .Grown(2.5F);
}

// `half` is the reach along each axis, so an arm is longer than it suggests: 22 puts its ends 44
// units apart both ways, a line of about 62.
Shape Cross(const Vector2& centre, float half, float radius) {
    return Shape::Capsule(centre - Vector2(half, half), centre + Vector2(half, half), radius) |
           Shape::Capsule(centre + Vector2(-half, half), centre + Vector2(half, -half), radius);
}

Shape StarShape() {
    return Shape::Star({kIconCentre, 50.0F}, 5, 38.0F, 17.0F).Grown(2.5F);
}

// A canvas of the picture's pixel size (its design size when zero) whose design units are
// unit pixels each on both axes, so that corners stay round however the picture is stretched.
struct Stretched {
    int width;
    int height;
    // Pixels per design unit. It must not be zero, as Centre divides by it: 300 pixels at a unit
    // of 2 put the middle at 75.
    float unit;

    PixelPainter Painter() const { return {width, height, unit}; }
    // The middle of the canvas in design units.
    Vector2 Centre() const {
        return {static_cast<float>(width) * 0.5F / unit, static_cast<float>(height) * 0.5F / unit};
    }
};

Stretched StretchedTo(int designWidth, int designHeight, PixelPainter::Size size, float unit) {
    // Each axis falls back to its design size on its own, so a size with only one of them set
    // still works.
    return {size.width > 0 ? size.width : designWidth, size.height > 0 ? size.height : designHeight,
            unit};
}

// A rounded face with a darker lip along its bottom edge, as tall as the button and as wide as
// it is drawn: the corners keep the button's height in proportion.
engine::Texture2D ButtonFace(const Color& face, PixelPainter::Size size) {
    // The height alone sets the unit. A button drawn at twice the design height has a unit of 2
    // whatever its width, and extra width becomes more design units.
    const float unit =
        size.height > 0 ? static_cast<float>(size.height) / static_cast<float>(UiArt::kButtonHeight)
                        : 1.0F;
    const Stretched canvas = StretchedTo(UiArt::kButtonWidth, UiArt::kButtonHeight, size, unit);
    PixelPainter p = canvas.Painter();
    const float cx = canvas.Centre().x;
    const float hx = cx - 5.0F;
    // The vertical numbers are fixed: this body spans 4 to 90 and the face painted over it 4 to
    // 82, which leaves 8 units of the darker colour showing as the lip.
    const Shape body = Shape::Box({cx, 47.0F}, {hx, 43.0F}, 22.0F);
    p.FillOutlined(body, P::Darker(face, 0.25F), P::Darker(face, 0.55F), 3.0F);
    p.Fill(Shape::Box({cx, 43.0F}, {hx, 39.0F}, 21.0F), face);
    // The gloss stops 18 units short of the face at either side; the floor of 8 keeps its
    // half-width positive on a very narrow button.
    p.Fill(Shape::Box({cx, 22.0F}, {std::max(hx - 18.0F, 8.0F), 7.0F}, 7.0F),
           Color::White().WithAlpha(0.22F));
    return p.ToTexture();
}

}  // namespace

engine::Texture2D UiArt::Button(bool primary, PixelPainter::Size size) {
    return ButtonFace(primary ? P::ButtonPrimary() : P::ButtonSecondary(), size);
}

engine::Texture2D UiArt::DestructiveButton(PixelPainter::Size size) {
    return ButtonFace(P::ButtonDestructive(), size);
}

engine::Texture2D UiArt::RoundButton(bool primary, PixelPainter::Size size) {
    PixelPainter p(kRoundButton, kRoundButton, size);
    const Color face = primary ? P::ButtonPrimary() : P::ButtonSecondary();
    const float c = static_cast<float>(kRoundButton) * 0.5F;
    // The darker disc ends 4 units above the canvas's bottom edge and the face 11 above it, so a
    // lip 7 units deep shows below.
    p.FillOutlined(Shape::Circle({c, c + 1.0F}, c - 5.0F), P::Darker(face, 0.25F),
                   P::Darker(face, 0.55F), 3.0F);
    p.Fill(Shape::Circle({c, c - 3.0F}, c - 8.0F), face);
    p.Fill(Shape::Ellipse({c, c - 24.0F}, {22.0F, 8.0F}), Color::White().WithAlpha(0.22F));
    return p.ToTexture();
}

engine::Texture2D UiArt::Panel(PixelPainter::Size size) {
    Stretched canvas = StretchedTo(kPanel, kPanel, size, 1.0F);
    // PanelFrame works the unit out from the size in pixels, which is known only once zeros have
    // been replaced. It has to be set before Painter and Centre are called, as both read it.
    canvas.unit =
        PanelFrame::Unit({static_cast<float>(canvas.width), static_cast<float>(canvas.height)});
    PixelPainter p = canvas.Painter();
    const Vector2 c = canvas.Centre();
    const Shape panel =
        Shape::Box(c, c - Vector2(PanelFrame::kEdge, PanelFrame::kEdge), PanelFrame::kCorner);
    p.DropShadow(panel, {0.0F, 3.0F}, 5.0F, P::Text().WithAlpha(0.3F));
    p.FillOutlined(panel, P::Panel(), P::PanelOutline(), PanelFrame::kOutline);
    p.Stroke(Shape::Box(c, c - Vector2(PanelFrame::kFrameInset, PanelFrame::kFrameInset),
                        PanelFrame::kFrameCorner),
             PanelFrame::kFrameStroke, P::PanelOutline().WithAlpha(0.25F));
    return p.ToTexture();
}

engine::Texture2D UiArt::JoystickBase(PixelPainter::Size size) {
    PixelPainter p(kJoystickBase, kJoystickBase, size);
    const float c = static_cast<float>(kJoystickBase) * 0.5F;
    const Vector2 centre{c, c};
    p.Fill(Shape::Circle(centre, c - 8.0F), P::Text().WithAlpha(0.18F));
    constexpr float kRing = 12.0F;
    // Half the ring's width is added so that its inner edge, not its middle, falls at kRingInner
    // of the half-size.
    p.Fill(Shape::Ring(centre, c * JoystickShape::kRingInner + kRing * 0.5F, kRing),
           Color::White().WithAlpha(0.55F));
    p.Stroke(Shape::Circle(centre, c - 6.0F), 3.0F, P::Text().WithAlpha(0.35F));
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * 90.0F * kDegToRad;
        const Vector2 dir{std::cos(a), std::sin(a)};
        // `side` is `dir` turned a quarter. For i = 0 they are (1, 0) and (0, 1), so the tip lies
        // 34 units inside the right edge and the back corners 14 above and below the middle.
        const Vector2 side{-dir.y, dir.x};
        const Vector2 tip = centre + dir * (c - 34.0F);
        const Vector2 back = centre + dir * (c - 52.0F);
        p.Fill(Shape::Polygon({tip, back + side * 14.0F, back - side * 14.0F}).Grown(2.0F),
               Color::White().WithAlpha(0.6F));
    }
    return p.ToTexture();
}

engine::Texture2D UiArt::JoystickKnob(PixelPainter::Size size) {
    PixelPainter p(kJoystickKnob, kJoystickKnob, size);
    const float c = static_cast<float>(kJoystickKnob) * 0.5F;
    constexpr float kOutline = 4.0F;
    // Pulled in by half the outline, so that the knob with its outline reaches kKnobOuter of the
    // half-size.
    const Shape knob = Shape::Circle({c, c}, c * JoystickShape::kKnobOuter - kOutline * 0.5F);
    p.DropShadow(knob, {2.0F, 4.0F}, 6.0F, P::Text().WithAlpha(0.35F));
    p.FillOutlined(knob, Color::White().WithAlpha(0.92F), P::PanelOutline(), kOutline);
    // The knob less a copy of itself moved up and left leaves a crescent at the lower right, as if
    // lit from the upper left. Several icons below are shaded the same way.
    p.Fill(knob - knob.Translated({-5.0F, -6.0F}), P::Darker(Color::White(), 0.12F));
    p.Stroke(Shape::Circle({c, c}, c - 30.0F), 3.0F, P::PanelOutline().WithAlpha(0.3F));
    return p.ToTexture();
}

engine::Texture2D UiArt::BarBack(PixelPainter::Size size) {
    PixelPainter p(kBarWidth, kBarHeight, size);
    const Vector2 centre{static_cast<float>(kBarWidth) * 0.5F,
                         static_cast<float>(kBarHeight) * 0.5F};
    p.FillOutlined(Shape::Box(centre, centre - Vector2(3.0F, 3.0F), 9.0F),
                   P::Text().WithAlpha(0.55F), P::Text(), 2.0F);
    return p.ToTexture();
}

engine::Texture2D UiArt::BarFill(PixelPainter::Size size) {
    PixelPainter p(kBarWidth, kBarHeight, size);
    const Vector2 centre{static_cast<float>(kBarWidth) * 0.5F,
                         static_cast<float>(kBarHeight) * 0.5F};
    // Two units further in than BarBack on the same canvas, with a corner radius smaller by the
    // same two, so an even rim of the back shows around the fill.
    const Shape bar = Shape::Box(centre, centre - Vector2(5.0F, 5.0F), 7.0F);
    p.Fill(bar, Color::White());
    // A faint lower band keeps the fill from looking like a flat hole when tinted.
    p.Fill(bar - bar.Translated({0.0F, -3.0F}), P::Darker(Color::White(), 0.15F));
    return p.ToTexture();
}

engine::Texture2D UiArt::Lock(PixelPainter::Size size) {
    PixelPainter p(kIcon, kIcon, size);
    const Color steel = P::Hex(0xB0BEC5);
    const Color steelEdge = P::Hex(0x37474F);
    // Angles run clockwise from the right because y grows downwards, so 180 to 360 is the upper
    // half. Its ends, 17 either side of 48, meet the legs at x 31 and 65, whose radius of 4.5 is
    // half the arc's width.
    const Shape shackle = Shape::Arc({kIconCentre, 38.0F}, 17.0F, 180.0F, 360.0F, 9.0F) |
                          Shape::Capsule({31.0F, 38.0F}, {31.0F, 52.0F}, 4.5F) |
                          Shape::Capsule({65.0F, 38.0F}, {65.0F, 52.0F}, 4.5F);
    const Shape body = Shape::Box({kIconCentre, 62.0F}, {26.0F, 21.0F}, 7.0F);
    // One shadow for both parts, drawn before either: a separate one for the body would darken the
    // shackle.
    p.DropShadow((shackle | body).Grown(3.0F), {2.0F, 3.0F}, 4.0F, IconShadow());
    // The legs run down to 52 and the body starts at 41, so painting the body afterwards hides
    // their ends.
    p.FillOutlined(shackle, steel, steelEdge, 3.0F);
    const Color gold = P::Hex(0xFFCA28);
    p.FillOutlined(body, gold, P::Darker(gold, 0.6F), 3.0F);
    p.Fill(body - body.Translated({-3.0F, -4.0F}), P::Darker(gold, 0.15F));
    p.Fill(Shape::Circle({kIconCentre, 58.0F}, 5.0F) |
               Shape::Polygon({{45.0F, 59.0F}, {51.0F, 59.0F}, {52.5F, 72.0F}, {43.5F, 72.0F}}),
           P::Text());
    return p.ToTexture();
}

engine::Texture2D UiArt::SoundOn(PixelPainter::Size size) {
    PixelPainter p(kIcon, kIcon, size);
    // Both waves are centred on the speaker's mouth and open to the right; radii of 14 and 27 with
    // a width of 6 leave 7 units between them.
    Glyph(p, Speaker() | Shape::Arc({44.0F, 48.0F}, 14.0F, -45.0F, 45.0F, 6.0F) |
                 Shape::Arc({44.0F, 48.0F}, 27.0F, -48.0F, 48.0F, 6.0F));
    return p.ToTexture();
}

engine::Texture2D UiArt::SoundOff(PixelPainter::Size size) {
    PixelPainter p(kIcon, kIcon, size);
    Glyph(p, Speaker() | Cross({68.0F, 48.0F}, 11.0F, 4.0F));
    return p.ToTexture();
}

engine::Texture2D UiArt::Pause(PixelPainter::Size size) {
    PixelPainter p(kIcon, kIcon, size);
    Glyph(p, Shape::Box({35.0F, 48.0F}, {9.0F, 26.0F}, 4.0F) |
                 Shape::Box({61.0F, 48.0F}, {9.0F, 26.0F}, 4.0F));
    return p.ToTexture();
}

engine::Texture2D UiArt::Play(PixelPainter::Size size) {
    PixelPainter p(kIcon, kIcon, size);
    // The corners average to (48, 48), so the triangle's weight, not its bounding box, sits in the
    // middle.
    Glyph(p, Shape::Polygon({{34.0F, 22.0F}, {34.0F, 74.0F}, {76.0F, 48.0F}}).Grown(4.0F));
    return p.ToTexture();
}

engine::Texture2D UiArt::Back(PixelPainter::Size size) {
    PixelPainter p(kIcon, kIcon, size);
    Glyph(p, Shape::Capsule({24.0F, 48.0F}, {72.0F, 48.0F}, 6.0F) |
                 Shape::Capsule({24.0F, 48.0F}, {44.0F, 28.0F}, 6.0F) |
                 Shape::Capsule({24.0F, 48.0F}, {44.0F, 68.0F}, 6.0F));
    return p.ToTexture();
}

engine::Texture2D UiArt::Restart(PixelPainter::Size size) {
    PixelPainter p(kIcon, kIcon, size);
    const Vector2 centre{kIconCentre, 50.0F};
    constexpr float kRadius = 24.0F;
    constexpr float kEnd = 235.0F;
    const float a = kEnd * kDegToRad;
    const Vector2 radial{std::cos(a), std::sin(a)};
    // The arrow keeps going the way the arc runs: clockwise on screen.
    const Vector2 along{-radial.y, radial.x};
    // At 235 degrees the arc's end is up and to the left, near (34.2, 30.3), and `along` points
    // right and up from there.
    const Vector2 end = centre + radial * kRadius;
    const Shape head =
        Shape::Polygon({end + along * 14.0F, end + radial * 12.0F, end - radial * 12.0F})
            .Grown(1.5F);
    Glyph(p, Shape::Arc(centre, kRadius, -35.0F, kEnd - 8.0F, 9.0F) | head);
    return p.ToTexture();
}

engine::Texture2D UiArt::Home(PixelPainter::Size size) {
    PixelPainter p(kIcon, kIcon, size);
    // The door is subtracted from roof and walls together. It reaches down to 81 while the walls
    // end at 80, so it is open at the bottom with no thin sill left.
    const Shape house =
        (Shape::Polygon({{14.0F, 48.0F}, {48.0F, 16.0F}, {82.0F, 48.0F}}).Grown(2.0F) |
         Shape::Box({kIconCentre, 62.0F}, {23.0F, 18.0F}, 3.0F)) -
        Shape::Box({kIconCentre, 70.0F}, {7.0F, 11.0F}, 3.0F);
    Glyph(p, house);
    return p.ToTexture();
}

engine::Texture2D UiArt::Close(PixelPainter::Size size) {
    PixelPainter p(kIcon, kIcon, size);
    Glyph(p, Cross({kIconCentre, kIconCentre}, 22.0F, 7.0F));
    return p.ToTexture();
}

engine::Texture2D UiArt::Star(bool filled, PixelPainter::Size size) {
    PixelPainter p(kIcon, kIcon, size);
    const Shape star = StarShape();
    if (filled) {
        const Color gold = P::Gold();
        Shadowed(p, star, gold, P::Darker(gold, 0.55F), 3.0F);
        p.Fill(star - star.Translated({-3.0F, -4.0F}), P::Darker(gold, 0.15F));
        p.Fill(Shape::Ellipse({38.0F, 40.0F}, {6.0F, 3.5F}, -40.0F),
               Color::White().WithAlpha(0.7F));
    } else {
        const Color grey = P::Hex(0xBDBDBD);
        Shadowed(p, star, grey.WithAlpha(0.6F), P::Hex(0x616161), 3.0F);
    }
    return p.ToTexture();
}

engine::Texture2D UiArt::Clock(PixelPainter::Size size) {
    PixelPainter p(kIcon, kIcon, size);
    const Vector2 centre{kIconCentre, 50.0F};
    // The button on top is part of the outlined shape, so a single outline runs round both. Its
    // box ends at 18, one unit inside the circle, and is painted over in amber afterwards.
    const Shape face =
        Shape::Circle(centre, 33.0F) | Shape::Box({kIconCentre, 13.0F}, {7.0F, 5.0F}, 2.0F);
    Shadowed(p, face, Color::White(), P::Text());
    p.Fill(Shape::Box({kIconCentre, 13.0F}, {7.0F, 5.0F}, 2.0F), P::Amber());
    const Color ink = P::Text();
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 30.0F * kDegToRad;
        const Vector2 dir{std::cos(a), std::sin(a)};
        // The marks at the quarters run from 22 to 28, the others from 25 to 28.
        const float inner = i % 3 == 0 ? 22.0F : 25.0F;
        p.Fill(Shape::Capsule(centre + dir * inner, centre + dir * 28.0F, i % 3 == 0 ? 2.0F : 1.2F),
               ink);
    }
    p.Fill(Shape::Capsule(centre, centre + Vector2(0.0F, -20.0F), 2.8F) |
               Shape::Capsule(centre, centre + Vector2(13.0F, 6.0F), 2.8F),
           ink);
    p.Fill(Shape::Circle(centre, 4.0F), P::Amber());
    return p.ToTexture();
}

engine::Texture2D UiArt::Heart(PixelPainter::Size size) {
    PixelPainter p(kIcon, kIcon, size);
    // The smooth union softens the corners where the two lobes run into the triangle, whose lowest
    // corner makes the point.
    const Shape heart =
        (Shape::Circle({35.0F, 38.0F}, 16.0F) | Shape::Circle({61.0F, 38.0F}, 16.0F))
            .SmoothUnion(Shape::Polygon({{22.0F, 48.0F}, {74.0F, 48.0F}, {48.0F, 78.0F}}), 6.0F)
            .Grown(1.0F);
    const Color red = P::Meat();
    Shadowed(p, heart, red, P::Darker(red, 0.62F), 3.0F);
    p.Fill(heart - heart.Translated({-3.0F, -4.0F}), P::Darker(red, 0.15F));
    p.Fill(Shape::Ellipse({32.0F, 34.0F}, {6.0F, 4.0F}, -35.0F), Color::White().WithAlpha(0.7F));
    return p.ToTexture();
}

engine::Texture2D UiArt::Trophy(PixelPainter::Size size) {
    PixelPainter p(kIcon, kIcon, size);
    const Color gold = P::Gold();
    const Color edge = P::Darker(gold, 0.55F);
    // The circle is cut by a box whose top lies at the circle's own centre, 26, which keeps only
    // the lower half as the bowl; the smooth union then blends it into the stem.
    const Shape cup = (Shape::Box({kIconCentre, 24.0F}, {24.0F, 8.0F}, 3.0F) |
                       (Shape::Circle({kIconCentre, 26.0F}, 24.0F) &
                        Shape::Box({kIconCentre, 40.0F}, {26.0F, 14.0F})))
                          .SmoothUnion(Shape::Box({kIconCentre, 62.0F}, {5.0F, 10.0F}), 6.0F);
    const Shape handles = Shape::Arc({22.0F, 34.0F}, 10.0F, 90.0F, 270.0F, 5.0F) |
                          Shape::Arc({74.0F, 34.0F}, 10.0F, -90.0F, 90.0F, 5.0F);
    const Shape base = Shape::Box({kIconCentre, 78.0F}, {20.0F, 7.0F}, 3.0F);
    p.DropShadow((cup | handles | base).Grown(3.0F), {2.0F, 3.0F}, 4.0F, IconShadow());
    p.FillOutlined(handles, gold, edge, 3.0F);
    p.FillOutlined(cup | base, gold, edge, 3.0F);
    p.Fill(Shape::Box({kIconCentre, 78.0F}, {14.0F, 2.5F}, 1.0F), P::Darker(gold, 0.25F));
    p.Fill(Shape::Star({kIconCentre, 36.0F}, 5, 10.0F, 4.5F), Color::White().WithAlpha(0.8F));
    return p.ToTexture();
}

engine::Texture2D UiArt::Share(PixelPainter::Size size) {
    PixelPainter p(kIcon, kIcon, size);
    const Vector2 top{66.0F, 24.0F};
    const Vector2 left{28.0F, 48.0F};
    const Vector2 bottom{66.0F, 72.0F};
    Glyph(p, Shape::Circle(top, 11.0F) | Shape::Circle(left, 11.0F) | Shape::Circle(bottom, 11.0F) |
                 Shape::Capsule(left, top, 4.0F) | Shape::Capsule(left, bottom, 4.0F));
    return p.ToTexture();
}

engine::Texture2D UiArt::Gear(PixelPainter::Size size) {
    PixelPainter p(kIcon, kIcon, size);
    const Vector2 centre{kIconCentre, kIconCentre};
    Shape teeth = Shape::Circle(centre, 26.0F);
    for (int tooth = 0; tooth < 8; ++tooth) {
        // 0.785398 is an eighth of a turn in radians, so the eight teeth go once round.
        const float angle = static_cast<float>(tooth) * 0.785398F;
        const Vector2 tip{centre.x + std::cos(angle) * 34.0F, centre.y + std::sin(angle) * 34.0F};
        teeth = teeth | Shape::Capsule(centre, tip, 7.0F);
    }
    // The hole is cut last because the teeth start at the centre and would fill it again.
    Glyph(p, teeth - Shape::Circle(centre, 11.0F));
    return p.ToTexture();
}

engine::Texture2D UiArt::Video(PixelPainter::Size size) {
    PixelPainter p(kIcon, kIcon, size);
    const Shape body = Shape::Box({40.0F, 48.0F}, {26.0F, 20.0F}, 6.0F);
    const Shape lens =
        Shape::Polygon({{62.0F, 44.0F}, {84.0F, 30.0F}, {84.0F, 66.0F}, {62.0F, 52.0F}})
            .Grown(2.0F);
    Glyph(p, body | lens);
    // Painted after Glyph in another colour, so it needs the same scaling by hand; without it the
    // triangle would be too large for the shrunken camera and out of place.
    p.Fill(Shape::Polygon({{32.0F, 36.0F}, {32.0F, 60.0F}, {52.0F, 48.0F}})
               .Grown(1.0F)
               .Scaled({kIconCentre, kIconCentre}, kGlyphScale),
           P::ButtonPrimary());
    return p.ToTexture();
}
