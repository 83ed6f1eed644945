/*
 * Stores a rectangle as a corner plus a size and works out the far edges and center on each call.
 * Changing x or y therefore moves the whole rectangle, while changing width or height moves only
 * the far edges. Sizes are not checked, and a negative one puts the max edge below the min.
 */
#pragma once

#include <iosfwd>

#include "engine/Vector2.h"

namespace engine {

// An axis-aligned rectangle: x, y is the corner with the smallest coordinates.
struct Rect final {
    float x = 0.0F;
    float y = 0.0F;
    float width = 0.0F;
    float height = 0.0F;

    constexpr Rect() = default;
    constexpr Rect(float xValue, float yValue, float w, float h)
        : x(xValue), y(yValue), width(w), height(h) {}
    static Rect MinMax(const Vector2& min, const Vector2& max);

    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5F, y + height * 0.5F}; }

    // Edges inclusive.
    bool Contains(const Vector2& point) const;
    // Edges exclusive, unlike Contains: sharing just a border does not count.
    bool Overlaps(const Rect& other) const;
};

bool operator==(const Rect& a, const Rect& b);
std::ostream& operator<<(std::ostream& os, const Rect& r);

}  // namespace engine
