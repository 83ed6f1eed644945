#include "screens/EndScreen.h"

#include <cstddef>

#include "engine/Image.h"
#include "engine/Node.h"
#include "services/AdNetworksManager.h"

void EndScreen::Show(EndGameReason reason) {
    const auto shown = static_cast<std::size_t>(reason);
    for (std::size_t i = 0; i < m_banners.size(); ++i) {
        if (engine::Node* banner = m_banners[i].Get()) {
            banner->SetActive(i == shown);
        }
    }
    if (reason == EndGameReason::Wolf) {
        ShowCatcher();
    }
    if (reason != EndGameReason::Time || m_rewardedButtons.empty()) {
        return;
    }
    if (engine::Node* button = m_rewardedButtons.front().Get()) {
        AdNetworksManager* ads = AdNetworksManager::instance();
        button->SetActive(ads != nullptr && ads->HasRewardedVideo());
    }
}

void EndScreen::ShowCatcher() const {
    engine::Image* picture = m_catcherPicture.Get();
    if (picture == nullptr || !m_catcherPortrait) {
        return;
    }
    if (std::shared_ptr<const engine::Sprite> portrait = m_catcherPortrait()) {
        picture->sprite = std::move(portrait);
    }
}
