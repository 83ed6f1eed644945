#pragma once

namespace engine {

// Where a text sits inside its rect. Declared row by row from the top, so a value divided by 3
// is its row (0 upper, 2 lower) and the remainder its column (0 left, 2 right).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace engine
