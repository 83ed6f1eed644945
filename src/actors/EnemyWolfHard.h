#pragma once

#include "actors/EnemyWolfBase.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}  // namespace engine

class PlayerController;

// A wolf that hops straight at the rabbit while the rabbit is within m_range, vertical distance
// counting half (|dx| + |dy| / 2 in whole cells), and otherwise moves as a plain wolf. The
// decision is made again at every step; a chase step onto a blocking object becomes a plain
// wolf's step.
class EnemyWolfHard final : public EnemyWolfBase {
  public:
    EnemyWolfHard() : EnemyWolfBase("EnemyWolfHard") {}

    // Scene settings
    // Cells within which the rabbit is chased.
    int m_range = 3;
    // Shown while chasing.
    engine::Ref<engine::Node> m_chasingIndicator;

    bool Chasing() const { return m_chasing; }
    // Also shows or hides m_chasingIndicator.
    void SetChasing(bool chasing);

    // The rabbit every hard wolf chases: the stored one, or else the scene's one PlayerController
    // (then stored for all of them); null when the scene has none.
    PlayerController* Target() const;

  protected:
    void Move() override;

    void Awake() override;

  private:
    static engine::Ref<PlayerController> m_target;

    bool m_chasing = false;
};
