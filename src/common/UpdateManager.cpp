/*
 * Publishes the engine's frame times, multiplied by timeScale, in static fields on each Update.
 * Awake clears the times but keeps timeScale, so a pause set earlier survives it.
 */
#include "common/UpdateManager.h"

#include "engine/Engine.h"

float UpdateManager::deltaTime = 0.0F;
float UpdateManager::smoothDeltaTime = 0.0F;
float UpdateManager::timeScale = 1.0F;

void UpdateManager::ResetClock() {
    deltaTime = 0.0F;
    smoothDeltaTime = 0.0F;
    timeScale = 1.0F;
}

void UpdateManager::Awake() {
    deltaTime = 0.0F;
    smoothDeltaTime = 0.0F;
}

void UpdateManager::Update() {
    const engine::Time& time = GetEngine().GetTime();
    deltaTime = time.DeltaTime() * timeScale;
    smoothDeltaTime = time.SmoothDeltaTime() * timeScale;
}
