/*
 * Desynchronises an animator by changing its speed and delaying its start. OnEnable stores the
 * node's pose once, draws both random values, holds the animator and starts StartAfter, which
 * switches it on when the delay is over. OnDisable stops that routine and holds the animator
 * again.
 */
#include "screens/RandomAnimatorTime.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"

void RandomAnimatorTime::Awake() {
    if (!useCustomValues) {
        ApplyDefaultRanges();
    }
}

void RandomAnimatorTime::OnEnable() {
    // Scene code may set the ranges after Awake has run inside AddComponent.
    if (!useCustomValues) {
        ApplyDefaultRanges();
    }
    if (!m_animator) {
        m_animator = GetComponent<engine::Animator>();
    }
    engine::Node& node = GetNode();
    // Taken only once, before the animator is first held or started here, so later activations
    // cannot replace the pose that forceReset restores.
    if (!m_init) {
        initPos = node.LocalPosition();
        initEuler = node.LocalEulerAngles();
        initScale = node.LocalScale();
        m_init = true;
    }
    engine::Animator* animator = m_animator.Get();
    if (animator == nullptr) {
        if (!m_missingAnimatorReported) {
            m_missingAnimatorReported = true;
            engine::Log::Warning("RandomAnimatorTime: no Animator on its node");
        }
        return;
    }
    animator->speed += engine::Random::Range(speedDeltaLimits.x, speedDeltaLimits.y);
    // Held before the routine starts, so that the routine's enabling comes last even for a delay
    // of 0.
    HoldAnimator();
    StartRoutine("StartAfter", StartAfter(engine::Random::Range(startLimits.x, startLimits.y)));
}

void RandomAnimatorTime::OnDisable() {
    // Deactivation ends the routine already; disabling only the component does not, and the
    // animator must stay off either way.
    StopRoutine("StartAfter");
    HoldAnimator();
    // Restored after Rebind, so the stored pose overrides whatever that wrote to the node.
    if (forceReset && m_init) {
        engine::Node& node = GetNode();
        node.SetLocalPosition(initPos);
        node.SetLocalEulerAngles(initEuler);
        node.SetLocalScale(initScale);
    }
}

void RandomAnimatorTime::ApplyDefaultRanges() {
    speedDeltaLimits = DEFAULT_SPEED_DELTA_LIMITS;
    startLimits = DEFAULT_START_LIMITS;
}

void RandomAnimatorTime::HoldAnimator() {
    if (engine::Animator* animator = m_animator.Get()) {
        animator->Rebind();
        animator->SetEnabled(false);
    }
}

engine::Routine RandomAnimatorTime::StartAfter(float delay) {
    float timer = 0.0F;
    // Counts whole frames: a delay of 0.05 at 0.02 per frame ends after three.
    while (timer < delay) {
        timer += GetEngine().GetTime().DeltaTime();
        co_await engine::NextFrame{};
    }
    if (engine::Animator* animator = m_animator.Get()) {
        animator->SetEnabled(true);
    }
}
