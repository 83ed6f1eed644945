#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "services/AdNetwork.h"

// The scene's one way to adverts: initialises its networks before its first frame, answers
// whether an advert is ready, shows rewarded videos and interstitials through them, and tells
// the player by popup when a video is not available or was skipped. Only the first network of
// each list is asked to show; all of them are asked whether they are ready.
class AdNetworksManager final : public engine::Component {
  public:
    using Callback = AdNetwork::Callback;

    // Scene settings
    // Networks for interstitials.
    std::vector<engine::Ref<AdNetwork>> adNetworks;
    // Networks for rewarded videos; may share entries with adNetworks.
    std::vector<engine::Ref<AdNetwork>> rewardedAdNetworks;
    // Translation keys of the messages that a video was skipped, that none is available, and
    // that one failed (no message for a failed video when empty).
    std::string rewardedVideoSkippedMessageKey;
    std::string rewardedVideoNotAvailableMessageKey;
    std::string rewardedVideoFailedMessageKey;
    // Raised when HasRewardedVideo may answer anew: a rewarded network has loaded a video, or
    // a video this manager started has ended (and is spent). For screens that offer a video
    // while they are open.
    engine::Event<> OnRewardedVideoChanged;

    // The scene's manager, found on first use and remembered; null, with the error "Missing
    // AdNetworksManager" logged, when there is none.
    static AdNetworksManager* instance();

    // Whether some network of rewardedAdNetworks has a video ready (active or not); asking may
    // start loads.
    bool HasRewardedVideo();
    // Starts a video on the first rewarded network when it is ready and active, and returns
    // true; then exactly one of the callbacks runs later, after which isShowingAd is false.
    // Otherwise runs onFailCallback at once, shows the not-available popup and returns false.
    // Empty callbacks are allowed.
    bool ShowRewardedVideo(Callback onSuccessCallback, Callback onSkipCallback,
                           Callback onFailCallback);
    // Whether some network of adNetworks has an interstitial ready; asking may start loads.
    bool HasInterstitial();
    // Starts an interstitial on the first network when it is ready and active; false, with no
    // popup, otherwise.
    bool ShowInterstitial(Callback onClose);
    // A rewarded video started by this manager has not yet finished.
    bool isShowingAd() const { return m_showingRewardedVideo; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    // Saved positions of the rotation over several networks; rotation is not settled, so
    // nothing reads or writes them yet.
    static constexpr std::string_view LAST_REWARDED_KEY = "lastadnetworkREWARDED";
    static constexpr std::string_view LAST_INTERSTITIAL_KEY = "lastadnetworkINTERSTITIAL";

    static AdNetwork* At(const std::vector<engine::Ref<AdNetwork>>& networks, int index);
    // One outcome of a video: the caller's callback, then the manager's own steps.
    Callback Outcome(Callback callerCallback, void (AdNetworksManager::*step)());
    void EndRewardedVideo();
    void VideoLoaded();
    void ShowSkipped();
    void ShowFailed();
    void ShowMessage(const std::string& key) const;

    int m_currentAdNetworkRewarded = 0;
    int m_currentAdNetworkInterstitial = 0;
    bool m_showingRewardedVideo = false;
};
