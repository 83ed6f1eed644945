#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}  // namespace engine

namespace Localization {
class TranslatedTextDynamic;
}  // namespace Localization

class ButtonUseCarrot;
class ButtonUseCarrotDynamic;

// The time-out panel: one fragment for a player without gold carrots, one with the buttons that
// spend them and the line that says how many are held. Decided each time the panel becomes
// active.
class LoseTime final : public engine::Component {
  public:
    static constexpr int FRAGMENT_NO_CARROTS = 0;
    static constexpr int FRAGMENT_HAS_CARROTS = 1;

    LoseTime() = default;
    LoseTime(const LoseTime&) = delete;
    LoseTime& operator=(const LoseTime&) = delete;

    // Scene settings
    std::array<engine::Ref<engine::Node>, 2> m_fragments;
    std::vector<engine::Ref<ButtonUseCarrot>> m_useButtons;
    std::vector<engine::Ref<ButtonUseCarrotDynamic>> m_useButtonsDynamic;
    // In the has-carrots fragment: its "<string0>" becomes the gold carrots held.
    engine::Ref<Localization::TranslatedTextDynamic> m_carrotsHeldText;

    void SetNoCarrots(bool state);
    // Showing the fragment also refreshes its buttons, fixed ones first, and puts the total in
    // m_carrotsHeldText, which shows it as the fragment's activation translates it.
    void SetHasCarrots(bool state);

  protected:
    void OnEnable() override;

  private:
    void SetFragment(int index, bool state);
};
