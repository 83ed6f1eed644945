#pragma once

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Vector3.h"

// A halo behind an item: spins its node about the node's own forward (z) axis and pulses its
// scale by a curve that the timer runs through forwards and then backwards. Keeps its timer
// across deactivations. The initial scale is the node's local scale at Awake.
class GlowAnimator final : public engine::Component {
  public:
    GlowAnimator() = default;
    GlowAnimator(const GlowAnimator&) = delete;
    GlowAnimator& operator=(const GlowAnimator&) = delete;

    // Scene settings
    // true: the engine's frame times, which keep running while the game is frozen (menus, end
    // screens). false: the game's clock, so the glow stops with the game.
    bool m_useTime = false;
    // Degrees per second about the node's own forward axis.
    float m_rotationSpeed = 0.0F;
    // Seconds from the start of the curve to its end (and the same back). Zero holds the pulse
    // at the curve's start.
    float m_scaleFrequency = 1.0F;
    float m_scaleAmplitude = 1.2F;
    // Pulse shape over 0..1; the scale is initial × (1 + amplitude × curve).
    engine::AnimationCurve m_scaleCurve;

    float Timer() const { return m_timer; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    engine::Vector3 m_initScale = engine::Vector3::One();
    float m_timer = 0.0F;
    int m_timerSign = 1;
};
