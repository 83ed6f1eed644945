/*
 * Checks how a grid object ties its logical cell to its node's position and to the resize event of
 * its grid. Snap updates the cell and moves the node, ChangeIndex updates the cell alone, and a
 * resize snaps active objects again. The outcome is read from the index, the node position and the
 * number of OnResize subscribers.
 */
#include "board/GridObject.h"

#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "engine/Log.h"

namespace {

using engine::Vector3;

class GridObjectTest : public board_test::BoardFixture {};

TEST_F(GridObjectTest, SnapWithoutAGridLogsAndStaysPut) {
    engine::Node& node = scene.CreateNode("Carrot");
    node.SetPosition({3.0F, 4.0F, 5.0F});
    GridObject& object = node.AddComponent<GridObject>();
    engine::Log::Capture log;
    object.Snap({1, 1});
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Carrot (GridObject) doesn't have a grid assigned!"));
    EXPECT_EQ(node.Position(), Vector3(3.0F, 4.0F, 5.0F));
    // The index is stored even though no grid could turn it into a position.
    EXPECT_EQ(object.Index(), CellIndex(1, 1));
}

TEST_F(GridObjectTest, SnapMovesToTheCellCentreAndChangeIndexDoesNot) {
    GridObject& object = Place({2, 1});
    EXPECT_EQ(object.Grid(), &grid);
    EXPECT_EQ(object.GetNode().Position(), Vector3(2.5F, 1.5F, 0.0F));
    object.ChangeIndex({0, 0});
    EXPECT_EQ(object.Index(), CellIndex(0, 0));
    EXPECT_EQ(object.GetNode().Position(), Vector3(2.5F, 1.5F, 0.0F));
    // Without arguments Snap uses the stored grid and the index left by ChangeIndex, here (0, 0).
    object.Snap();
    EXPECT_EQ(object.GetNode().Position(), Vector3(0.5F, 0.5F, 0.0F));
}

TEST_F(GridObjectTest, ActiveObjectsResnapOnEveryResizeAndInactiveOnesDoNot) {
    GridObject& active = Place({1, 1});
    GridObject& inactive = Place({2, 2});
    inactive.GetNode().SetActive(false);
    // Both nodes are pushed off their cells by hand, so that a snap shows as a return to the cell
    // centre.
    active.GetNode().SetPosition({9.0F, 9.0F, 9.0F});
    inactive.GetNode().SetPosition({9.0F, 9.0F, 9.0F});

    grid.SetMatrixSize(grid.MatrixSize());  // unchanged value, still a resize
    EXPECT_EQ(active.GetNode().Position(), Vector3(1.5F, 1.5F, 0.0F));
    EXPECT_EQ(inactive.GetNode().Position(), Vector3(9.0F, 9.0F, 9.0F));

    // A new size moves the start corner of a centred board, and with it every cell.
    grid.m_pivot = {0.5F, 0.5F};
    grid.SetMatrixSize({2, 2});
    // The centred 2 x 2 board starts at (-1, -1), which puts the centre of cell (1, 1) at -1 + 1.5
    // = 0.5 on both axes. With cells of size 2 it starts at (-2, -2), and the centre becomes -2 +
    // 1.5 * 2 = 1.
    EXPECT_EQ(active.GetNode().Position(), Vector3(0.5F, 0.5F, 0.0F));
    grid.SetCellSize({2.0F, 2.0F});
    EXPECT_EQ(active.GetNode().Position(), Vector3(1.0F, 1.0F, 0.0F));
}

TEST_F(GridObjectTest, SubscribesToOneGridExactlyOnce) {
    GridObject& object = Place({0, 0});
    // None of these calls may add a second subscription, or one resize would snap the object
    // several times.
    object.SetGrid();
    object.SetGrid(&grid);
    object.Snap(&grid, {1, 0});
    object.GetNode().SetActive(false);
    object.GetNode().SetActive(true);
    EXPECT_EQ(grid.OnResize.Count(), 1U);

    Grid& other = scene.CreateNode("other").AddComponent<Grid>();
    object.SetGrid(&other);
    EXPECT_EQ(grid.OnResize.Count(), 0U);
    EXPECT_EQ(other.OnResize.Count(), 1U);

    object.GetNode().SetActive(false);
    EXPECT_EQ(other.OnResize.Count(), 0U);
}

TEST_F(GridObjectTest, ADeletedObjectLeavesNoCallbackBehind) {
    // Never activated, so it gets no OnDestroy; the grid must still forget it.
    engine::Node& node = scene.CreateNode("dormant");
    node.SetActive(false);
    node.AddComponent<GridObject>().SetGrid(&grid);
    EXPECT_EQ(grid.OnResize.Count(), 1U);
    scene.Destroy(node);
    EXPECT_EQ(grid.OnResize.Count(), 0U);
    // Raises OnResize after the deletion; a callback left behind would run on an object that no
    // longer exists.
    grid.SetMatrixSize({3, 3});
}

}  // namespace
