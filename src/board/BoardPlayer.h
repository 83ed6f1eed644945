#pragma once

#include "engine/Component.h"

class GridObject;

// The rabbit as level setup sees it: the grid object to snap onto a level's start cell. The
// player's controller implements it, so that the board knows nothing of the actors above it.
class BoardPlayer : public engine::Component {
  public:
    // The grid object that stands for the rabbit; null while it has none.
    virtual ::GridObject* GridObject() const = 0;

  protected:
    BoardPlayer() = default;
};
