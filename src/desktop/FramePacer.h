#pragma once

#include <SDL.h>

// How much time each frame plays. Headless runs take fixed steps so that they are reproducible;
// a window measures the real time since the last frame, capped, and waits out what is left of
// the game's frame budget.
class FramePacer final {
  public:
    static constexpr float kFixedStep = 1.0F / 60.0F;
    // A stall (debugger, dragged window) must not turn into one huge step of play.
    static constexpr float kMaxStep = 0.1F;

    explicit FramePacer(bool fixedSteps);

    // Seconds of play for the frame that begins now.
    float NextStep();
    // Sleeps until a frame at targetFrameRate would end; no wait for fixed steps or a rate of 0.
    void WaitForFrameEnd(int targetFrameRate) const;
    // Sleeps while the game is paused, so a hidden window costs no processor time.
    static void WhilePaused();

  private:
    double SecondsSinceFrameBegan() const;

    bool m_fixedSteps;
    Uint64 m_frameBegan;
};
