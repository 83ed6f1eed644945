#include "board/TilemapController.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "board/Grid.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// A grid, a tile controller wired to a floor and four walls, and a way to place the grid.
class TilemapControllerTest : public testing::Test {
  protected:
    TilemapControllerTest() {
        // Built inactive so that the subscription happens with every field already set, as a
        // scene template would have it.
        tilemapNode.SetActive(false);
        tilemap.m_grid = &grid;
        tilemap.m_tileRenderer = &scene.CreateNode("floor").AddComponent<engine::SpriteRenderer>();
        for (std::size_t k = 0; k < walls.size(); ++k) {
            walls[k] = &scene.CreateNode("wall" + std::to_string(k))
                            .AddComponent<engine::SpriteRenderer>();
            tilemap.m_wallsRenderers[k] = walls[k];
        }
        tilemapNode.SetActive(true);
    }

    engine::SpriteRenderer& Floor() const { return *tilemap.m_tileRenderer; }
    engine::SpriteRenderer& Wall(int wall) const { return *walls[static_cast<std::size_t>(wall)]; }
    static Vector2 At(const engine::SpriteRenderer& renderer) {
        return Vector2(renderer.GetNode().Position());
    }
    engine::Node& Scaled(const Vector3& authored) {
        engine::Node& node = scene.CreateNode("decoration");
        node.SetLocalScale(authored);
        tilemap.m_objectsToScale.emplace_back(&node);
        return node;
    }

    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    Grid& grid = scene.CreateNode("grid").AddComponent<Grid>();
    engine::Node& tilemapNode = scene.CreateNode("tilemap");
    TilemapController& tilemap = tilemapNode.AddComponent<TilemapController>();
    std::array<engine::SpriteRenderer*, 4> walls{};
};

TEST_F(TilemapControllerTest, FloorAndWallsFollowTheBoardGeometry) {
    struct Case {
        const char* name;
        Vector2 cellSize;
        CellIndex matrix;
        Vector2 pivot;
        Vector3 gridAt;
        Vector2 floorSize, floorAt;
        // Top, bottom, left, right.
        std::array<Vector2, 4> wallSize, wallAt;
    };
    const Case cases[] = {
        {"unit cells, start corner at the origin",
         {1, 1},
         {10, 6},
         {0, 0},
         {0, 0, 0},
         {10, 6},
         {5, 3},
         {{{12, 1}, {12, 1}, {1, 6}, {1, 6}}},
         {{{5, 6.5F}, {5, -0.5F}, {-0.5F, 3}, {10.5F, 3}}}},
        // Horizontal walls are columns + 2 cell widths wide, side walls rows tall, whatever the
        // cell size: with wide flat cells neither is (count + 2) x cell.
        {"2 x 0.5 cells on a centred board",
         {2, 0.5F},
         {10, 6},
         {0.5F, 0.5F},
         {4, 1, 0},
         {20, 3},
         {4, 1},
         {{{14, 0.5F}, {14, 0.5F}, {2, 6}, {2, 6}}},
         {{{4, 2.75F}, {4, -0.75F}, {-7, 1}, {15, 1}}}},
        {"empty board",
         {1, 1},
         {0, 0},
         {0, 0},
         {0, 0, 0},
         {0, 0},
         {0, 0},
         {{{2, 1}, {2, 1}, {1, 0}, {1, 0}}},
         {{{0, 0.5F}, {0, -0.5F}, {-0.5F, 0}, {0.5F, 0}}}},
    };
    tilemapNode.SetPosition({0, 0, 3});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.m_cellSize = c.cellSize;
        grid.m_matrixSize = c.matrix;
        grid.m_pivot = c.pivot;
        grid.GetNode().SetPosition(c.gridAt);
        tilemap.Initialize();

        EXPECT_EQ(Floor().size, c.floorSize);
        EXPECT_EQ(Floor().GetNode().Position(), Vector3(c.floorAt.x, c.floorAt.y, 0));
        for (int wall = TilemapController::WALL_TOP; wall <= TilemapController::WALL_RIGHT;
             ++wall) {
            SCOPED_TRACE(wall);
            const auto k = static_cast<std::size_t>(wall);
            EXPECT_EQ(Wall(wall).size, c.wallSize[k]);
            EXPECT_EQ(Wall(wall).GetNode().Position(), Vector3(c.wallAt[k].x, c.wallAt[k].y, 3));
        }
    }
}

