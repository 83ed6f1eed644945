/*
 * Publishes the engine's frame times, multiplied by the game's time scale, into class-wide values;
 * Update rewrites both every frame, while Hold and ResetClock zero them at once between updates.
 */
#include "common/UpdateManager.h"

#include "engine/Engine.h"

float UpdateManager::deltaTime = 0.0F;
float UpdateManager::smoothDeltaTime = 0.0F;
float UpdateManager::timeScale = 1.0F;
bool UpdateManager::s_held = false;

void UpdateManager::Hold(bool held) {
    s_held = held;
    // At once, so that the rest of this frame stands still too.
    if (held) {
        deltaTime = 0.0F;
        smoothDeltaTime = 0.0F;
    }
}

void UpdateManager::ResetClock() {
    deltaTime = 0.0F;
    smoothDeltaTime = 0.0F;
    timeScale = 1.0F;
    s_held = false;
}

void UpdateManager::Awake() {
    deltaTime = 0.0F;
    smoothDeltaTime = 0.0F;
}

void UpdateManager::Update() {
    const engine::Time& time = GetEngine().GetTime();
    // Kept apart from timeScale, so a scale set during a hold takes effect on release.
    const float running = s_held ? 0.0F : 1.0F;
    deltaTime = time.DeltaTime() * timeScale * running;
    smoothDeltaTime = time.SmoothDeltaTime() * timeScale * running;
}
