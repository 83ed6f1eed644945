#pragma once

#include <gtest/gtest.h>

#include "common/UpdateManager.h"
#include "engine/Engine.h"
#include "engine/Node.h"

namespace testing_support {

// A fresh engine with the game's clock running, as in the game scene.
class DecorationFixture : public testing::Test {
  protected:
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();

    void SetUp() override {
        UpdateManager::ResetClock();
        scene.CreateNode("Clock").AddComponent<UpdateManager>();
    }
    void TearDown() override { UpdateManager::ResetClock(); }

    // A node that starts inactive, so that settings go in before Awake as the scene sets them.
    engine::Node& MakeInactiveNode(const char* name) {
        engine::Node& node = scene.CreateNode(name);
        node.SetActive(false);
        return node;
    }

    void Frames(int count, float deltaSeconds) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(deltaSeconds);
        }
    }
};

}  // namespace testing_support
