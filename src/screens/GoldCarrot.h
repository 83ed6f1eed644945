#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class RectTransform;
}  // namespace engine

// The play screen's "one gold carrot for more time" button: a press spends one saved gold carrot
// at once and flies its icon from the button to the gold-carrot counter; the seconds reach the
// clock only when the icon arrives, so a flight cut off by leaving the screen spends the carrot
// without gain.
class GoldCarrot final : public engine::Component {
  public:
    GoldCarrot() = default;
    GoldCarrot(const GoldCarrot&) = delete;
    GoldCarrot& operator=(const GoldCarrot&) = delete;

    // Scene settings
    // Where the flight starts (its pivot, in screen pixels).
    engine::Ref<engine::RectTransform> m_goldCarrotStart;
    std::int32_t m_secondsToAddPerGoldCarrot = 5;

    // The button's press; ignored while no gold carrot is held. Throws std::runtime_error, with
    // the carrot already spent, when the scene has no CollectableToUI.
    void Apply();

  private:
    static void AddSeconds(std::int32_t seconds);
};
