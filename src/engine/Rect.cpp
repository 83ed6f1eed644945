/*
 * Builds, tests, compares and prints rectangles stored as a corner plus a size.
 */
#include "engine/Rect.h"

#include <ostream>

namespace engine {

// The corners are not swapped: a max below min gives a negative size.
Rect Rect::MinMax(const Vector2& min, const Vector2& max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

bool Rect::Contains(const Vector2& point) const {
    return point.x >= XMin() && point.x <= XMax() && point.y >= YMin() && point.y <= YMax();
}

bool Rect::Overlaps(const Rect& other) const {
    // Strict comparisons: spans 0..10 and 10..20 only touch, so they do not overlap.
    return other.XMax() > XMin() && other.XMin() < XMax() && other.YMax() > YMin() &&
           other.YMin() < YMax();
}

bool operator==(const Rect& a, const Rect& b) {
    return a.Min() == b.Min() && a.Size() == b.Size();
}

std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "Rect(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ')';
}

}  // namespace engine
