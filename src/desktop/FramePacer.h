#pragma once

#include <SDL.h>

// How much time each frame plays. Headless runs take fixed steps, as fast as they go, so that
// they are reproducible. A window measures the real time since the last frame, capped, and
// waits out what is left of the game's frame budget; one that records or replays takes fixed
// steps and still waits, so a slow machine plays slower rather than differently. In a browser,
// which calls each frame at its display's rate, the steps are measured and nothing waits.
class FramePacer final {
  public:
    static constexpr float kFixedStep = 1.0F / 60.0F;
    // A stall (debugger, dragged window) must not turn into one huge step of play.
    static constexpr float kMaxStep = 0.1F;

    enum class Mode { FixedSteps, FixedStepsInRealTime, Measured, BrowserDriven };

    explicit FramePacer(Mode mode);

    // Seconds of play for the frame that begins now.
    float NextStep();
    // Sleeps until a frame at targetFrameRate would end (a fixed step in real time lasts at
    // least its length); no wait for FixedSteps or BrowserDriven, nor for a measured rate of 0.
    void WaitForFrameEnd(int targetFrameRate) const;
    // Sleeps while the game is paused, so a hidden window costs no processor time (the browser
    // itself stops calling a hidden page).
    void WhilePaused() const;

  private:
    double SecondsSinceFrameBegan() const;

    Mode m_mode;
    Uint64 m_frameBegan;
};
