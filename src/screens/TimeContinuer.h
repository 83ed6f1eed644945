#pragma once

#include "engine/Component.h"

// What the time-out panel asks of the game: spend gold carrots for seconds and play on. The game
// controller implements it, so that the screens know nothing of the flow above them.
class TimeContinuer : public engine::Component {
  public:
    // Spends carrotsToUse gold carrots, adds their seconds to the clock and resumes the level
    // with the rabbit where it stands; ignored when no attempt has ended.
    virtual void ContinueAfterTime(int carrotsToUse) = 0;

  protected:
    TimeContinuer() = default;
};