TEST_F(TilemapControllerTest, ScaleGrowsOnlyWithBoardsLargerThanTheReference) {
    struct Case {
        CellIndex matrix;
        CellIndex reference;
        float weight;
        float factor;
    };
    const Case cases[] = {
        {{12, 8}, {12, 8}, 0.5F, 1.0F},   {{24, 8}, {12, 8}, 0.5F, 1.5F},
        {{6, 4}, {12, 8}, 0.5F, 1.0F},    {{12, 16}, {12, 8}, 0.5F, 1.5F},
        {{24, 16}, {12, 8}, 0.25F, 2.0F}, {{24, 8}, {12, 8}, 1.0F, 2.0F},
        {{24, 8}, {12, 8}, 0.0F, 1.0F},   {{13, 8}, {12, 8}, 1.0F, 13.0F / 12.0F},
    };
    engine::Node& node = Scaled({2, 1, 0.5F});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.matrix << " over " << c.reference << " weight " << c.weight);
        EXPECT_FLOAT_EQ(TilemapController::ScaleFactor(c.matrix, c.reference, c.weight), c.factor);
        tilemap.m_scalingReference = c.reference;
        tilemap.m_scalingWeight = c.weight;
        grid.m_matrixSize = c.matrix;
        tilemap.Initialize();
        // Twice, so that a factor applied to the current scale instead of the recorded one
        // would compound.
        tilemap.Initialize();
        EXPECT_EQ(node.LocalScale(), Vector3(2 * c.factor, c.factor, 0.5F * c.factor));
    }
}

TEST_F(TilemapControllerTest, ScaleCacheRecordsEachNodeOnceAndFollowsTheList) {
    grid.m_matrixSize = {24, 8};  // factor 1.5
    engine::Node& first = Scaled({1, 1, 1});
    tilemap.Initialize();
    EXPECT_EQ(first.LocalScale(), Vector3(1.5F, 1.5F, 1.5F));

    // A node added later is recorded at the next layout, the earlier one is not recorded again.
    engine::Node& second = Scaled({2, 2, 2});
    tilemap.Initialize();
    EXPECT_EQ(first.LocalScale(), Vector3(1.5F, 1.5F, 1.5F));
    EXPECT_EQ(second.LocalScale(), Vector3(3, 3, 3));

    // Shortening the list drops the trailing record, so a node that takes the freed place is
    // recorded afresh rather than given the old node's scale.
    tilemap.m_objectsToScale.pop_back();
    tilemap.Initialize();
    engine::Node& third = Scaled({4, 4, 4});
    tilemap.Initialize();
    EXPECT_EQ(third.LocalScale(), Vector3(6, 6, 6));
    EXPECT_EQ(second.LocalScale(), Vector3(3, 3, 3));
}

TEST_F(TilemapControllerTest, LaysOutOnResizeOnlyWhileActive) {
    grid.SetMatrixSize({5, 4});
    EXPECT_EQ(Floor().size, Vector2(5, 4));
    EXPECT_EQ(Wall(TilemapController::WALL_RIGHT).GetNode().Position(), Vector3(5.5F, 2, 0));

    tilemapNode.SetActive(false);
    grid.SetMatrixSize({7, 7});
    EXPECT_EQ(Floor().size, Vector2(5, 4));

    // Reactivating subscribes exactly once, whatever happened before.
    tilemapNode.SetActive(true);
    tilemap.SetEnabled(false);
    tilemap.SetEnabled(true);
    EXPECT_EQ(grid.OnResize.Count(), 1U);
    grid.SetMatrixSize({7, 7});
    EXPECT_EQ(Floor().size, Vector2(7, 7));

    // A deleted controller leaves nothing behind on the grid.
    scene.Destroy(tilemapNode);
    EXPECT_EQ(grid.OnResize.Count(), 0U);
    grid.SetMatrixSize({3, 3});
}

TEST_F(TilemapControllerTest, DataFaultsAreLoggedAndLeaveTheRestWorking) {
    engine::Log::Capture log;
    engine::Node& node = Scaled({1, 1, 1});
    tilemap.m_scalingReference = {0, 8};
    grid.m_matrixSize = {24, 8};
    tilemap.m_wallsRenderers[TilemapController::WALL_LEFT] = nullptr;
    tilemap.m_objectsToScale.emplace_back(nullptr);
    tilemap.Initialize();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "TilemapController's scaling reference must be above 0"));
    EXPECT_EQ(node.LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(Floor().size, Vector2(24, 8));
    EXPECT_EQ(Wall(TilemapController::WALL_RIGHT).size, Vector2(1, 8));
    EXPECT_EQ(Wall(TilemapController::WALL_LEFT).size, Vector2(0, 0));

    tilemap.m_grid = nullptr;
    log.Clear();
    tilemap.Initialize();
    tilemap.SetWalls();
    EXPECT_EQ(log.Count("TilemapController doesn't have a grid assigned!"), 2);
}

}  // namespace
