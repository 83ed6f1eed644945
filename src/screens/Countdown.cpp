/*
 * Counts down on engine frame time while the shared time scale is held at zero. StartCountdown
 * shows the first number and starts Count, which steps the number, restarts the pulse with it and
 * finally releases the time scale.
 */
#include "screens/Countdown.h"

#include <string>

#include "common/UpdateManager.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Vector3.h"

namespace {
constexpr const char* kCountRoutine = "Count";
constexpr const char* kPulseRoutine = "ScaleAnimation";
constexpr float kStepSeconds = 1.0F;
}  // namespace

void Countdown::StartCountdown() {
    UpdateManager::timeScale = 0.0F;
    // Ends the count and pulse of an earlier start, so two counts never write to the same label.
    StopAllRoutines();
    ShowNumber(duration);
    if (engine::Text* label = text.Get()) {
        label->GetNode().SetActive(true);
    }
    StartRoutine(kCountRoutine, Count());
}

engine::Routine Countdown::Count() {
    OnBeginCountdown();
    float timer = 0.0F;
    int counter = 0;
    RestartPulse();
    while (counter < duration) {
        timer += GetEngine().GetTime().DeltaTime();
        // A long frame moves the count on by one step only: the excess is dropped.
        if (timer > kStepSeconds) {
            // With a duration of 3 the steps give 2, then 1, then 0, which is not shown and ends
            // the loop after one more frame.
            const int left = duration - (counter + 1);
            timer = 0.0F;
            ++counter;
            if (left >= 1) {
                ShowNumber(left);
                RestartPulse();
            }
        }
        co_await engine::NextFrame{};
    }
    // Released before the end event, so its listeners find the scale already at 1.
    UpdateManager::timeScale = 1.0F;
    if (engine::Text* label = text.Get()) {
        label->GetNode().SetActive(false);
    }
    OnEndCountdown();
}

engine::Routine Countdown::ScaleAnimation() {
    float timer = 0.0F;
    // The timer advances before the scale is set, so the last pass evaluates the curve at 1 or
    // just beyond.
    do {
        timer += GetEngine().GetTime().DeltaTime();
        if (engine::Text* label = text.Get()) {
            label->GetNode().SetLocalScale(engine::Vector3::One() *
                                           scaleCurve.Evaluate(timer / kStepSeconds));
        }
        co_await engine::NextFrame{};
    } while (timer < kStepSeconds);
}

void Countdown::ShowNumber(int number) {
    if (engine::Text* label = text.Get()) {
        label->text = std::to_string(number);
    }
}

void Countdown::RestartPulse() {
    // Stopped by name, so that Count, which calls this, keeps running.
    StopRoutine(kPulseRoutine);
    StartRoutine(kPulseRoutine, ScaleAnimation());
}
