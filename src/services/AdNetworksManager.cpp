/*
 * Prepares the networks, picks one by index for each request and wraps a video's callbacks so that
 * the manager learns when it ends. A video request passes through At and the readiness checks to
 * the network's ShowVideo; the outcome comes back through the list built by Outcome, which runs
 * the caller's callback, clears m_showingRewardedVideo and may show a popup. Interstitials take a
 * shorter path, with the caller's callback handed over unwrapped.
 */
#include "services/AdNetworksManager.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/SceneInstance.h"
#include "services/LanguageManager.h"
#include "services/PopupFactory.h"

AdNetworksManager* AdNetworksManager::instance() {
    return engine::SceneInstance<AdNetworksManager>::Find(engine::WhenMissing::LogError,
                                                          "Missing AdNetworksManager");
}

void AdNetworksManager::Start() {
    engine::Log::Info("initializing AdNetworks");
    for (const engine::Ref<AdNetwork>& network : adNetworks) {
        if (network) {
            network->Init();
        }
    }
    for (const engine::Ref<AdNetwork>& network : rewardedAdNetworks) {
        // A network in both lists was initialised by the first loop; a second Init would make
        // AdNetworkAdmob discard its new interstitial and load again. It still needs the
        // subscription below.
        const bool shared =
            std::find(adNetworks.begin(), adNetworks.end(), network) != adNetworks.end();
        if (network && !shared) {
            network->Init();
        }
        if (network) {
            network->onVideoLoaded.Add(this, &AdNetworksManager::VideoLoaded);
        }
    }
}

void AdNetworksManager::OnDestroy() {
    for (const engine::Ref<AdNetwork>& network : rewardedAdNetworks) {
        if (network) {
            network->onVideoLoaded.Remove(this, &AdNetworksManager::VideoLoaded);
        }
    }
}

void AdNetworksManager::VideoLoaded() {
    OnRewardedVideoChanged.Raise();
}

// Stops at the first ready network: if the second of three is ready, the third is not asked and
// starts no load.
bool AdNetworksManager::HasRewardedVideo() {
    return std::any_of(
        rewardedAdNetworks.begin(), rewardedAdNetworks.end(),
        [](const engine::Ref<AdNetwork>& network) { return network && network->VideoReady(); });
}

bool AdNetworksManager::ShowRewardedVideo(Callback onSuccessCallback, Callback onSkipCallback,
                                          Callback onFailCallback) {
    engine::Log::Info("Showing rewarded!");
    AdNetwork* network = At(rewardedAdNetworks, m_currentAdNetworkRewarded);
    if (network != nullptr && network->VideoReady() && network->isActive) {
        Callback success = Outcome(std::move(onSuccessCallback), nullptr);
        Callback skip = Outcome(std::move(onSkipCallback), &AdNetworksManager::ShowSkipped);
        Callback fail = Outcome(std::move(onFailCallback), &AdNetworksManager::ShowFailed);
        // Set before ShowVideo because a network may report an outcome inside that call, and
        // setting it afterwards would then leave it true with no video running.
        m_showingRewardedVideo = true;
        engine::Log::Info("Playing video from: " + network->ToString());
        network->ShowVideo(std::move(success), std::move(skip), std::move(fail));
        return true;
    }
    // The callbacks are moved only in the branch above, so onFailCallback is still intact here.
    if (onFailCallback) {
        onFailCallback();
    }
    ShowMessage(rewardedVideoNotAvailableMessageKey);
    return false;
}

bool AdNetworksManager::HasInterstitial() {
    return std::any_of(adNetworks.begin(), adNetworks.end(),
                       [](const engine::Ref<AdNetwork>& network) {
                           return network && network->InterstitialReady();
                       });
}

// When this returns false, onClose has not been run, so the caller must carry on by itself.
// isShowingAd does not change for interstitials.
bool AdNetworksManager::ShowInterstitial(Callback onClose) {
    engine::Log::Info("Show interstitial");
    AdNetwork* network = At(adNetworks, m_currentAdNetworkInterstitial);
    if (network != nullptr && network->InterstitialReady() && network->isActive) {
        network->ShowInterstitial(std::move(onClose));
        return true;
    }
    return false;
}

// Null for an unset entry too, and for index 0 of an empty list, so callers need just one null
// check.
AdNetwork* AdNetworksManager::At(const std::vector<engine::Ref<AdNetwork>>& networks, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= networks.size()) {
        return nullptr;
    }
    return networks[static_cast<std::size_t>(index)].Get();
}

// The order matters: for a skipped video the caller's callback runs first, while isShowingAd is
// still true, then EndRewardedVideo, then ShowSkipped. A null step, as for success, adds no popup.
AdNetworksManager::Callback AdNetworksManager::Outcome(Callback callerCallback,
                                                       void (AdNetworksManager::*step)()) {
    // A list rather than one function, so that a caller's callback that throws still lets the
    // manager end the video.
    auto steps = std::make_shared<engine::Event<>>();
    if (callerCallback) {
        steps->Add(std::move(callerCallback));
    }
    // The manager may be gone by the time a network reports.
    const engine::Ref<AdNetworksManager> self(this);
    steps->Add([self] {
        if (AdNetworksManager* manager = self.Get()) {
            manager->EndRewardedVideo();
        }
    });
    if (step != nullptr) {
        steps->Add([self, step] {
            if (AdNetworksManager* manager = self.Get()) {
                (manager->*step)();
            }
        });
    }
    // Copies of this function share one list and keep it alive after Outcome returns.
    return [steps] { steps->Raise(); };
}

void AdNetworksManager::EndRewardedVideo() {
    // Cleared before raising, so listeners already see isShowingAd as false.
    m_showingRewardedVideo = false;
    OnRewardedVideoChanged.Raise();
}

void AdNetworksManager::ShowSkipped() {
    ShowMessage(rewardedVideoSkippedMessageKey);
}

void AdNetworksManager::ShowFailed() {
    if (!rewardedVideoFailedMessageKey.empty()) {
        ShowMessage(rewardedVideoFailedMessageKey);
    }
}

// Without a factory the key is not even looked up. With one, a key the language lacks throws from
// Get.
void AdNetworksManager::ShowMessage(const std::string& key) const {
    if (PopupFactory* factory = PopupFactory::instance()) {
        factory->CreatePopup(Localization::LanguageManager::Get(key));
    }
}
