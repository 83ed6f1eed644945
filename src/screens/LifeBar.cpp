/*
 * Turns the session's stat events into what the bar shows. Events other than Seconds are dropped;
 * for Seconds the handler passes the remaining share to the ProgressBar and the time left to
 * ShowSeconds, which compares it with the number and warning state last shown. Only a change of
 * number rewrites the text and can start the pulse, so ticks within one second leave a pulse
 * running.
 */
#include "screens/LifeBar.h"

#include <cmath>
#include <numbers>
#include <string>

#include "common/ProgressBar.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "session/GameplaySession.h"

namespace {

constexpr const char* kPulse = "Pulse";

}  // namespace

std::int32_t LifeBar::ShownSeconds(float secondsLeft) {
    // Rounding up keeps 0 for a clock that has run out: 4.2 gives 5 and 0.1 still gives 1.
    return secondsLeft > 0.0F ? static_cast<std::int32_t>(std::ceil(secondsLeft)) : 0;
}

void LifeBar::OnEnable() {
    // Inactive ones too: while this node wakes, its children are not yet active in the
    // hierarchy.
    m_progressBar = GetNode().GetComponentInChildren<ProgressBar>(true);
    GameplaySession::OnStatModified.Add(this, &LifeBar::OnStatModified);
}

void LifeBar::OnDisable() {
    // Also the way out when the bar is destroyed: the engine disables before it destroys.
    GameplaySession::OnStatModified.Remove(this, &LifeBar::OnStatModified);
    // Deactivation ended the pulse wherever it was.
    if (engine::Text* text = m_secondsText.Get()) {
        text->GetNode().SetLocalScale(engine::Vector3::One());
    }
}

void LifeBar::OnStatModified(StatsType type, std::int32_t /*amount*/) {
    if (type != StatsType::Seconds) {
        return;
    }
    const float left = GameplaySession::SecondsLeft();
    if (ProgressBar* bar = m_progressBar.Get()) {
        bar->SetStatus(left / GameplaySession::TotalSeconds());
    }
    ShowSeconds(left);
}

void LifeBar::ShowSeconds(float secondsLeft) {
    const std::int32_t shown = ShownSeconds(secondsLeft);
    const bool warning = secondsLeft <= m_warningSeconds;
    // m_shown starts at -1, which ShownSeconds does not return, so the first tick counts as a
    // change.
    const bool changed = shown != m_shown;
    m_shown = shown;
    if (warning != m_warning || changed) {
        if (engine::Graphic* fill = m_fill.Get()) {
            fill->color = warning ? m_warningColor : m_normalColor;
        }
    }
    engine::Text* text = m_secondsText.Get();
    if (text != nullptr && changed) {
        text->text = std::to_string(shown);
        text->color = warning ? m_warningColor : m_numberColor;
    }
    if (warning && changed && text != nullptr && text->GetNode().ActiveInHierarchy()) {
        StopRoutine(kPulse);
        StartRoutine(kPulse, Pulse());
    }
    m_warning = warning;
}

engine::Routine LifeBar::Pulse() {
    float timer = 0.0F;
    while (timer < PULSE_DURATION) {
        if (engine::Text* text = m_secondsText.Get()) {
            // Half a sine wave: with m_pulseScale at 0.35 the scale goes from 1 to 1.35 at 0.15
            // seconds and back towards 1 at 0.3.
            const float swell = std::sin(std::numbers::pi_v<float> * timer / PULSE_DURATION);
            text->GetNode().SetLocalScale(engine::Vector3::One() * (1.0F + m_pulseScale * swell));
        }
        co_await engine::NextFrame{};
        timer += GetEngine().GetTime().DeltaTime();
    }
    // The loop ends without drawing its final moment, so the exact size is restored here.
    if (engine::Text* text = m_secondsText.Get()) {
        text->GetNode().SetLocalScale(engine::Vector3::One());
    }
}
