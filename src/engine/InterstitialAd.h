#pragma once

#include <string>

#include "engine/AdRequest.h"
#include "engine/Event.h"

namespace engine {

// A full-screen advert for one ad unit, made by AdsSdk::CreateInterstitial. Its events are
// raised from the main loop, never from inside the call that caused them unless noted.
class InterstitialAd {
  public:
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;
    virtual ~InterstitialAd() = default;

    // Raised when a load has finished and the advert can be shown.
    Event<> onAdLoaded;
    // Raised when a load has failed, with the service's error code (AdsSdk::ERROR_*).
    Event<int> onAdFailedToLoad;
    // Raised inside Show when the advert comes up.
    Event<> onAdOpening;
    // Raised when the player has closed the advert.
    Event<> onAdClosed;

    virtual const std::string& AdUnitId() const = 0;
    // Starts loading an advert for the request; a load already under way carries on instead.
    virtual void LoadAd(AdRequest request) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded advert; it is then no longer loaded. Does nothing when none is loaded.
    virtual void Show() = 0;

  protected:
    InterstitialAd() = default;
};

}  // namespace engine
