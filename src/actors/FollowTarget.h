#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace engine {
class Node;
}  // namespace engine

// Keeps its node at a fixed world offset from another node, at once or smoothly on the
// engine's smoothed clock (so it keeps following while the game is frozen). Runs in
// LateUpdate, after the frame's updates and routines; a target that itself moves in LateUpdate
// must be created before the follower.
class FollowTarget final : public engine::Component {
  public:
    // Scene settings
    // Nothing happens while empty.
    engine::Ref<engine::Node> Target;
    bool m_Smooth = false;
    // World units added to the target's position.
    engine::Vector3 m_Offsets;
    // Fraction of the remaining distance covered per second when smoothing.
    float m_Speed = 1.0F;

  protected:
    void LateUpdate() override;
};
