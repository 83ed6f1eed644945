#pragma once

#include <gtest/gtest.h>

#include <string>

#include "board/Grid.h"
#include "board/GridObject.h"
#include "board/GridObjectsController.h"
#include "common/CellIndex.h"
#include "engine/Engine.h"
#include "engine/Node.h"

namespace board_test {

// An engine with a 1 x 1-celled grid whose start corner is the world origin, and the registry's
// controller bound to it.
class BoardFixture : public testing::Test {
  protected:
    BoardFixture() {
        grid.m_matrixSize = {4, 3};
        controller.m_grid = &grid;
    }

    // A tagged grid object on cell, registered because its node is active.
    GridObject& Place(const CellIndex& cell, const std::string& tag = "Untagged",
                      const std::string& name = "object") {
        engine::Node& node = scene.CreateNode(name);
        node.SetTag(tag);
        GridObject& object = node.AddComponent<GridObject>();
        object.Snap(&grid, cell);
        return object;
    }

    void Frame() { engine.Tick(1.0F / 60.0F); }

    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    Grid& grid = scene.CreateNode("grid").AddComponent<Grid>();
    GridObjectsController& controller =
        scene.CreateNode("controller").AddComponent<GridObjectsController>();
};

}  // namespace board_test
