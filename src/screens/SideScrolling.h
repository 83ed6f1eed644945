#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace engine {
class RectTransform;
}  // namespace engine

// Slides its node's UI rect sideways by a fixed amount each frame (not each second) and wraps
// it between two limits, for drifting clouds. Only the anchored x changes.
class SideScrolling final : public engine::Component {
  public:
    SideScrolling() = default;
    SideScrolling(const SideScrolling&) = delete;
    SideScrolling& operator=(const SideScrolling&) = delete;

    // Scene settings
    // x: left limit, y: right limit, in anchored x (layout units). Below the left limit the
    // rect jumps to the right one; above the right limit, to the left one.
    engine::Vector2 limits;
    // Layout units per frame; negative moves left.
    float speed = 0.0F;

  protected:
    void Awake() override;
    void Update() override;

  private:
    // Found at Awake; without one the component does nothing (reported once).
    engine::Ref<engine::RectTransform> m_rectTransform;
};
