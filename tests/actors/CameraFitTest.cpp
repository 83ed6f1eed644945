#include "actors/CameraFit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "actors/CameraController.h"
#include "actors/CameraPivot.h"
#include "board/Grid.h"
#include "common/UpdateManager.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Template.h"

namespace {

// A board of unit cells from the origin under a camera on a 1600 x 900 screen whose margins
// leave the rect x 100..1550, y 20..820 free (1450 x 800 pixels, centred on (825, 420)); turned
// to portrait, narrow margins at the sides and deep ones at the top and bottom.
class CameraFitTest : public testing::Test {
  protected:
    CameraFitTest() {
        UpdateManager::ResetClock();
        pivot.AddComponent<CameraPivot>().m_grid = &grid;
    }
    ~CameraFitTest() override { UpdateManager::ResetClock(); }

    // The camera, configured whole and then placed, as the scene does.
    CameraFit& PlaceCamera() {
        const engine::Template camera("camera", [this](engine::Node& root) {
            root.SetPosition({0.0F, 0.0F, -10.0F});
            root.AddComponent<engine::Camera>();
            auto& controller = root.AddComponent<CameraController>();
            controller.m_Pivot = &pivot;
            controller.m_Target = &rabbit;
            auto& fit = root.AddComponent<CameraFit>();
            fit.m_grid = &grid;
            fit.m_margins = {100.0F, 50.0F, 80.0F, 20.0F};
            fit.m_portraitMargins = {20.0F, 20.0F, 150.0F, 300.0F};
        });
        engine::Node& node = scene.Instantiate(camera);
        cameraNode = &node;
        view = node.GetComponent<engine::Camera>();
        follow = node.GetComponent<CameraController>();
        return *node.GetComponent<CameraFit>();
    }

