#include "desktop/FramePacer.h"

#include <algorithm>

namespace {
constexpr Uint32 kPausedWaitMs = 50;
}  // namespace

FramePacer::FramePacer(bool fixedSteps)
    : m_fixedSteps(fixedSteps), m_frameBegan(SDL_GetPerformanceCounter()) {}

float FramePacer::NextStep() {
    if (m_fixedSteps) {
        return kFixedStep;
    }
    const float elapsed = static_cast<float>(SecondsSinceFrameBegan());
    m_frameBegan = SDL_GetPerformanceCounter();
    return std::clamp(elapsed, 0.0F, kMaxStep);
}

void FramePacer::WaitForFrameEnd(int targetFrameRate) const {
    if (m_fixedSteps || targetFrameRate <= 0) {
        return;
    }
    const double budget = 1.0 / targetFrameRate;
    const double spent = SecondsSinceFrameBegan();
    if (spent < budget) {
        SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
}

void FramePacer::WhilePaused() {
    SDL_Delay(kPausedWaitMs);
}

double FramePacer::SecondsSinceFrameBegan() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - m_frameBegan) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}
