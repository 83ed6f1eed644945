#pragma once

#include "board/LevelController.h"
#include "engine/Component.h"

// The level being played, as the head-up display sees it. The game controller implements it, so
// that the screens read the current level without knowing the flow above them.
class LevelInPlay : public engine::Component {
  public:
    // The record of the level last set up for play; null while none is. Valid until the next
    // level setup.
    virtual const LevelController::Level* CurrentLevel() const = 0;

  protected:
    LevelInPlay() = default;
};
