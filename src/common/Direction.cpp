/*
 * Reduces a float vector to a unit grid step: (-0.6, 0.2) becomes (-1, 0).
 */
#include "common/Direction.h"

#include <cmath>

int Direction::Sign(float v) {
    return v >= 0.0F ? 1 : -1;
}

engine::Vector2Int Direction::DominantAxis(engine::Vector2 d) {
    if (std::fabs(d.x) > std::fabs(d.y)) {
        return {Sign(d.x), 0};
    }
    return {0, Sign(d.y)};
}
