/*
 * Credits gold carrots to the session and announces the gain by popup, by event or by both,
 * depending on the entry point called.
 */
#include "screens/BuyCarrots.h"

#include <string>

#include "engine/Node.h"
#include "services/AdNetworksManager.h"
#include "services/PopupFactory.h"
#include "session/GameplaySession.h"

void BuyCarrots::OnEnable() {
    if (engine::Node* button = m_rewardButton.Get()) {
        // Without an ads manager the button is hidden, as when no video is ready. Readiness is
        // read only on activation, so a video that becomes ready later does not reveal the button
        // until the next one.
        AdNetworksManager* ads = AdNetworksManager::instance();
        button->SetActive(ads != nullptr && ads->HasRewardedVideo());
    }
}

void BuyCarrots::AddCarrots(int amount) {
    JustIncreaseCarrots(amount);
    OnAddCarrots(amount);
}

void BuyCarrots::AddCarrotsWithoutPopup(int amount) {
    GameplaySession::ModifyStat(StatsType::CarrotGold, amount);
    OnAddCarrots(amount);
}

// OnAddCarrots is not raised on this path.
void BuyCarrots::JustIncreaseCarrots(int amount) {
    GameplaySession::ModifyStat(StatsType::CarrotGold, amount);
    PopupCarrots(amount);
}

void BuyCarrots::PopupCarrots(int amount) {
    PopupFactory* popups = PopupFactory::instance();
    if (popups == nullptr) {
        return;
    }
    auto info = std::make_shared<PopupFactory::PopupInfo>(
        PopupFactory::PopupType::MessagePositiveNegativeIcon, "+" + std::to_string(amount),
        std::string(), nullptr);
    info->icon = m_carrotsIcon;
    popups->CreatePopup(info);
}
