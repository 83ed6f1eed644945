/*
 * Wraps each of the button's events in a callback and hands all three to the manager, which picks
 * the one to run.
 */
#include "services/ButtonRewardedAd.h"

#include "engine/Ref.h"
#include "services/AdNetworksManager.h"

void ButtonRewardedAd::Show() {
    AdNetworksManager* manager = AdNetworksManager::instance();
    if (manager == nullptr) {
        return;
    }
    const engine::Ref<ButtonRewardedAd> self(this);
    // Takes a pointer to one of the event members, so a single lambda builds all three guarded
    // callbacks.
    auto fire = [self](engine::Event<> ButtonRewardedAd::*event) {
        return [self, event] {
            if (ButtonRewardedAd* button = self.Get()) {
                (button->*event).Raise();
            }
        };
    };
    manager->ShowRewardedVideo(fire(&ButtonRewardedAd::OnSuccess), fire(&ButtonRewardedAd::OnSkip),
                               fire(&ButtonRewardedAd::OnFail));
}
