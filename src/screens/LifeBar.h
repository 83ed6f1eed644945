#pragma once

#include <cstdint>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "session/StatsType.h"

namespace engine {
class Graphic;
class Text;
}  // namespace engine

class ProgressBar;

// Shows the share of the level's time that is left on the first ProgressBar of its node or
// below it, and the whole seconds left as a number. Listens to the session's stat event while
// active; the session's per-frame Seconds tick makes both follow the clock frame by frame.
//
// In the last m_warningSeconds the bar and the number turn m_warningColor, and each second the
// number shows makes it swell by m_pulseScale and settle within PULSE_DURATION seconds of engine
// time, so that a player looking at the board still notices the clock running out.
class LifeBar final : public engine::Component {
  public:
    static constexpr float PULSE_DURATION = 0.3F;

    LifeBar() = default;
    LifeBar(const LifeBar&) = delete;
    LifeBar& operator=(const LifeBar&) = delete;

    // Scene settings
    // The seconds left, rounded up (never below 0); may be empty.
    engine::Ref<engine::Text> m_secondsText;
    // The bar's picture, tinted by the warning; may be empty.
    engine::Ref<engine::Graphic> m_fill;
    float m_warningSeconds = 5.0F;
    engine::Color m_normalColor = engine::Color::FromHex(0xFFB300);
    engine::Color m_numberColor = engine::Color::FromHex(0xFFF8E1);
    engine::Color m_warningColor = engine::Color::FromHex(0xFF5252);
    float m_pulseScale = 0.35F;

    // The whole seconds shown for a clock at secondsLeft.
    static std::int32_t ShownSeconds(float secondsLeft);
    // Whether the clock is in its last m_warningSeconds, as last shown.
    bool Warning() const { return m_warning; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnStatModified(StatsType type, std::int32_t amount);
    void ShowSeconds(float secondsLeft);
    engine::Routine Pulse();

    engine::Ref<ProgressBar> m_progressBar;
    bool m_warning = false;
    std::int32_t m_shown = -1;
};
