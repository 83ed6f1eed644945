/*
 * Draws antialiased shapes on a floating-point RGBA canvas. A Shape pairs a function for the
 * signed distance to its outline, negative inside, with a box around it; operators make new shapes
 * by wrapping the functions of existing ones. The fill and stroke methods give Paint a rule that
 * turns distance into coverage; Paint samples the shape at pixel centres near its box and passes
 * covered pixels to Blend. Blend stores colour multiplied by alpha, and ToTexture divides it out
 * again. Later calls paint over earlier ones, so their order matters.
 */
#include "desktop/PixelPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

using engine::Color;
using engine::Rect;
using engine::Vector2;

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0F;

// Sizes are held at 0 or more, so crossed limits, as from two shapes that do not overlap, give an
// empty box and not a negative one.
Rect MakeBounds(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, std::max(0.0F, xMax - xMin), std::max(0.0F, yMax - yMin)};
}

Rect Inflate(const Rect& r, float by) {
    return MakeBounds(r.XMin() - by, r.YMin() - by, r.XMax() + by, r.YMax() + by);
}

// The bounding box of r turned about pivot.
Rect RotateBounds(const Rect& r, const Vector2& pivot, float degrees) {
    const float c = std::cos(degrees * kDegToRad);
    const float s = std::sin(degrees * kDegToRad);
    float xMin = INFINITY;
    float yMin = INFINITY;
    float xMax = -INFINITY;
    float yMax = -INFINITY;
    // The extremes of a turned rectangle lie at its corners, so four points are enough. A box 4
    // wide and 2 high, turned 90 degrees about its centre, becomes 2 wide and 4 high.
    for (const Vector2 corner :
         {r.Min(), Vector2(r.XMax(), r.YMin()), r.Max(), Vector2(r.XMin(), r.YMax())}) {
        const float dx = corner.x - pivot.x;
        const float dy = corner.y - pivot.y;
        const float x = pivot.x + dx * c - dy * s;
        const float y = pivot.y + dx * s + dy * c;
        xMin = std::min(xMin, x);
        yMin = std::min(yMin, y);
        xMax = std::max(xMax, x);
        yMax = std::max(yMax, y);
    }
    return MakeBounds(xMin, yMin, xMax, yMax);
}

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float ex = bx - ax;
    const float ey = by - ay;
    const float wx = px - ax;
    const float wy = py - ay;
    const float lengthSq = ex * ex + ey * ey;
    // How far along the segment the nearest point lies, from 0 at a to 1 at b; the clamp makes
    // points past an end measure to that end. A segment of zero length uses a, which avoids
    // dividing by zero.
    const float t = lengthSq > 0.0F ? std::clamp((wx * ex + wy * ey) / lengthSq, 0.0F, 1.0F) : 0.0F;
    return std::hypot(wx - ex * t, wy - ey * t);
}

}  // namespace

// The function is held through a shared pointer to const, so copies and combined shapes share it
// instead of copying the whole chain of captures.
PixelPainter::Shape::Shape(Field field, const Rect& bounds)
    : m_field(std::make_shared<const Field>(std::move(field))), m_bounds(bounds) {}

PixelPainter::Shape PixelPainter::Shape::Circle(const Vector2& centre, float radius) {
    const float cx = centre.x;
    const float cy = centre.y;
    return {[=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; },
            MakeBounds(cx - radius, cy - radius, cx + radius, cy + radius)};
}

PixelPainter::Shape PixelPainter::Shape::Ellipse(const Vector2& centre, const Vector2& radii,
                                                 float degrees) {
    const float cx = centre.x;
    const float cy = centre.y;
    // The field divides by the radii, so a flat ellipse gets a tiny thickness in place of zero.
    const float rx = std::max(radii.x, 1e-3F);
    const float ry = std::max(radii.y, 1e-3F);
    // A close approximation of the true distance near the edge, which is all coverage needs.
    Shape upright{[=](float x, float y) {
                      const float px = x - cx;
                      const float py = y - cy;
                      // k0 is 1 on the edge and k1 scales the result back to a length. With radii
                      // 4 and 2, the point 5 to the right of the centre has k0 = 1.25 and k1 =
                      // 0.3125, giving 1.25 * 0.25 / 0.3125 = 1, its true distance. At the centre
                      // k1 is 0, so the smaller radius is used directly.
                      const float k0 = std::hypot(px / rx, py / ry);
                      const float k1 = std::hypot(px / (rx * rx), py / (ry * ry));
                      return k1 > 0.0F ? k0 * (k0 - 1.0F) / k1 : -std::min(rx, ry);
                  },
                  MakeBounds(cx - rx, cy - ry, cx + rx, cy + ry)};
    return degrees == 0.0F ? upright : upright.Rotated(centre, degrees);
}