    // The ring's corners on screen after the camera has jumped to its aim point.
    engine::Rect RingOnScreen(const CameraFit& fit) {
        follow->Set();
        const engine::Rect ring = fit.Ring();
        const engine::Vector3 low = view->WorldToScreenPoint({ring.XMin(), ring.YMin(), 0.0F});
        const engine::Vector3 high = view->WorldToScreenPoint({ring.XMax(), ring.YMax(), 0.0F});
        return engine::Rect::MinMax({low.x, low.y}, {high.x, high.y});
    }

    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    UpdateManager& clock = scene.CreateNode("clock").AddComponent<UpdateManager>();
    Grid& grid = scene.CreateNode("grid").AddComponent<Grid>();
    engine::Node& pivot = scene.CreateNode("pivot");
    engine::Node& rabbit = scene.CreateNode("rabbit");
    engine::Node* cameraNode = nullptr;
    engine::Camera* view = nullptr;
    CameraController* follow = nullptr;
};

TEST_F(CameraFitTest, AFittingBoardFillsTheFreeRectCentredAndIsHeldStill) {
    grid.m_matrixSize = {10, 6};  // with the ring 12 x 8: 100 pixels a cell, set by the height
    CameraFit& fit = PlaceCamera();
    EXPECT_TRUE(fit.Fits());
    EXPECT_FLOAT_EQ(view->PixelsPerUnit(), 100.0F);
    rabbit.SetPosition({9.5F, 0.5F, 0.0F});
    const engine::Rect ring = RingOnScreen(fit);
    EXPECT_NEAR(ring.XMin(), 225.0F, 1e-3F);
    EXPECT_NEAR(ring.XMax(), 1425.0F, 1e-3F);
    EXPECT_NEAR(ring.YMin(), 20.0F, 1e-3F);
    EXPECT_NEAR(ring.YMax(), 820.0F, 1e-3F);

    // However far the rabbit goes and whatever the weight, the view stays.
    const engine::Vector3 still = cameraNode->Position();
    follow->m_weight = 1.0F;
    rabbit.SetPosition({0.5F, 5.5F, 0.0F});
    for (int frame = 0; frame < 30; ++frame) {
        engine.Tick(0.05F);
    }
    EXPECT_EQ(cameraNode->Position(), still);
}

TEST_F(CameraFitTest, ABoardTooLargeAtTheSmallestCellsIsFollowedWithinItsRing) {
    grid.m_matrixSize = {60, 10};  // 62 cells across would need 23-pixel cells
    CameraFit& fit = PlaceCamera();
    EXPECT_FALSE(fit.Fits());
    EXPECT_FLOAT_EQ(view->PixelsPerUnit(), fit.m_minCellPixels);
    EXPECT_FLOAT_EQ(follow->m_weight, fit.m_followWeight);

    // By the left wall the ring's left edge rests on the free rect's; vertically it is centred.
    rabbit.SetPosition({0.5F, 0.5F, 0.0F});
    engine::Rect ring = RingOnScreen(fit);
    EXPECT_NEAR(ring.XMin(), 100.0F, 1e-3F);
    EXPECT_NEAR(ring.Center().y, 420.0F, 1e-3F);
    // By the right wall, the right edges meet.
    rabbit.SetPosition({59.5F, 9.5F, 0.0F});
    ring = RingOnScreen(fit);
    EXPECT_NEAR(ring.XMax(), 1550.0F, 1e-3F);
    EXPECT_NEAR(ring.Center().y, 420.0F, 1e-3F);
    // In the middle the view follows the rabbit.
    rabbit.SetPosition({25.5F, 5.5F, 0.0F});
    const float before = RingOnScreen(fit).XMin();
    rabbit.SetPosition({35.5F, 5.5F, 0.0F});
    EXPECT_LT(RingOnScreen(fit).XMin(), before - 50.0F);
}

TEST_F(CameraFitTest, RefitsOnEveryResizeAndScreenChangeWhileEnabledOnly) {
    grid.m_matrixSize = {10, 6};
    CameraFit& fit = PlaceCamera();
    grid.SetMatrixSize({22, 6});  // 24 cells across the 1450 pixels
    EXPECT_FLOAT_EQ(view->PixelsPerUnit(), 1450.0F / 24.0F);

    // Half the screen: margins and cells scale with its short side.
    engine.GetApplication().SetScreenSize(800, 450);
    engine.Tick(0.05F);
    EXPECT_FLOAT_EQ(view->PixelsPerUnit(), 725.0F / 24.0F);
    EXPECT_EQ(fit.FreeArea(), engine::Rect(50.0F, 10.0F, 725.0F, 400.0F));
    // Turned, the portrait margins at the same scale: 24 cells across 430 pixels.
    engine.GetApplication().SetScreenSize(450, 800);
    engine.Tick(0.05F);
    EXPECT_EQ(fit.FreeArea(), engine::Rect(10.0F, 150.0F, 430.0F, 575.0F));
    EXPECT_FLOAT_EQ(view->PixelsPerUnit(), 430.0F / 24.0F);
    engine.GetApplication().SetScreenSize(800, 450);
    engine.Tick(0.05F);
    // A squarish screen takes the portrait margins only below the threshold set.
    engine.GetApplication().SetScreenSize(500, 450);
    engine.Tick(0.05F);
    EXPECT_EQ(fit.FreeArea(), engine::Rect(50.0F, 10.0F, 425.0F, 400.0F));
    fit.m_portraitBelowAspect = 1.25F;
    fit.Fit();
    EXPECT_EQ(fit.FreeArea(), engine::Rect(10.0F, 150.0F, 480.0F, 225.0F));
    fit.m_portraitBelowAspect = 1.0F;
    engine.GetApplication().SetScreenSize(800, 450);
    engine.Tick(0.05F);

    fit.SetEnabled(false);
    grid.SetMatrixSize({10, 6});
    EXPECT_FLOAT_EQ(view->PixelsPerUnit(), 725.0F / 24.0F);
    fit.SetEnabled(true);
    EXPECT_FLOAT_EQ(view->PixelsPerUnit(), 50.0F);

    // Gone, it is off the grid's list.
    scene.Destroy(*cameraNode);
    grid.SetMatrixSize({12, 8});
}

TEST_F(CameraFitTest, AScreenNarrowerThanItsMarginsStillGivesAFiniteView) {
    engine.GetApplication().SetScreenSize(100, 900);
    CameraFit& fit = PlaceCamera();
    fit.m_portraitMargins = {600.0F, 600.0F, 0.0F, 0.0F};
    fit.Fit();
    EXPECT_FALSE(fit.Fits());
    EXPECT_TRUE(std::isfinite(view->orthographicSize));
    EXPECT_GT(view->orthographicSize, 0.0F);
    rabbit.SetPosition({3.5F, 3.5F, 0.0F});
    follow->Set();
    EXPECT_TRUE(std::isfinite(cameraNode->Position().x));
}

}  // namespace
