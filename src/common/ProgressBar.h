#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace engine {
class RectTransform;
}  // namespace engine

// Shows a fraction between 0 and 1 by shrinking its own node along one axis: a UI rect's size
// or a scene node's local scale. The full size is whatever the node has when the bar is first
// initialised (when it first becomes active, or at the first SetStatus before that).
class ProgressBar final : public engine::Component {
  public:
    enum class Mode : std::int32_t {
        // The node's RectTransform is resized.
        UI = 0,
        // The node's local scale is changed.
        World = 1,
    };
    enum class FillMode : std::int32_t {
        // The width (x) follows the fraction.
        Horizontal = 0,
        // The height (y) follows it.
        Vertical = 1,
    };

    ProgressBar() = default;

    // Scene settings
    Mode m_mode = Mode::UI;
    FillMode fillMode = FillMode::Horizontal;

    // The fraction last applied, after clamping.
    float status = 1.0F;

    // Clamps progress to [0.001, 1] (the bar never collapses to nothing), stores it in status and
    // applies it to the filled axis; the other axis keeps its current value.
    void SetStatus(float progress);
    // Captures the full size from the node now, even when it was captured before.
    void InitForced();

  protected:
    void OnEnable() override;

  private:
    static constexpr float kMinStatus = 0.001F;

    void Init();

    engine::Ref<engine::RectTransform> m_rt;
    engine::Vector2 m_initSize{1.0F, 1.0F};
    bool m_init = false;
};
