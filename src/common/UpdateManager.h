#pragma once

#include "engine/Component.h"

// The game's own clock: publishes, once per frame and before every other per-frame update, the
// engine's frame times scaled by the game's time scale. Everything that must freeze while the
// game is paused (hops, wolves, the level clock) reads these; what keeps running (gliding,
// UI, waits in seconds) reads the engine's time instead.
class UpdateManager final : public engine::Component {
  public:
    // Seconds: the engine's frame time × timeScale.
    static float deltaTime;
    // Seconds: the engine's smoothed frame time × timeScale.
    static float smoothDeltaTime;
    // 1 when the game starts; 0 freezes play.
    static float timeScale;

    // Sets the class-wide values as at a fresh start (tests and scene loads).
    static void ResetClock();

  protected:
    void Awake() override;
    void Update() override;
    bool UpdatesFirst() const override { return true; }
};
