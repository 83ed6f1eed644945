#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

namespace engine {
class Node;
}  // namespace engine

// The gold-carrot screen: offers a rewarded video when one is ready, and the operations that the
// scene binds to rewards for adding gold carrots, with or without a popup saying how many.
class BuyCarrots final : public engine::Component {
  public:
    BuyCarrots() = default;
    BuyCarrots(const BuyCarrots&) = delete;
    BuyCarrots& operator=(const BuyCarrots&) = delete;

    // Scene settings
    // Raised with the number added, by AddCarrots (after its popup) and AddCarrotsWithoutPopup.
    engine::Event<int> OnAddCarrots;
    // Shown on activation exactly when a rewarded video is ready.
    engine::Ref<engine::Node> m_rewardButton;
    // The picture of the popup that announces added carrots.
    std::shared_ptr<const engine::Sprite> m_carrotsIcon;

    void AddCarrots(int amount);
    void AddCarrotsWithoutPopup(int amount);
    void JustIncreaseCarrots(int amount);
    // Announces amount by popup ("+" and the number, with the carrot icon); changes nothing.
    void PopupCarrots(int amount);

  protected:
    void OnEnable() override;
};
