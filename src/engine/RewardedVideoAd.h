#pragma once

#include <string>

#include "engine/AdRequest.h"
#include "engine/Event.h"

namespace engine {

// The advert service's one rewarded video (AdsSdk::RewardedVideo): a full-screen video that
// grants a reward when watched to the end. Closed without onAdRewarded means skipped. Events
// are raised from the main loop.
class RewardedVideoAd {
  public:
    // What watching to the end earns, as the service reports it.
    struct Reward {
        std::string type;
        double amount = 0.0;
    };

    RewardedVideoAd(const RewardedVideoAd&) = delete;
    RewardedVideoAd& operator=(const RewardedVideoAd&) = delete;
    virtual ~RewardedVideoAd() = default;

    // Raised when a load has finished and the video can be shown.
    Event<> onAdLoaded;
    // Raised when a load has failed, with the service's error code (AdsSdk::ERROR_*).
    Event<int> onAdFailedToLoad;
    // Raised inside Show when the video cannot be shown (nothing loaded, another advert up).
    Event<int> onAdFailedToShow;
    // Raised inside Show when the video comes up.
    Event<> onAdOpening;
    // Raised when the video has been watched to the end, before it is closed.
    Event<const Reward&> onAdRewarded;
    // Raised when the player has closed the video, rewarded or not.
    Event<> onAdClosed;

    // Starts loading a video of the ad unit for the request; a load already under way carries
    // on instead.
    virtual void LoadAd(AdRequest request, std::string adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded video; it is then no longer loaded.
    virtual void Show() = 0;

  protected:
    RewardedVideoAd() = default;
};

}  // namespace engine
