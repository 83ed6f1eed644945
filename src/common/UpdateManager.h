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

    // Holds play still, from now until released, under something that covers the whole game
    // (an advert): both times above are 0, whatever timeScale is set to meanwhile. What runs
    // on the engine's time through the game's pause but belongs to play (an item's flight to
    // its counter) waits while IsHeld.
    static void Hold(bool held);
    static bool IsHeld() { return s_held; }

    // Sets the class-wide values as at a fresh start (tests and scene loads).
    static void ResetClock();

  protected:
    void Awake() override;
    void Update() override;
    bool UpdatesFirst() const override { return true; }

  private:
    static bool s_held;
};
