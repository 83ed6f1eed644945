/*
 * SetWin fills in the won banner ahead of time, and Show then switches to the banner of the given
 * reason and prepares what that reason needs. Each scene reference is optional, and a missing one
 * skips only its own part.
 */
#include "screens/EndScreen.h"

#include <cstddef>

#include "engine/Image.h"
#include "engine/Node.h"
#include "screens/StarRow.h"
#include "services/AdNetworksManager.h"
#include "services/TranslatedTextDynamic.h"

void EndScreen::SetWin(const LevelRecord& win, const LevelRecord& best, bool newBest) {
    if (StarRow* stars = m_winStars.Get()) {
        stars->Show(win.stars);
    }
    if (Localization::TranslatedTextDynamic* time = m_timeLeft.Get()) {
        time->valuesToReplaceWith = {win.WholeSeconds(), win.Tenths()};
    }
    if (Localization::TranslatedTextDynamic* time = m_bestTime.Get()) {
        time->valuesToReplaceWith = {best.WholeSeconds(), best.Tenths()};
        // The best time and the "new best" line take opposite states, so a win shows one or the
        // other.
        time->GetNode().SetActive(!newBest);
    }
    if (engine::Node* line = m_newBest.Get()) {
        line->SetActive(newBest);
    }
}

void EndScreen::Show(EndGameReason reason) {
    const auto shown = static_cast<std::size_t>(reason);
    for (std::size_t i = 0; i < m_banners.size(); ++i) {
        if (engine::Node* banner = m_banners[i].Get()) {
            // Every banner is set, not just the chosen one, so the banner of an earlier ending is
            // switched off.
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
        // Readiness is read once, at this call; without an advert manager the button is hidden.
        button->SetActive(ads != nullptr && ads->HasRewardedVideo());
    }
}

void EndScreen::ShowCatcher() const {
    engine::Image* picture = m_catcherPicture.Get();
    if (picture == nullptr || !m_catcherPortrait) {
        return;
    }
    // A null answer keeps the picture already on the banner.
    if (std::shared_ptr<const engine::Sprite> portrait = m_catcherPortrait()) {
        picture->sprite = std::move(portrait);
    }
}
