#pragma once

#include "engine/Vector2.h"
#include "engine/Vector2Int.h"

// Turns float directions into the one-cell steps that characters take on the board. The unit
// steps themselves are engine::Vector2Int::Up(), Down(), Left() and Right().
class Direction final {
  public:
    Direction() = delete;

    // +1 when v >= 0 (zero and negative zero included), -1 otherwise.
    static int Sign(float v);
    // The unit step along the larger component of d: (Sign(d.x), 0) when |d.x| > |d.y|, otherwise
    // (0, Sign(d.y)). Ties, exact diagonals and the zero vector therefore step vertically.
    static engine::Vector2Int DominantAxis(engine::Vector2 d);
};
