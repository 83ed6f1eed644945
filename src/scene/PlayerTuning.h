#pragma once

// The rabbit's movement values, shared by the scene that sets up its motor and by the level
// tool that checks every level's clock against them. Cells are one world unit wide.
class PlayerTuning final {
  public:
    PlayerTuning() = delete;

    // Glide speed without boots, in cells per second. Slow enough that a route can be timed by
    // counting cells, fast enough that a level of 40 cells takes ten seconds.
    static constexpr float kGlideSpeed = 4.0F;
    // One hop, in seconds: the rabbit only hops when it leaves a cave.
    static constexpr float kHopDuration = 0.3F;
    // Factor on the rabbit's size at the top of that hop.
    static constexpr float kMaxHopScale = 1.25F;
    // Stick readings (axis units) shorter than this steer nowhere.
    static constexpr float kInputDeadzone = 0.1F;
    // Seconds of game time the caught rabbit takes to fade out.
    static constexpr float kCaughtFadeDuration = 1.0F;
};
