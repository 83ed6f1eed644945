#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace engine {
class Node;
}  // namespace engine

// The in-level camera: moves its node smoothly, on the game's smoothed clock
// (UpdateManager::smoothDeltaTime, so it stands still while the game is frozen), towards an aim
// point between the board-centre pivot and the rabbit, keeping its own depth. The aim point
// never lets the rabbit be more than m_maxDistanceFromTarget from the view's centre per axis.
// Follows in LateUpdate, after the frame's moves and hops.
class CameraController final : public engine::Component {
  public:
    // Scene settings
    // The board-centre pivot (normally the node of a CameraPivot).
    engine::Ref<engine::Node> m_Pivot;
    // The rabbit.
    engine::Ref<engine::Node> m_Target;
    // World units, per axis.
    engine::Vector2 m_maxDistanceFromTarget{3.0F, 3.0F};
    // Fraction of the remaining distance covered per second of smoothed game time.
    float m_followSpeed = 10.0F;
    // 0 aims at the pivot, 1 at the target.
    float m_weight = 0.5F;

    // Puts the camera on its aim point at once, so that a level starts without the view
    // sweeping in. A CameraPivot on the pivot node is brought up to date first, since the
    // board may have been resized earlier in the same frame. Nothing happens without a pivot
    // and a target.
    void Set();

  protected:
    void LateUpdate() override;

  private:
    // World x, y of the aim point; requires both nodes.
    engine::Vector2 AimPoint(const engine::Node& pivot, const engine::Node& target) const;
};
