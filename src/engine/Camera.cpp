/*
 * Converts between world units and screen pixels for a flat view, and picks the camera that a
 * scene is seen through. Both directions share the scale from PixelsPerUnit, which depends on the
 * screen's height alone, so a wider screen shows more world at the same size. The conversions read
 * the node's position and the screen size afresh, while Main keeps static lists between calls.
 */
#include "engine/Camera.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneList.h"

namespace engine {

Vector2 Camera::ScreenSize() const {
    const Application& application = GetEngine().GetApplication();
    return {static_cast<float>(application.ScreenWidth()),
            static_cast<float>(application.ScreenHeight())};
}

float Camera::PixelsPerUnit() const {
    // A 900 pixel tall screen with orthographicSize 5 gives 900 / 10 = 90 pixels per unit.
    return orthographicSize != 0.0F ? ScreenSize().y / (2.0F * orthographicSize) : 0.0F;
}

float Camera::Aspect() const {
    const Vector2 screen = ScreenSize();
    return screen.y > 0.0F ? screen.x / screen.y : 1.0F;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ScreenMapping().Apply(world);
}

Camera::Mapping Camera::ScreenMapping() const {
    return {GetNode().Position(), ScreenSize(), PixelsPerUnit()};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Vector3 eye = GetNode().Position();
    const Vector2 size = ScreenSize();
    const float ppu = PixelsPerUnit();
    // Without a scale there is nothing to divide by, so every pixel maps to the eye's x and y.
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
    // Asked every frame; the scene is walked and the tags read again only when it changed.
    static SceneList<Camera> cameras;
    static std::vector<bool> tagged;
    if (cameras.Refresh(scene)) {
        tagged.clear();
        for (const Camera* camera : cameras.Items()) {
            tagged.push_back(camera->GetNode().CompareTag(kMainCameraTag));
        }
    }
    Camera* first = nullptr;
    for (std::size_t i = 0; i < cameras.Items().size(); ++i) {
        Camera* camera = cameras.Items()[i];
        // Checked on every call, because the kept list also holds disabled and inactive cameras.
        if (!camera->Enabled() || !camera->GetNode().ActiveInHierarchy()) {
            continue;
        }
        if (tagged[i]) {
            return camera;
        }
        // Only a fallback: the loop goes on, since a tagged camera may still follow.
        if (first == nullptr) {
            first = camera;
        }
    }
    return first;
}

}  // namespace engine