PixelPainter::Shape PixelPainter::Shape::Box(const Vector2& centre, const Vector2& halfSize,
                                             float cornerRadius, float degrees) {
    const float cx = centre.x;
    const float cy = centre.y;
    const float hx = halfSize.x;
    const float hy = halfSize.y;
    // The radius cannot exceed the shorter half side, where the box has fully rounded ends. Half
    // sizes must not be negative, as std::clamp needs its limits in order.
    const float r = std::clamp(cornerRadius, 0.0F, std::min(hx, hy));
    Shape upright{[=](float x, float y) {
                      // Measures to an inner box smaller by r, then takes r off, which rounds the
                      // corners. With half sizes 10 and 5 and r = 2, the point (11, 7) from the
                      // centre gives qx = 3 and qy = 4, so 5 - 2 = 3. The min term matters only
                      // inside the inner box, where both are negative.
                      const float qx = std::fabs(x - cx) - hx + r;
                      const float qy = std::fabs(y - cy) - hy + r;
                      return std::hypot(std::max(qx, 0.0F), std::max(qy, 0.0F)) +
                             std::min(std::max(qx, qy), 0.0F) - r;
                  },
                  MakeBounds(cx - hx, cy - hy, cx + hx, cy + hy)};
    return degrees == 0.0F ? upright : upright.Rotated(centre, degrees);
}

// The points within radius of the segment from a to b, which rounds the ends; equal a and b give a
// circle.
PixelPainter::Shape PixelPainter::Shape::Capsule(const Vector2& a, const Vector2& b, float radius) {
    const float ax = a.x;
    const float ay = a.y;
    const float bx = b.x;
    const float by = b.y;
    return {[=](float x, float y) { return SegmentDistance(x, y, ax, ay, bx, by) - radius; },
            MakeBounds(std::min(ax, bx) - radius, std::min(ay, by) - radius,
                       std::max(ax, bx) + radius, std::max(ay, by) + radius)};
}

PixelPainter::Shape PixelPainter::Shape::Polygon(std::vector<Vector2> points) {
    if (points.size() < 3) {
        throw std::invalid_argument("A polygon needs at least three points");
    }
    float xMin = INFINITY;
    float yMin = INFINITY;
    float xMax = -INFINITY;
    float yMax = -INFINITY;
    for (const Vector2& p : points) {
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    // Done after the bounds are taken, because points is empty from here on. Sharing the list
    // spares copying it when the function is copied.
    auto shared = std::make_shared<const std::vector<Vector2>>(std::move(points));
    return {[shared](float x, float y) {
                const std::vector<Vector2>& v = *shared;
                float nearestSq = INFINITY;
                bool inside = false;
                // j trails i by one and starts at the last point, so the closing edge from last to
                // first is included.
                for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                    const float d = SegmentDistance(x, y, v[i].x, v[i].y, v[j].x, v[j].y);
                    nearestSq = std::min(nearestSq, d * d);
                    // Even-odd crossing test on a ray towards +x.
                    if ((v[i].y > y) != (v[j].y > y)) {
                        // The ends lie on opposite sides of y here, so the two heights differ and
                        // the divisor is not zero.
                        const float crossX =
                            v[i].x + (y - v[i].y) * (v[j].x - v[i].x) / (v[j].y - v[i].y);
                        if (x < crossX) {
                            inside = !inside;
                        }
                    }
                }
                const float d = std::sqrt(nearestSq);
                return inside ? -d : d;
            },
            MakeBounds(xMin, yMin, xMax, yMax)};
}

