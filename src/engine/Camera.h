#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class Scene;

// An orthographic view of the board. The node's world x, y is the centre of the view (its z
// is the camera's depth; its rotation is ignored); the view is 2 × orthographicSize world
// units tall and as wide as the screen's aspect ratio makes it. The screen is the
// application's drawable size (Application::ScreenWidth/Height), in pixels with the origin at
// the bottom-left and y up.
class Camera final : public Component {
  public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    Camera() = default;

    // Scene settings
    // Half the view's height in world units.
    float orthographicSize = 5.0F;
    // What the front end clears the screen to before drawing the board.
    Color backgroundColor = Color::Black();

    // World to screen as it stands now, for mapping many points at once: Apply gives exactly
    // what WorldToScreenPoint gives until the camera, its node or the screen changes.
    struct Mapping {
        Vector3 eye;
        Vector2 screen;
        float pixelsPerUnit = 0.0F;

        Vector3 Apply(const Vector3& world) const {
            return {(world.x - eye.x) * pixelsPerUnit + screen.x * 0.5F,
                    (world.y - eye.y) * pixelsPerUnit + screen.y * 0.5F, world.z - eye.z};
        }
    };

    // Screen pixels per world unit.
    float PixelsPerUnit() const;
    // Width / height of the screen (1 when its height is 0).
    float Aspect() const;
    // (pixel x, pixel y, depth): depth is the point's z minus the camera's.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Mapping ScreenMapping() const;
    // A screen point (z: depth in front of the camera, 0 for a Vector2) in world units.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // The world rectangle the view covers.
    Rect ViewRect() const;

    // The first camera enabled on an active node and tagged kMainCameraTag, else the first
    // enabled camera on an active node, in hierarchy order; null when there is none.
    static Camera* Main(Scene& scene);

  private:
    Vector2 ScreenSize() const;
};

}  // namespace engine
