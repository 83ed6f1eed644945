#pragma once

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"

namespace engine {
class RectTransform;
}  // namespace engine

// The rabbit figure on the level map. It rests on a level button, offset by m_hopOffsets, and
// hops from one button to another along an arc. Its rect and the buttons' rects are compared by
// anchored position, so they must be laid out in the same parent space (the rabbit's parent
// is sized and placed like the buttons' holder). Runs on engine time: the game's time scale
// plays no part.
class LevelSelectBunny final : public engine::Component {
  public:
    LevelSelectBunny() = default;
    LevelSelectBunny(const LevelSelectBunny&) = delete;
    LevelSelectBunny& operator=(const LevelSelectBunny&) = delete;

    // Scene settings
    // Seconds a hop takes.
    float m_hopDuration = 1.0F;
    // Layout units of the arc at m_verticalMovement value 1.
    float m_jumpHeight = 15.0F;
    // The rabbit's offset from a button's anchored position when it rests on it, in layout
    // units. Multiplied once, at Awake, by the whole-number quotient of the screen's width by
    // its height in pixels (1 at 1920 × 1080, 2 at 2340 × 1080).
    engine::Vector2 m_hopOffsets;
    // Hop: elapsed fraction (0..1) to the interpolation factor from start x to goal x.
    engine::AnimationCurve m_horizontalMovement;
    // Hop: elapsed fraction (0..1) to the arc's height, in units of m_jumpHeight; it is added to
    // the straight line between the start and goal heights.
    engine::AnimationCurve m_verticalMovement;

    // Puts the rabbit on target at once. A hop in progress is not stopped.
    void Set(const engine::RectTransform& target);
    // Replaces any hop in progress by one to target that starts after delay seconds of engine
    // time and lasts m_hopDuration. The goal is read when the hop starts; the rabbit ends
    // exactly where Set(target) would put it. Refused (with a warning) while the node is
    // inactive; deactivation ends the hop where it is.
    void Hop(engine::RectTransform& target, float delay);

    // True while a hop is moving (not during its delay).
    bool IsHoping() const { return m_hoping; }

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    // The rabbit's own rect, looked up again if it is missing; null when the node has none.
    engine::RectTransform* OwnRect();
    // Where the hop puts the rabbit timer seconds into it, before it lands. The landing frame
    // puts it on goal itself, so curves that do not end exactly on 1 and 0 still leave the
    // rabbit on its button.
    engine::Vector2 HopPoint(const engine::Vector2& start, const engine::Vector2& goal,
                             float timer) const;
    engine::Routine HopRoutine(engine::Ref<engine::RectTransform> target, float delay);

    engine::Ref<engine::RectTransform> m_rectTransform;
    bool m_hoping = false;
};
