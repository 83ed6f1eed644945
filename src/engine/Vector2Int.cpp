/*
 * Measures integer vectors by converting them to Vector2 and picks smaller or larger values for x
 * and y separately.
 */
#include "engine/Vector2Int.h"

#include <algorithm>
#include <ostream>

namespace engine {

float Vector2Int::Length() const {
    return ToVector2().Length();
}

// Straight-line distance, not a count of grid steps: (0, 0) to (3, 4) gives 5.
float Vector2Int::Distance(const Vector2Int& a, const Vector2Int& b) {
    return (a - b).Length();
}

Vector2Int Vector2Int::Min(const Vector2Int& a, const Vector2Int& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

Vector2Int Vector2Int::Max(const Vector2Int& a, const Vector2Int& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

std::ostream& operator<<(std::ostream& os, const Vector2Int& v) {
    return os << '(' << v.x << ", " << v.y << ')';
}

}  // namespace engine
