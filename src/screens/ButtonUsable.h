#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "session/StatsType.h"

namespace engine {
class Button;
}  // namespace engine

// Makes the first button of its node or below it pressable only while the session's count of
// m_type is above zero: checked before the first frame and at every change of that count.
// Joined to the session's stat event from creation to destruction, once.
class ButtonUsable final : public engine::Component {
  public:
    ButtonUsable() = default;
    ButtonUsable(const ButtonUsable&) = delete;
    ButtonUsable& operator=(const ButtonUsable&) = delete;

    // Scene settings
    StatsType m_type = StatsType::Meat;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnStatModified(StatsType type, std::int32_t amount);
    void Refresh();

    engine::Ref<engine::Button> m_button;
};
