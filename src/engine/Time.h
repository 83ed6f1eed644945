#pragma once

#include <array>
#include <cstdint>

namespace engine {

// The engine's clock, advanced once per frame by Engine::Tick. Always runs: the game's own time
// scale lives in the game, not here. Seconds throughout.
class Time final {
  public:
    static constexpr int kSmoothingFrames = 10;
    static constexpr int kDefaultTargetFrameRate = 60;

    // Seconds the current frame covers.
    float DeltaTime() const { return m_deltaTime; }
    // Mean frame time over the last kSmoothingFrames frames (fewer at start).
    float SmoothDeltaTime() const { return m_smoothDeltaTime; }
    // Seconds since the first frame began, summed over frame times.
    double TimeSinceStart() const { return m_time; }
    // Frames begun so far; 0 before the first frame, 1 during it.
    std::uint64_t FrameCount() const { return m_frameCount; }

    // Frames per second the front end aims for; 0 or less means as fast as the display allows.
    int TargetFrameRate() const { return m_targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { m_targetFrameRate = framesPerSecond; }

    // Begins a frame of deltaSeconds (negative values count as 0).
    void Advance(float deltaSeconds);

  private:
    float m_deltaTime = 0.0F;
    float m_smoothDeltaTime = 0.0F;
    double m_time = 0.0;
    std::uint64_t m_frameCount = 0;
    int m_targetFrameRate = kDefaultTargetFrameRate;
    std::array<float, kSmoothingFrames> m_recent{};
    int m_recentCount = 0;
    int m_recentNext = 0;
};

}  // namespace engine
