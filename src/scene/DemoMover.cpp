/*
 * Each frame turns the input axes into a clamped step, a facing and a trail state; the limits are
 * measured from the parent's origin.
 */
#include "scene/DemoMover.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Mathf.h"
#include "engine/TrailRenderer.h"

void DemoMover::Update() {
    engine::Engine& engine = GetEngine();
    const engine::Input& input = engine.GetInput();
    const engine::Vector2 axes{input.GetAxis(engine::Input::kHorizontal),
                               input.GetAxis(engine::Input::kVertical)};
    engine::Node& node = GetNode();
    engine::Vector3 position = node.LocalPosition();
    const float step = speed * engine.GetTime().DeltaTime();
    position.x = engine::Mathf::Clamp(position.x + axes.x * step, -halfWidth, halfWidth);
    position.y = engine::Mathf::Clamp(position.y + axes.y * step, -halfHeight, halfHeight);
    node.SetLocalPosition(position);
    if (std::fabs(axes.x) > 0.1F) {
        engine::Vector3 scale = node.LocalScale();
        // Taking the magnitude first keeps the facing steady from frame to frame: at 0.5 a scale
        // of 1 becomes -1 and then stays -1.
        scale.x = -std::fabs(scale.x) * engine::Mathf::Sign(axes.x);
        node.SetLocalScale(scale);
    }
    if (auto* trail = GetComponent<engine::TrailRenderer>()) {
        trail->emitting = axes.Length() > 0.1F;
    }
}
