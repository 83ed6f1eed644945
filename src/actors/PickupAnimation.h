#pragma once

#include <functional>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

// An item's way off the board: every picture but the glow disappears, the glow stops pulsing,
// swells and fades out over m_duration seconds of the game's clock (so it holds while the game
// is paused), and then OnStop is called.
class PickupAnimation final : public engine::Component {
  public:
    using PickupAnimationEvent = std::function<void()>;

    PickupAnimation() = default;
    PickupAnimation(const PickupAnimation&) = delete;
    PickupAnimation& operator=(const PickupAnimation&) = delete;

    // Called once when the animation has finished; set by Play.
    PickupAnimationEvent OnStop;

    // Scene settings
    // Seconds of game time.
    float m_duration = 1.0F;
    // Shapes the animation over its progress 0..1; the glow's scale follows it applied twice.
    engine::AnimationCurve m_curve = engine::AnimationCurve::Linear(0.0F, 0.0F, 1.0F, 1.0F);
    // How much the glow's scale grows at a curve value of 1.
    float m_addScale = 0.5F;
    // The item's glow, on a node of the item that carries a GlowAnimator (on it or below).
    engine::Ref<engine::SpriteRenderer> m_glow;

    // Stores onStop in OnStop and starts the animation, whose first frame runs within the call.
    // onStop may destroy this node. Refused, with a warning, while the node is inactive.
    void Play(PickupAnimationEvent onStop);

  private:
    engine::Routine Animate();
    // Leaves only the glow to be seen.
    void HideAllButGlow();
};
