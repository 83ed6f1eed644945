#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "session/StatsType.h"

class ProgressBar;

// Shows the share of the level's time that is left on the first ProgressBar of its node or
// below it. Listens to the session's stat event while active; the session's per-frame Seconds
// tick makes the bar follow the clock frame by frame.
class LifeBar final : public engine::Component {
  public:
    LifeBar() = default;
    LifeBar(const LifeBar&) = delete;
    LifeBar& operator=(const LifeBar&) = delete;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnStatModified(StatsType type, std::int32_t amount);

    engine::Ref<ProgressBar> m_progressBar;
};
