/*
 * Puts the rabbit on a level button, at once or along an arc, by writing its rect's anchored
 * position. Both ways add the same offsets to the button's position, so they end on the same spot.
 * A hop is a named routine that waits, reads its two ends and then moves once per frame. The
 * moving flag is cleared on landing, by a new Hop and on deactivation.
 */
#include "screens/LevelSelectBunny.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"

namespace {

constexpr const char* kHopRoutine = "Hop";

}  // namespace

void LevelSelectBunny::Awake() {
    OwnRect();
    const engine::Application& application = GetEngine().GetApplication();
    // A zero height (a minimised window) would divide by zero; the offsets then stay as set.
    if (application.ScreenHeight() > 0) {
        const int ratio = application.ScreenWidth() / application.ScreenHeight();
        m_hopOffsets = m_hopOffsets * static_cast<float>(ratio);
    }
}

void LevelSelectBunny::OnDisable() {
    // Deactivation has ended the hop, which cannot release its flag itself.
    m_hoping = false;
}

engine::RectTransform* LevelSelectBunny::OwnRect() {
    if (!m_rectTransform) {
        m_rectTransform = GetNode().GetComponent<engine::RectTransform>();
    }
    return m_rectTransform.Get();
}

void LevelSelectBunny::Set(const engine::RectTransform& target) {
    if (engine::RectTransform* rect = OwnRect()) {
        rect->SetAnchoredPosition(target.AnchoredPosition() + m_hopOffsets);
    }
}

void LevelSelectBunny::Hop(engine::RectTransform& target, float delay) {
    StopRoutine(kHopRoutine);
    // A routine stopped midway never reaches its own reset, and the new one raises the flag only
    // after its delay.
    m_hoping = false;
    StartRoutine(kHopRoutine, HopRoutine(&target, delay));
}

engine::Vector2 LevelSelectBunny::HopPoint(const engine::Vector2& start,
                                           const engine::Vector2& goal, float timer) const {
    // HopRoutine calls this only while timer is below the duration, so a zero duration never
    // becomes a divisor.
    const float fraction = engine::Mathf::Clamp01(timer / m_hopDuration);
    const float x =
        engine::Mathf::LerpUnclamped(start.x, goal.x, m_horizontalMovement.Evaluate(fraction));
    // The arc rides on the straight line between the two heights.
    const float y = engine::Mathf::Lerp(start.y, goal.y, fraction) +
                    m_jumpHeight * m_verticalMovement.Evaluate(fraction);
    return {x, y};
}

engine::Routine LevelSelectBunny::HopRoutine(engine::Ref<engine::RectTransform> target,
                                             float delay) {
    co_await engine::WaitSeconds{delay};
    engine::RectTransform* rect = OwnRect();
    // Checked after the wait, since the target button may have been destroyed during the delay.
    if (rect == nullptr || !target) {
        engine::Log::Warning("LevelSelectBunny has no rect or no target to hop to");
        co_return;
    }
    m_hoping = true;
    const engine::Vector2 start = rect->AnchoredPosition();
    const engine::Vector2 goal = target->AnchoredPosition() + m_hopOffsets;
    // A hop that takes no time still lands.
    float timer = 0.0F;
    bool landed = false;
    while (!landed) {
        timer += GetEngine().GetTime().DeltaTime();
        // With a duration of 1 and frames of 0.4 seconds, the third step reaches 1.2 and lands.
        landed = !(timer < m_hopDuration);
        rect->SetAnchoredPosition(landed ? goal : HopPoint(start, goal, timer));
        // The landing step waits here too, so the flag stays up until the frame after the landing.
        co_await engine::NextFrame{};
    }
    m_hoping = false;
}
