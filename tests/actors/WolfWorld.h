/*
 * Builds a small running game for wolf tests: an engine, a clock, a grid and its controller, plus
 * nodes placed on cells. A test adds a wolf, adjusts its components while the node is still
 * inactive, wakes it and then advances time in fixed frames. The fixture resets the clock around
 * each test and fixes the random seed, so that runs repeat.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "actors/CharacterMotor.h"
#include "actors/EnemyWolfBase.h"
#include "board/Grid.h"
#include "board/GridObject.h"
#include "board/GridObjectsController.h"
#include "common/ProgressBar.h"
#include "common/UpdateManager.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Random.h"

namespace actors_test {

// A binary fraction, so that timers add up exactly: one second is 8 frames.
constexpr float kWolfFrame = 0.125F;

// A fresh engine with the game clock and a square board of unit cells; wolves are built inactive
// so that each test can set them up before they wake.
struct WolfWorld {
    explicit WolfWorld(int size = 7) {
        grid.m_matrixSize = {size, size};
        controller.m_grid = &grid;
    }

    template <class Brain>
    Brain& AddWolf(const CellIndex& cell, const char* name = "wolf") {
        engine::Node& wolf = scene.CreateNode(name);
        wolf.SetTag("Wolf");
        // Comes before the first AddComponent, so that no component below is added to an active
        // node. The wolf has its cell from the Snap on, but joins the object registry only when
        // Wake activates it.
        wolf.SetActive(false);
        wolf.AddComponent<GridObject>().Snap(&grid, cell);
        auto& motor = wolf.AddComponent<CharacterMotor>();
        motor.m_movementType = MovementType::Hop;
        motor.m_hopDuration = 1.0F;
        engine::Node& holder = scene.CreateNode("bar holder", &wolf);
        engine::Node& barNode = scene.CreateNode("bar", &holder);
        barNode.SetLocalScale({0.8F, 0.1F, 1.0F});
        auto& bar = barNode.AddComponent<ProgressBar>();
        bar.m_mode = ProgressBar::Mode::World;
        auto& brain = wolf.AddComponent<Brain>();
        brain.m_idleBarParent = &holder;
        return brain;
    }

    static void Wake(engine::Component& brain) { brain.GetNode().SetActive(true); }

    static CellIndex Cell(const engine::Component& brain) {
        return brain.GetNode().GetComponent<GridObject>()->Index();
    }

    static ProgressBar& Bar(const engine::Component& brain) {
        return *brain.GetNode().GetComponentInChildren<ProgressBar>(true);
    }

    engine::Node& Place(const CellIndex& cell, const std::string& tag) {
        engine::Node& node = scene.CreateNode(tag);
        node.SetTag(tag);
        node.AddComponent<GridObject>().Snap(&grid, cell);
        return node;
    }

    void Frames(int count, float dt = kWolfFrame) {
        for (int k = 0; k < count; ++k) {
            engine.Tick(dt);
        }
    }

    // Members are initialised in declaration order, so the engine has to stay first: scene refers
    // into it, and the clock, grid and controller are created in that scene.
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    UpdateManager& clock = scene.CreateNode("clock").AddComponent<UpdateManager>();
    Grid& grid = scene.CreateNode("grid").AddComponent<Grid>();
    GridObjectsController& controller =
        scene.CreateNode("controller").AddComponent<GridObjectsController>();
};

class WolfTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // ResetClock is static, so it can run here before a test has built its world and again in
        // TearDown once that world is gone.
        UpdateManager::ResetClock();
        engine::Random::Seed(1234);
    }
    void TearDown() override { UpdateManager::ResetClock(); }
};

}  // namespace actors_test
