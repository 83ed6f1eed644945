#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/InterstitialAd.h"
#include "engine/RewardedVideoAd.h"

namespace engine {

// The mobile advert service, one per scene (reach it with SceneInstance<AdsSdk>). On this
// machine SimulatedAds stands in for it.
class AdsSdk : public Component {
  public:
    // Error codes of failed loads and shows.
    static constexpr int ERROR_INTERNAL = 0;
    static constexpr int ERROR_INVALID_REQUEST = 1;
    static constexpr int ERROR_NETWORK = 2;
    static constexpr int ERROR_NO_FILL = 3;

    // A new interstitial for the ad unit. The caller owns it; the service only keeps a weak
    // hold, so dropping it cancels what it has under way.
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(std::string adUnitId) = 0;
    // The service's single shared rewarded video; lives as long as the service.
    virtual RewardedVideoAd& RewardedVideo() = 0;
    // The back key while an advert is on screen, where it belongs to the advert: true when one
    // is up (it then takes the key, closing itself if it may be closed now).
    virtual bool OnBackKey() { return false; }

    // Whether an advert of either kind covers the game now.
    virtual bool IsShowingAdvert() const = 0;
    // Raised when an advert of either kind comes up over the game (before the advert's own
    // onAdOpening), and when it has gone (after its onAdClosed). The game stands still between
    // the two: the advert has the screen, the keys and the pad.
    Event<> onAdvertShown;
    Event<> onAdvertHidden;

  protected:
    AdsSdk() = default;
};

}  // namespace engine
