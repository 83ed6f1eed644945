#pragma once

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}  // namespace engine

// The 3-2-1 shown each time play begins or resumes. It freezes the game's time scale while it
// counts in engine time, then releases it; the number 0 is never shown.
class Countdown final : public engine::Component {
  public:
    Countdown() = default;
    Countdown(const Countdown&) = delete;
    Countdown& operator=(const Countdown&) = delete;

    // Scene settings
    // Raised when a count starts, and when it has finished (not for a count cut off by a
    // restart or a deactivation).
    engine::Event<> OnBeginCountdown;
    engine::Event<> OnEndCountdown;
    // Shows the number left and pulses; its node is visible only while counting.
    engine::Ref<engine::Text> text;
    // One-second steps, and the first number shown.
    int duration = 3;
    // Uniform scale of the number over the second after it appears (input 0..1).
    engine::AnimationCurve scaleCurve = engine::AnimationCurve::Constant(0.0F, 1.0F, 1.0F);

    // Starts the count, or starts it again from duration. With a duration of 0 the count
    // begins and ends inside this call.
    void StartCountdown();

  private:
    engine::Routine Count();
    engine::Routine ScaleAnimation();
    void ShowNumber(int number);
    void RestartPulse();
};
