#pragma once

#include "engine/Color.h"

namespace engine {

class Graphic;

// A component that tints the graphics of its own node and of the nodes below it (a Button
// does). Graphic::TintedColor asks the nearest one, so widgets that tint need not be known to
// the graphics they tint.
class TintSource {
  public:
    // Multiplied into graphic's own colour when it is drawn.
    virtual Color TintFor(const Graphic& graphic) const = 0;

  protected:
    TintSource() = default;
    ~TintSource() = default;
    TintSource(const TintSource&) = default;
    TintSource& operator=(const TintSource&) = default;
    TintSource(TintSource&&) = default;
    TintSource& operator=(TintSource&&) = default;
};

}  // namespace engine