PixelPainter::Shape PixelPainter::Shape::Ring(const Vector2& centre, float radius,
                                              float thickness) {
    const float cx = centre.x;
    const float cy = centre.y;
    const float half = thickness * 0.5F;
    const float outer = radius + half;
    // The absolute value folds the disc into a band around its edge. With radius 10 and thickness
    // 4, a point 13 from the centre gives |13 - 10| - 2 = 1, just outside.
    return {[=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - radius) - half; },
            MakeBounds(cx - outer, cy - outer, cx + outer, cy + outer)};
}

PixelPainter::Shape PixelPainter::Shape::Arc(const Vector2& centre, float radius, float fromDegrees,
                                             float toDegrees, float thickness) {
    const float cx = centre.x;
    const float cy = centre.y;
    const float half = thickness * 0.5F;
    const float outer = radius + half;
    const float from = fromDegrees * kDegToRad;
    const float sweep = std::fabs(toDegrees - fromDegrees) * kDegToRad;
    // The sweep is kept positive and its direction goes into sign, so one test serves both ways
    // round. From 0 to -90 degrees, a point at -30 counts as 30 along the sweep.
    const float sign = toDegrees >= fromDegrees ? 1.0F : -1.0F;
    const float ax = cx + radius * std::cos(from);
    const float ay = cy + radius * std::sin(from);
    const float bx = cx + radius * std::cos(from + sign * sweep);
    const float by = cy + radius * std::sin(from + sign * sweep);
    constexpr float kTurn = 2.0F * std::numbers::pi_v<float>;
    return {[=](float x, float y) {
                float angle = sign * (std::atan2(y - cy, x - cx) - from);
                // fmod keeps the sign of its argument, so a turn is added and the remainder taken
                // again to land between 0 and a full turn: -90 degrees becomes 270.
                angle = std::fmod(std::fmod(angle, kTurn) + kTurn, kTurn);
                if (angle <= sweep) {
                    return std::fabs(std::hypot(x - cx, y - cy) - radius) - half;
                }
                // Past the sweep the nearer end point counts, which gives the arc round ends.
                return std::min(std::hypot(x - ax, y - ay), std::hypot(x - bx, y - by)) - half;
            },
            MakeBounds(cx - outer, cy - outer, cx + outer, cy + outer)};
}

PixelPainter::Shape PixelPainter::Shape::Star(const Vector2& centre, int points, float outerRadius,
                                              float innerRadius, float degrees) {
    std::vector<Vector2> corners;
    // Outer and inner corners alternate, so five points make ten corners 36 degrees apart. Fewer
    // than 2 points are treated as 2, which keeps the polygon above its minimum of three corners.
    const int count = std::max(points, 2) * 2;
    for (int i = 0; i < count; ++i) {
        const float angle =
            (-90.0F + degrees +
             180.0F * static_cast<float>(i) / static_cast<float>(std::max(points, 2))) *
            kDegToRad;
        const float r = i % 2 == 0 ? outerRadius : innerRadius;
        corners.emplace_back(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle));
    }
    return Polygon(std::move(corners));
}

// Union: a point is inside when it is inside either shape, so the smaller distance wins and the
// box covers both.
PixelPainter::Shape PixelPainter::Shape::operator|(const Shape& other) const {
    auto a = m_field;
    auto b = other.m_field;
    const Rect& p = m_bounds;
    const Rect& q = other.m_bounds;
    return {[a, b](float x, float y) { return std::min((*a)(x, y), (*b)(x, y)); },
            MakeBounds(std::min(p.XMin(), q.XMin()), std::min(p.YMin(), q.YMin()),
                       std::max(p.XMax(), q.XMax()), std::max(p.YMax(), q.YMax()))};
}

// Intersection: the larger distance is negative only where both are. The box is the overlap of the
// two boxes.
PixelPainter::Shape PixelPainter::Shape::operator&(const Shape& other) const {
    auto a = m_field;
    auto b = other.m_field;
    const Rect& p = m_bounds;
    const Rect& q = other.m_bounds;
    return {[a, b](float x, float y) { return std::max((*a)(x, y), (*b)(x, y)); },
            MakeBounds(std::max(p.XMin(), q.XMin()), std::max(p.YMin(), q.YMin()),
                       std::min(p.XMax(), q.XMax()), std::min(p.YMax(), q.YMax()))};
}

