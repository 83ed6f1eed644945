/*
 * While the screen is enabled it follows the advert manager's event, and each Refresh swaps the
 * two nodes to match the answer. As long as no video is ready, Refresh also leaves one timed
 * routine behind that calls it again, so the asking goes on until a video arrives or the screen
 * closes. The adding methods are separate from this: they change the session's count and differ in
 * whether they show a popup and raise OnAddCarrots.
 */
#include "screens/BuyCarrots.h"

#include <string>

#include "engine/Node.h"
#include "services/AdNetworksManager.h"
#include "services/PopupFactory.h"
#include "session/GameplaySession.h"

void BuyCarrots::OnEnable() {
    m_ads = AdNetworksManager::instance();
    if (AdNetworksManager* ads = m_ads.Get()) {
        ads->OnRewardedVideoChanged.Add(this, &BuyCarrots::Refresh);
    }
    Refresh();
}

void BuyCarrots::OnDisable() {
    if (AdNetworksManager* ads = m_ads.Get()) {
        ads->OnRewardedVideoChanged.Remove(this, &BuyCarrots::Refresh);
    }
    // OnDisable leaves the event through the reference kept by OnEnable, so the manager left is
    // the one joined.
    m_ads.Reset();
}

void BuyCarrots::Refresh() {
    AdNetworksManager* ads = m_ads.Get();
    const bool ready = ads != nullptr && ads->HasRewardedVideo();
    if (engine::Node* button = m_rewardButton.Get()) {
        button->SetActive(ready);
    }
    if (engine::Node* waiting = m_videoNotReady.Get()) {
        waiting->SetActive(!ready);
    }
    // The pending ask is dropped first, so event-driven refreshes never pile up several waiting
    // routines.
    StopAllRoutines();
    if (!ready && ads != nullptr && IsActiveAndEnabled()) {
        StartRoutine(AskAgain());
    }
}

engine::Routine BuyCarrots::AskAgain() {
    co_await engine::WaitSeconds{m_askAgainSeconds};
    Refresh();
}

void BuyCarrots::AddCarrots(int amount) {
    JustIncreaseCarrots(amount);
    OnAddCarrots(amount);
}

void BuyCarrots::AddCarrotsWithoutPopup(int amount) {
    GameplaySession::ModifyStat(StatsType::CarrotGold, amount);
    OnAddCarrots(amount);
}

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
        PopupFactory::PopupType::MessagePositiveIcon, "+" + std::to_string(amount), std::string(),
        nullptr);
    info->icon = m_carrotsIcon;
    popups->CreatePopup(info);
}
