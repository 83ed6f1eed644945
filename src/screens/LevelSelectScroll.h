#pragma once

#include <cstddef>
#include <deque>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"

namespace engine {
class Node;
class RectTransform;
}  // namespace engine

// Scrolls the level map's content rect horizontally: it follows the pointer while it is held,
// coasts with decaying inertia after release, and glides under a curve to bring a given node
// under a fixed anchor. The content never goes right of its starting anchored x, nor so far left
// that its right edge passes where the right edge was at initialisation (moved by as much as the
// parent rect has widened since, when a screen turns). Runs on engine time, so it scrolls while
// the game is frozen.
//
// The scene settings must be in place when the component is created (Awake): build its node
// inactive and activate it once configured.
class LevelSelectScroll final : public engine::Component {
  public:
    // Carries an anchored-x amount, in layout units.
    using ScrollEvent = engine::Event<float>;

    static constexpr std::size_t kSpeedSamples = 10;
    // Inertia slower than this, in screen pixels per frame, comes to rest.
    static constexpr float kRestSpeed = 0.1F;

    LevelSelectScroll() = default;

    // Scene settings
    // Raised with each movement that needed no clamping; a movement cut at a limit, and the
    // rewind on deactivation, are not reported. The scene connects the background strips here.
    ScrollEvent OnScroll;
    // The map content that moves.
    engine::Ref<engine::RectTransform> m_content;
    // Automatic scroll: elapsed fraction (0..1) to interpolation factor.
    engine::AnimationCurve m_scrollCurve;
    // Speed factor for pointer and inertia movement; multiplied once, by Init, by
    // MeadowdashUtils::ScreenScaleMultiplier().
    float m_scrollFactor = 1.0F;
    // Inertia decay per second.
    float m_deceleration = 1.0F;
    // Share of the screen's height a press may move and still be a tap on a button.
    float m_tapSlop = 0.03F;
    // The point that ScrollTo brings its target to.
    engine::Ref<engine::Node> m_anchor;

    // Captures the content's starting position and limits and scales m_scrollFactor to the
    // screen. Runs on creation; later calls have no effect. Without a content it does nothing,
    // so that a call made once the content is set still takes effect.
    void Init();
    // Glides the content by (world x of m_anchor) − (world x of target) over duration seconds
    // of engine time, shaped by m_scrollCurve; pointer input is ignored meanwhile. It ends early
    // at the first movement that needs clamping. A non-positive duration moves at once. A
    // scroll already running is replaced. The first step runs inside this call; nothing
    // happens while the node is inactive or without a content and an anchor.
    void ScrollTo(const engine::Node& target, float duration);

    // Screen pixels per frame; 0 at rest.
    float InertiaVelocity() const { return m_inertiaVelocity; }
    bool IsDragging() const { return m_Scrolling; }
    bool IsAutoScrolling() const { return m_OverrideScrolling; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  private:
    // Adds this frame's speed sample and returns the mean of the samples held, in screen pixels
    // per frame.
    float Velocity(float pointerX);
    // Moves the content's anchored x by amount, clamps, and reports the amount when unclamped.
    void Scroll(float amount);
    // Puts the content back inside its limits; true when it had to.
    bool Clamp();
    float ParentWidth() const;
    void ApplyInertia(float smoothDeltaTime);
    void ReleaseButtonOnDrag(float pointerX);
    engine::Routine AutoScroll(float distance, float duration);

    bool m_Scrolling = false;
    bool m_OverrideScrolling = false;
    float m_LastPos = 0.0F;
    // Where the drag began; a drag that goes further than a tap would lets go of the level
    // button it started on, so releasing over that button (which moved along) starts nothing.
    float m_pressPos = 0.0F;
    std::deque<float> m_speedCache;
    float m_inertiaVelocity = 0.0F;
    // x: the rightmost allowed anchored x; y: that x plus the content's width at initialisation.
    engine::Vector2 m_contentLimits;
    // The content's parent rect's width at initialisation (0 without one): the right-hand limit
    // follows the parent's right edge when a turned screen widens or narrows it.
    float m_parentWidth = 0.0F;
    engine::Vector2 m_contentInitPos;
    bool m_init = false;
};
