/*
 * Measures each frame from one NextStep call to the next, and sleeps off what is left of its
 * budget. NextStep must come first in a frame, as WaitForFrameEnd counts from the moment it
 * stored.
 */
#include "desktop/FramePacer.h"

#include <algorithm>

namespace {
constexpr Uint32 kPausedWaitMs = 50;
}  // namespace

FramePacer::FramePacer(Mode mode) : m_mode(mode), m_frameBegan(SDL_GetPerformanceCounter()) {}

float FramePacer::NextStep() {
    const float elapsed = static_cast<float>(SecondsSinceFrameBegan());
    m_frameBegan = SDL_GetPerformanceCounter();
    if (m_mode == Mode::FixedSteps || m_mode == Mode::FixedStepsInRealTime) {
        return kFixedStep;
    }
    return std::clamp(elapsed, 0.0F, kMaxStep);
}

void FramePacer::WaitForFrameEnd(int targetFrameRate) const {
    if (m_mode == Mode::FixedSteps || m_mode == Mode::BrowserDriven) {
        return;
    }
    // A fixed step is played no faster than it lasts, whatever rate the game asks for.
    const double fastest = m_mode == Mode::FixedStepsInRealTime ? kFixedStep : 0.0;
    if (targetFrameRate <= 0 && fastest == 0.0) {
        return;
    }
    // The longer duration wins: at a target of 120 in FixedStepsInRealTime, 1/120 gives way to the
    // fixed 1/60.
    const double budget = std::max(targetFrameRate > 0 ? 1.0 / targetFrameRate : 0.0, fastest);
    const double spent = SecondsSinceFrameBegan();
    if (spent < budget) {
        // Cut to whole milliseconds: 12.7 ms left sleeps for at least 12.
        SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
}

void FramePacer::WhilePaused() const {
    if (m_mode != Mode::BrowserDriven) {
        SDL_Delay(kPausedWaitMs);
    }
}

double FramePacer::SecondsSinceFrameBegan() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - m_frameBegan) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}
