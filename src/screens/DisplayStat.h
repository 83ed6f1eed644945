#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "session/StatsType.h"

namespace engine {
class Text;
}  // namespace engine

// A counter of the head-up display: the first text of its node or below it shows the session's
// count of m_type as a plain decimal integer. Joins the session's stat event when created and
// leaves it when destroyed, so the text follows every change of that count even while hidden.
class DisplayStat final : public engine::Component {
  public:
    DisplayStat() = default;
    DisplayStat(const DisplayStat&) = delete;
    DisplayStat& operator=(const DisplayStat&) = delete;

    // Scene settings
    StatsType m_type = StatsType::Carrot;

  protected:
    // Throws std::runtime_error (logged by the engine) when the scene has no GameplaySession;
    // the counter is still joined and shows the count at the next change.
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnStatModified(StatsType type, std::int32_t amount);
    void ShowCount();

    engine::Ref<engine::Text> m_text;
};
