/*
 * Runs an item's disappearance as a routine: Play() stores the callback and starts Animate(),
 * which stops the glow's pulse, hides the other sprites, then scales and fades the glow frame by
 * frame. The game clock drives the timer, and the callback comes last. With no glow set the
 * routine still waits out m_duration before the callback.
 */
#include "actors/PickupAnimation.h"

#include <utility>

#include "common/UpdateManager.h"
#include "engine/Color.h"
#include "engine/Mathf.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "engine/Vector3.h"
#include "screens/GlowAnimator.h"

void PickupAnimation::Play(PickupAnimationEvent onStop) {
    // Stored before the start, as a duration of 0 or less skips the loop and calls OnStop within
    // StartRoutine().
    OnStop = std::move(onStop);
    StartRoutine(Animate());
}

engine::Routine PickupAnimation::Animate() {
    engine::SpriteRenderer* glow = m_glow.Get();
    if (glow != nullptr) {
        if (GlowAnimator* pulse = glow->GetNode().GetComponentInChildren<GlowAnimator>(true)) {
            // Its pulse would overwrite the scale that this animation sets.
            pulse->SetEnabled(false);
        }
    }
    HideAllButGlow();

    float timer = 0.0F;
    // Only x is read, and the loop sets the result on all axes, so an unevenly scaled glow becomes
    // uniform.
    const float startScale = glow != nullptr ? glow->GetNode().LocalScale().x : 1.0F;
    const float topScale = startScale + m_addScale;
    const engine::Color startColor = glow != nullptr ? glow->color : engine::Color::White();
    const engine::Color targetColor = startColor.WithAlpha(0.0F);

    while (timer < m_duration) {
        timer += UpdateManager::deltaTime;
        const float progress = m_curve.Evaluate(timer / m_duration);
        if (engine::SpriteRenderer* renderer = m_glow.Get()) {
            // With the default linear curve, a start scale of 1 and m_addScale 0.5, half the
            // duration gives scale 1.25 and half the starting alpha.
            const float scale =
                engine::Mathf::Lerp(startScale, topScale, m_curve.Evaluate(progress));
            renderer->GetNode().SetLocalScale(engine::Vector3::One() * scale);
            renderer->color = engine::Color::Lerp(startColor, targetColor, progress);
        }
        co_await engine::NextFrame{};
    }
    if (OnStop) {
        OnStop();
    }
}

void PickupAnimation::HideAllButGlow() {
    const engine::SpriteRenderer* glow = m_glow.Get();
    const engine::Node* glowNode = glow != nullptr ? &glow->GetNode() : nullptr;
    for (engine::SpriteRenderer* renderer :
         GetNode().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        engine::Node& node = renderer->GetNode();
        if (&node == glowNode) {
            node.SetActive(true);
            continue;
        }
        // Switching off this node, or one that holds the glow, would end the animation or
        // hide the glow with it: such a picture is only switched off itself.
        const bool holdsAnimationOrGlow =
            &node == &GetNode() || (glowNode != nullptr && glowNode->IsChildOf(node));
        if (holdsAnimationOrGlow) {
            renderer->SetEnabled(false);
        } else {
            node.SetActive(false);
        }
    }
}
