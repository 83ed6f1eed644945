/*
 * Checks the orthographic camera's conversions between world units and screen pixels, and which
 * camera a scene treats as its main one. The fixture owns an engine and creates each camera on its
 * own node, tagged or untagged. Expected values are worked out by hand from the screen height and
 * the camera's half-height.
 */
#include "engine/Camera.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace engine {
namespace {

class CameraTest : public testing::Test {
  protected:
    Engine engine;
    // Declared after the engine because members are initialised in order and this reference points
    // into it.
    Scene& scene = engine.GetScene();

    Camera& MakeCamera(const std::string& name, const char* tag = Node::kUntagged) {
        Node& node = scene.CreateNode(name);
        node.SetTag(tag);
        return node.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, KnownPointsOnAReferenceScreen) {
    Camera& camera = MakeCamera("camera");
    ASSERT_EQ(engine.GetApplication().ScreenWidth(), 1600);
    ASSERT_EQ(engine.GetApplication().ScreenHeight(), 900);
    EXPECT_EQ(camera.WorldToScreenPoint({0.0F, 0.0F, 0.0F}), Vector3(800.0F, 450.0F, 0.0F));
    // At 900 / (2 * 5) = 90 pixels per unit, 80/9 units is 800 pixels right of the centre, giving
    // x = 1600.
    const Vector3 corner = camera.WorldToScreenPoint({5.0F * 16.0F / 9.0F, 5.0F, 0.0F});
    EXPECT_NEAR(corner.x, 1600.0F, 1e-3F);
    EXPECT_NEAR(corner.y, 900.0F, 1e-3F);
    EXPECT_EQ(camera.ScreenToWorldPoint(Vector2(0.0F, 0.0F)),
              Vector3(-5.0F * 16.0F / 9.0F, -5.0F, 0.0F));
    EXPECT_EQ(camera.ViewRect(), Rect(-80.0F / 9.0F, -5.0F, 160.0F / 9.0F, 10.0F));
}

TEST_F(CameraTest, WorldAndScreenRoundTripForAMovedCamera) {
    engine.GetApplication().SetScreenSize(1280, 720);
    Camera& camera = MakeCamera("camera");
    camera.orthographicSize = 4.0F;
    camera.GetNode().SetPosition({3.0F, -2.0F, -10.0F});
    EXPECT_EQ(camera.PixelsPerUnit(), 90.0F);

    const Vector3 world{1.5F, 2.25F, 0.0F};
    const Vector3 screen = camera.WorldToScreenPoint(world);
    // The point is (-1.5, 4.25) units from the camera, and z is its depth, 0 - (-10) = 10. The way
    // back needs that depth to land on z = 0 again.
    EXPECT_EQ(screen, Vector3(640.0F - 1.5F * 90.0F, 360.0F + 4.25F * 90.0F, 10.0F));
    EXPECT_EQ(camera.ScreenToWorldPoint(screen), world);
    EXPECT_EQ(camera.ViewRect().Center(), Vector2(3.0F, -2.0F));
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    EXPECT_EQ(Camera::Main(scene), nullptr);
    Camera& first = MakeCamera("ui");
    Camera& main = MakeCamera("main", Camera::kMainCameraTag);
    EXPECT_EQ(Camera::Main(scene), &main);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), &first);
    main.SetEnabled(true);
    // An enabled camera on an inactive node does not count either, so the untagged one steps in.
    main.GetNode().SetActive(false);
    EXPECT_EQ(Camera::Main(scene), &first);
}

}  // namespace
}  // namespace engine