PixelPainter::Shape PixelPainter::Shape::operator-(const Shape& other) const {
    auto a = m_field;
    auto b = other.m_field;
    // Negating a distance turns a shape inside out, so this intersects with everything outside
    // other. Cutting never adds area, so the box can stay as it is.
    return {[a, b](float x, float y) { return std::max((*a)(x, y), -(*b)(x, y)); }, m_bounds};
}

PixelPainter::Shape PixelPainter::Shape::SmoothUnion(const Shape& other, float blend) const {
    auto a = m_field;
    auto b = other.m_field;
    const float k = std::max(blend, 1e-3F);
    const Shape hull = *this | other;
    // Polynomial smooth minimum: equal to min() away from the seam, rounder within k of it.
    return {[a, b, k](float x, float y) {
                const float da = (*a)(x, y);
                const float db = (*b)(x, y);
                // h goes from 0, all b, to 1, all a, as the difference in distance crosses the
                // blend width. Where both distances are equal h is 0.5 and the result is k / 4
                // below them, the most the seam can bulge; hence the quarter of k added to the
                // box.
                const float h = std::clamp(0.5F + 0.5F * (db - da) / k, 0.0F, 1.0F);
                return db + (da - db) * h - k * h * (1.0F - h);
            },
            Inflate(hull.Bounds(), k * 0.25F)};
}

// Moves the outline outwards by lowering every distance. A negative amount shrinks the shape, and
// its box then stays at the old size, which is larger than needed but still encloses it.
PixelPainter::Shape PixelPainter::Shape::Grown(float pixels) const {
    auto a = m_field;
    return {[a, pixels](float x, float y) { return (*a)(x, y) - pixels; },
            Inflate(m_bounds, std::max(pixels, 0.0F))};
}

PixelPainter::Shape PixelPainter::Shape::Translated(const Vector2& by) const {
    auto a = m_field;
    const float dx = by.x;
    const float dy = by.y;
    // The field is sampled at the point moved back, while the box moves forward. The other
    // transforms pair up the same way.
    return {[a, dx, dy](float x, float y) { return (*a)(x - dx, y - dy); },
            {m_bounds.x + dx, m_bounds.y + dy, m_bounds.width, m_bounds.height}};
}

PixelPainter::Shape PixelPainter::Shape::Rotated(const Vector2& pivot, float degrees) const {
    auto a = m_field;
    const float px = pivot.x;
    const float py = pivot.y;
    const float c = std::cos(degrees * kDegToRad);
    const float s = std::sin(degrees * kDegToRad);
    // Sampling through the inverse turn keeps distances exact: rotation preserves them.
    return {[=](float x, float y) {
                const float dx = x - px;
                const float dy = y - py;
                return (*a)(px + dx * c + dy * s, py - dx * s + dy * c);
            },
            RotateBounds(m_bounds, pivot, degrees)};
}

PixelPainter::Shape PixelPainter::Shape::Scaled(const Vector2& pivot, float factor) const {
    // The negated test also refuses NaN.
    if (!(factor > 0.0F)) {
        throw std::invalid_argument("A shape's scale must be positive");
    }
    auto a = m_field;
    const float px = pivot.x;
    const float py = pivot.y;
    return {[=](float x, float y) {
                // Sampling at the shrunken point gives a distance in the old size, so it is
                // multiplied back. For a circle of radius 5 scaled by 2 about its centre, a point
                // at 12 is sampled at 6, gives 1 and returns 2, which is 12 - 10.
                return (*a)(px + (x - px) / factor, py + (y - py) / factor) * factor;
            },
            MakeBounds(px + (m_bounds.XMin() - px) * factor, py + (m_bounds.YMin() - py) * factor,
                       px + (m_bounds.XMax() - px) * factor, py + (m_bounds.YMax() - py) * factor)};
}

