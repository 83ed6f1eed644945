#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Texture2D.h"
#include "engine/Vector2.h"

// A small vector rasteriser for the art drawn at start-up. Shapes are signed distance fields in
// pixels (negative inside); painting turns the distance at each pixel centre into coverage over
// a one-pixel band, so every edge is anti-aliased without supersampling. Coordinates are texture
// pixels: (0, 0) is the top-left corner of the canvas and y grows downwards. Angles are in
// degrees and turn clockwise on screen (from +x towards +y). Colours are straight-alpha sRGB
// values as Color::FromHex gives them; blending happens on those values.
class PixelPainter final {
  public:
    class Shape final {
      public:
        // Signed distance in pixels from (x, y) to the shape's edge, negative inside.
        using Field = std::function<float(float x, float y)>;

        // bounds must hold every point where field is negative; painting looks nowhere else.
        Shape(Field field, const engine::Rect& bounds);

        float Distance(float x, float y) const { return (*m_field)(x, y); }
        const engine::Rect& Bounds() const { return m_bounds; }

        static Shape Circle(const engine::Vector2& centre, float radius);
        static Shape Ellipse(const engine::Vector2& centre, const engine::Vector2& radii,
                             float degrees = 0.0F);
        // A rectangle of halfSize about centre with corners rounded by cornerRadius.
        static Shape Box(const engine::Vector2& centre, const engine::Vector2& halfSize,
                         float cornerRadius = 0.0F, float degrees = 0.0F);
        // A thick line from a to b with round caps.
        static Shape Capsule(const engine::Vector2& a, const engine::Vector2& b, float radius);
        // Any simple polygon, either winding. Throws std::invalid_argument for fewer than three
        // points.
        static Shape Polygon(std::vector<engine::Vector2> points);
        // A band of thickness centred on the circle of radius about centre.
        static Shape Ring(const engine::Vector2& centre, float radius, float thickness);
        // Part of a ring, from fromDegrees clockwise to toDegrees, with round caps.
        static Shape Arc(const engine::Vector2& centre, float radius, float fromDegrees,
                         float toDegrees, float thickness);
        // A star of `points` tips on outerRadius and notches on innerRadius, first tip at the top.
        static Shape Star(const engine::Vector2& centre, int points, float outerRadius,
                          float innerRadius, float degrees = 0.0F);

        Shape operator|(const Shape& other) const;  // union
        Shape operator&(const Shape& other) const;  // intersection
        Shape operator-(const Shape& other) const;  // this without other
        // A union whose seams are filled in over about `blend` pixels, for soft joints.
        Shape SmoothUnion(const Shape& other, float blend) const;
        // Moves the edge outwards by pixels (inwards when negative), rounding outer corners.
        Shape Grown(float pixels) const;
        Shape Translated(const engine::Vector2& by) const;
        Shape Rotated(const engine::Vector2& pivot, float degrees) const;
        // Enlarged (factor > 1) or reduced about pivot. Throws std::invalid_argument for a factor
        // that is not positive.
        Shape Scaled(const engine::Vector2& pivot, float factor) const;
        // Reflected across the vertical line x = axisX.
        Shape MirroredX(float axisX) const;

      private:
        std::shared_ptr<const Field> m_field;
        engine::Rect m_bounds;
    };

    // A canvas's size in pixels; zero in both for the size it is laid out in.
    struct Size final {
        int width = 0;
        int height = 0;
    };

    // A transparent canvas of width × height pixels. Shapes, widths and softness are given in
    // design units of pixelsPerUnit pixels each, so a picture drawn for one size can be painted
    // sharply at another (an icon at 64 and 256 px). Throws std::invalid_argument for a size or
    // a pixelsPerUnit that is not positive.
    PixelPainter(int width, int height, float pixelsPerUnit = 1.0F);
    // A canvas laid out in width × height design units but painted at `pixels` (its layout size
    // where zero), across and down each scaled to fit: a picture drawn at the size it is shown
    // at is the same design painted afresh, not a resampled copy. Throws std::invalid_argument
    // for a size that is not positive.
    PixelPainter(int width, int height, Size pixels);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    void Fill(const Shape& shape, const engine::Color& color);
    // Edges fade over `softness` pixels centred on the shape's edge: shadows and glows.
    void FillSoft(const Shape& shape, const engine::Color& color, float softness);
    // A band of `width` pixels centred on the shape's edge.
    void Stroke(const Shape& shape, float width, const engine::Color& color);
    // The shape in `fill` ringed by an outline of `outlineWidth` pixels just outside its edge.
    void FillOutlined(const Shape& shape, const engine::Color& fill, const engine::Color& outline,
                      float outlineWidth);
    // A soft copy of the shape moved by offset; color's alpha sets how dark it is.
    void DropShadow(const Shape& shape, const engine::Vector2& offset, float softness,
                    const engine::Color& color);
    // Composites texture over the canvas with its top-left pixel at canvas pixel (x, y), one
    // texture pixel to one canvas pixel whatever pixelsPerUnit is; parts outside are dropped.
    void Draw(const engine::Texture2D& texture, int x, int y);

    engine::Texture2D ToTexture() const;

  private:
    // coverage maps a signed distance in canvas pixels to how much of the pixel the paint
    // covers; margin is in design units.
    void Paint(const Shape& shape, const engine::Color& color, float margin,
               const std::function<float(float)>& coverage);
    void Blend(int x, int y, const engine::Color& color, float coverage);

    int m_width;
    int m_height;
    // Canvas pixels per design unit across and down, and the one distances are measured by.
    float m_scaleX;
    float m_scaleY;
    float m_scale;
    // Premultiplied RGBA, row 0 at the top.
    std::vector<float> m_pixels;
};
