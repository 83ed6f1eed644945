/*
 * Converts between world units and screen pixels for an orthographic view centred on the node, and
 * picks the scene's main camera. Both conversions share PixelsPerUnit and the current screen size,
 * so they stay inverses of each other while the scale is not zero.
 */
#include "engine/Camera.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

Vector2 Camera::ScreenSize() const {
    const Application& application = GetEngine().GetApplication();
    return {static_cast<float>(application.ScreenWidth()),
            static_cast<float>(application.ScreenHeight())};
}

float Camera::PixelsPerUnit() const {
    // The screen height spans twice orthographicSize: 900 pixels at size 5 give 90 pixels per
    // unit.
    return orthographicSize != 0.0F ? ScreenSize().y / (2.0F * orthographicSize) : 0.0F;
}

float Camera::Aspect() const {
    const Vector2 screen = ScreenSize();
    return screen.y > 0.0F ? screen.x / screen.y : 1.0F;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 eye = GetNode().Position();
    const Vector2 screen = ScreenSize();
    const float ppu = PixelsPerUnit();
    // Half the screen is added because the eye maps to the screen's centre, while pixel
    // coordinates start at a corner.
    return {(world.x - eye.x) * ppu + screen.x * 0.5F, (world.y - eye.y) * ppu + screen.y * 0.5F,
            world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Vector3 eye = GetNode().Position();
    const Vector2 size = ScreenSize();
    const float ppu = PixelsPerUnit();
    // With no scale there is nothing to divide by, so every pixel maps to the camera's own x and
    // y.
    if (ppu == 0.0F) {
        return {eye.x, eye.y, eye.z + screen.z};
    }
    return {(screen.x - size.x * 0.5F) / ppu + eye.x, (screen.y - size.y * 0.5F) / ppu + eye.y,
            eye.z + screen.z};
}

Rect Camera::ViewRect() const {
    const Vector3 eye = GetNode().Position();
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * Aspect();
    return {eye.x - halfWidth, eye.y - halfHeight, 2.0F * halfWidth, 2.0F * halfHeight};
}

Camera* Camera::Main(Scene& scene) {
    Camera* first = nullptr;
    for (Camera* camera : scene.FindObjectsOfType<Camera>()) {
        if (!camera->Enabled()) {
            continue;
        }
        if (camera->GetNode().CompareTag(kMainCameraTag)) {
            return camera;
        }
        // Remembers only the first untagged camera, and keeps looking since a tagged one later in
        // the list still wins.
        if (first == nullptr) {
            first = camera;
        }
    }
    return first;
}

}  // namespace engine