PixelPainter::Shape PixelPainter::Shape::MirroredX(float axisX) const {
    auto a = m_field;
    // A reflection is its own inverse, so the same formula serves the field and the box. The old
    // right edge becomes the new left one: with the axis at 10, a box from 12 to 15 goes to 5 to
    // 8.
    return {[a, axisX](float x, float y) { return (*a)(2.0F * axisX - x, y); },
            {2.0F * axisX - m_bounds.XMax(), m_bounds.y, m_bounds.width, m_bounds.height}};
}

PixelPainter::PixelPainter(int width, int height, float pixelsPerUnit)
    : m_width(width),
      m_height(height),
      m_scaleX(pixelsPerUnit),
      m_scaleY(pixelsPerUnit),
      m_scale(pixelsPerUnit) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("Canvas size must be positive");
    }
    // Infinity passes the first test and needs the second; NaN already fails the first.
    if (!(pixelsPerUnit > 0.0F) || !std::isfinite(pixelsPerUnit)) {
        throw std::invalid_argument("Canvas scale must be positive");
    }
    // Four floats per pixel, all zero: a fully transparent canvas. The sizes are widened before
    // multiplying so that the product does not overflow int.
    m_pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4U, 0.0F);
}

PixelPainter::PixelPainter(int width, int height, Size pixels)
    : PixelPainter(pixels.width > 0 ? pixels.width : width,
                   pixels.height > 0 ? pixels.height : height) {
    // The delegated constructor saw only the sizes after substitution, so a bad width hidden
    // behind a given pixel width is caught here.
    if (width <= 0 || height <= 0 || pixels.width < 0 || pixels.height < 0) {
        throw std::invalid_argument("Canvas size must be positive");
    }
    // Shapes are drawn in units of width by height whatever the pixel size: a width of 100 on 200
    // pixels gives a scale of 2. A pixel size of 0 falls back to the unit size, a scale of 1.
    m_scaleX = static_cast<float>(m_width) / static_cast<float>(width);
    m_scaleY = static_cast<float>(m_height) / static_cast<float>(height);
    // Distances need one scale for both directions; the geometric mean keeps areas right, as with
    // 2 and 8, which give 4.
    m_scale = std::sqrt(m_scaleX * m_scaleY);
}

void PixelPainter::Fill(const Shape& shape, const Color& color) {
    // Distances arrive in pixels, so the edge fades over one pixel: half covered on the outline,
    // nothing from half a pixel outside, full from half a pixel inside.
    Paint(shape, color, 1.0F / m_scale, [](float d) { return std::clamp(0.5F - d, 0.0F, 1.0F); });
}

void PixelPainter::FillSoft(const Shape& shape, const Color& color, float softness) {
    // Softness comes in canvas units and becomes pixels here. At least one pixel is kept, so a
    // softness of 0 still has a smooth edge and no division by zero.
    const float band = std::max(softness * m_scale, 1.0F);
    Paint(shape, color, band / m_scale, [band](float d) {
        const float t = std::clamp(0.5F - d / band, 0.0F, 1.0F);
        // Smoothstep flattens both ends of the fade so that no crease shows: a t of 0.25 becomes
        // 0.15625, while 0.5 stays 0.5.
        return t * t * (3.0F - 2.0F * t);
    });
}

void PixelPainter::Stroke(const Shape& shape, float width, const Color& color) {
    const float half = width * 0.5F;
    const float halfPixels = half * m_scale;
    Paint(shape.Grown(half), color, 1.0F / m_scale, [halfPixels](float d) {
        return std::clamp(0.5F - std::fabs(d + halfPixels) + halfPixels, 0.0F, 1.0F);
    });
}

void PixelPainter::FillOutlined(const Shape& shape, const Color& fill, const Color& outline,
                                float outlineWidth) {
    // The outline is a whole larger shape painted underneath, so it lies outside the original edge
    // and shows through a translucent fill.
    Fill(shape.Grown(outlineWidth), outline);
    Fill(shape, fill);
}

void PixelPainter::DropShadow(const Shape& shape, const Vector2& offset, float softness,
                              const Color& color) {
    // Paints only the shadow; the shape itself has to be drawn afterwards to lie on top.
    FillSoft(shape.Translated(offset), color, softness);
}

