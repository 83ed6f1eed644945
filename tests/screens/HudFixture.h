#pragma once

#include <gtest/gtest.h>

#include "common/UpdateManager.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "session/GameplaySession.h"

namespace screens_test {

// A binary fraction, so that timers add up exactly: one second is 4 frames.
constexpr float kFrame = 0.25F;

// A fresh engine with the game's clock and a level session, as under the gameplay screen.
class HudFixture : public testing::Test {
  protected:
    void SetUp() override { UpdateManager::ResetClock(); }
    void TearDown() override { UpdateManager::ResetClock(); }

    // A node that starts inactive, so that settings go in before Awake as the scene sets them.
    engine::Node& MakeInactiveNode(const char* name, engine::Node* parent = nullptr) {
        engine::Node& node = scene.CreateNode(name, parent);
        node.SetActive(false);
        return node;
    }

    void Frames(int count, float deltaSeconds = kFrame) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(deltaSeconds);
        }
    }

    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    UpdateManager& clock = scene.CreateNode("Clock").AddComponent<UpdateManager>();
    GameplaySession& session = scene.CreateNode("Session").AddComponent<GameplaySession>();
};

}  // namespace screens_test
