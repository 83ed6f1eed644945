#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Image;
}  // namespace engine

// A burst of sparkles each time its node becomes active (the won banner): every spark flies out
// from the middle along its own direction, spread evenly round the circle, swells and fades
// within m_duration seconds of engine time, then hides. Presses pass through them.
class Celebration final : public engine::Component {
  public:
    Celebration() = default;
    Celebration(const Celebration&) = delete;
    Celebration& operator=(const Celebration&) = delete;

    // Scene settings
    // The sparks, inactive: rects anchored at the burst's middle, which they leave from.
    std::vector<engine::Ref<engine::Image>> m_sparks;
    // Layout units the sparks travel sideways, and the share of that upwards and downwards
    // (a flat burst keeps clear of the lines above and below).
    float m_radius = 300.0F;
    float m_flatness = 0.55F;
    float m_duration = 0.45F;

    bool Bursting() const { return IsRoutineRunning(kBurst); }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    static constexpr const char* kBurst = "Burst";

    engine::Routine Burst();
    // Every spark at fraction t (0..1) of the burst.
    void Place(float t);
    void Hide();
};