// Copies one texture pixel to one canvas pixel, so x and y are canvas pixels and the unit scale
// plays no part.
void PixelPainter::Draw(const engine::Texture2D& texture, int x, int y) {
    const auto pixels = texture.Pixels();
    constexpr float kInv255 = 1.0F / 255.0F;
    for (int ty = 0; ty < texture.Height(); ++ty) {
        for (int tx = 0; tx < texture.Width(); ++tx) {
            const int cx = x + tx;
            const int cy = y + ty;
            // Clips to the canvas, since Blend indexes the pixels without checking.
            if (cx < 0 || cy < 0 || cx >= m_width || cy >= m_height) {
                continue;
            }
            const std::size_t i =
                (static_cast<std::size_t>(ty) * static_cast<std::size_t>(texture.Width()) +
                 static_cast<std::size_t>(tx)) *
                4U;
            Blend(cx, cy,
                  {static_cast<float>(pixels[i]) * kInv255,
                   static_cast<float>(pixels[i + 1]) * kInv255,
                   static_cast<float>(pixels[i + 2]) * kInv255,
                   static_cast<float>(pixels[i + 3]) * kInv255},
                  1.0F);
        }
    }
}

engine::Texture2D PixelPainter::ToTexture() const {
    engine::Texture2D texture(m_width, m_height);
    auto out = texture.Pixels();
    const std::size_t count = m_pixels.size() / 4U;
    for (std::size_t i = 0; i < count; ++i) {
        const float* p = &m_pixels[i * 4U];
        const float alpha = std::clamp(p[3], 0.0F, 1.0F);
        // Undoes the premultiplied colour: a stored 0.25 at alpha 0.5 is a colour of 0.5 and goes
        // out as 128. Fully transparent pixels become black, which avoids dividing by zero.
        const float unmultiply = alpha > 0.0F ? 1.0F / alpha : 0.0F;
        for (std::size_t c = 0; c < 3U; ++c) {
            out[i * 4U + c] = static_cast<std::uint8_t>(
                std::lround(std::clamp(p[c] * unmultiply, 0.0F, 1.0F) * 255.0F));
        }
        out[i * 4U + 3U] = static_cast<std::uint8_t>(std::lround(alpha * 255.0F));
    }
    return texture;
}

void PixelPainter::Paint(const Shape& shape, const Color& color, float margin,
                         const std::function<float(float)>& coverage) {
    // The margin is in canvas units and covers the part of the fade outside the outline; one pixel
    // more allows for rounding.
    const Rect area = Inflate(shape.Bounds(), margin + 1.0F / m_scale);
    // Limiting the range to the canvas also keeps the indexes in Blend valid; a shape wholly
    // outside leaves the loops empty.
    const int x0 = std::max(0, static_cast<int>(std::floor(area.XMin() * m_scaleX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(area.YMin() * m_scaleY)));
    const int x1 = std::min(m_width, static_cast<int>(std::ceil(area.XMax() * m_scaleX)));
    const int y1 = std::min(m_height, static_cast<int>(std::ceil(area.YMax() * m_scaleY)));
    const float unitsAcross = 1.0F / m_scaleX;
    const float unitsDown = 1.0F / m_scaleY;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // The sample is taken at the pixel's centre in canvas units, and the distance is then
            // turned into pixels for the coverage rule. When the two scales differ, that
            // conversion is only an average over both directions.
            const float c =
                coverage(m_scale * shape.Distance((static_cast<float>(x) + 0.5F) * unitsAcross,
                                                  (static_cast<float>(y) + 0.5F) * unitsDown));
            if (c > 0.0F) {
                Blend(x, y, color, c);
            }
        }
    }
}

// Lays colour, given without premultiplied alpha, over the pixel; x and y must lie on the canvas.
// What was there keeps the share 1 - a, so alpha 0.5 over alpha 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
void PixelPainter::Blend(int x, int y, const Color& color, float coverage) {
    float* p = &m_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                          static_cast<std::size_t>(x)) *
                         4U];
    const float a = std::clamp(color.a * coverage, 0.0F, 1.0F);
    const float keep = 1.0F - a;
    p[0] = color.r * a + p[0] * keep;
    p[1] = color.g * a + p[1] * keep;
    p[2] = color.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}
