#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"

namespace engine {
class Node;
}  // namespace engine

class AdNetworksManager;

// The gold-carrot screen: offers a rewarded video whenever one is ready while it is open (and
// says so while none is), and the operations that the scene binds to rewards for adding gold
// carrots, with or without a popup saying how many.
class BuyCarrots final : public engine::Component {
  public:
    BuyCarrots() = default;
    BuyCarrots(const BuyCarrots&) = delete;
    BuyCarrots& operator=(const BuyCarrots&) = delete;

    // Scene settings
    // Raised with the number added, by AddCarrots (after its popup) and AddCarrotsWithoutPopup.
    engine::Event<int> OnAddCarrots;
    // Shown exactly while a rewarded video is ready, from activation on.
    engine::Ref<engine::Node> m_rewardButton;
    // Shown exactly while no rewarded video is ready; may be unset.
    engine::Ref<engine::Node> m_videoNotReady;
    // Engine seconds between asks for a video while none is ready: each ask starts a load when
    // none is under way, so a failed load is tried again.
    float m_askAgainSeconds = 2.0F;
    // The picture of the popup that announces added carrots.
    std::shared_ptr<const engine::Sprite> m_carrotsIcon;

    void AddCarrots(int amount);
    void AddCarrotsWithoutPopup(int amount);
    void JustIncreaseCarrots(int amount);
    // Announces amount by popup ("+" and the number, with the carrot icon); changes nothing.
    void PopupCarrots(int amount);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Shows the button or the waiting line for what the advert layer answers now.
    void Refresh();
    engine::Routine AskAgain();

    // The manager listened to while the screen is open.
    engine::Ref<AdNetworksManager> m_ads;
};
