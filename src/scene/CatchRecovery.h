#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class LevelController;
class PlayerController;

// Stands in for the level's end flow until the game controller exists: after a wolf's catch,
// once the caught fade has played, the rabbit goes back to its start cell and play goes on.
class CatchRecovery final : public engine::Component {
  public:
    // Scene settings
    engine::Ref<PlayerController> m_player;
    engine::Ref<LevelController> m_levels;
    // Engine seconds between the catch and the return to the start cell.
    float m_delay = 1.6F;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnCaught();
    engine::Routine ReturnToStart(float delay);
};
