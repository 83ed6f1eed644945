#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {
class Animator;
}  // namespace engine

// Keeps many copies of one looping animation out of step: each time its node becomes active,
// the node's animator gets a random nudge to its playback speed (nudges add up over
// activations) and is held off, in its default pose, for a random delay of engine time. On
// deactivation the animator goes back to its default pose and off; with forceReset the node
// also gets back the local pose it had at its first activation.
class RandomAnimatorTime final : public engine::Component {
  public:
    static constexpr engine::Vector2 DEFAULT_SPEED_DELTA_LIMITS{-0.05F, 0.05F};
    static constexpr engine::Vector2 DEFAULT_START_LIMITS{0.0F, 0.5F};

    RandomAnimatorTime() = default;
    RandomAnimatorTime(const RandomAnimatorTime&) = delete;
    RandomAnimatorTime& operator=(const RandomAnimatorTime&) = delete;

    // Scene settings
    // false: both ranges are the defaults whatever is set here (applied at Awake and again
    // before each activation's draws).
    bool useCustomValues = false;
    bool forceReset = false;
    // (min, max) of the change added to the animator's speed.
    engine::Vector2 speedDeltaLimits = DEFAULT_SPEED_DELTA_LIMITS;
    // (min, max) of the start delay, in seconds of engine time.
    engine::Vector2 startLimits = DEFAULT_START_LIMITS;

    // The node's local position, Euler angles (degrees) and scale at its first activation.
    engine::Vector3 initPos;
    engine::Vector3 initEuler;
    engine::Vector3 initScale = engine::Vector3::One();

    // The animator controlled; null before the first activation or when the node has none.
    engine::Animator* GetAnimator() const { return m_animator.Get(); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ApplyDefaultRanges();
    void HoldAnimator();
    engine::Routine StartAfter(float delay);

    bool m_init = false;
    bool m_missingAnimatorReported = false;
    engine::Ref<engine::Animator> m_animator;
};
