#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/AdRequest.h"
#include "engine/AdsSdk.h"
#include "engine/InterstitialAd.h"
#include "engine/Ref.h"
#include "engine/RewardedVideoAd.h"
#include "services/AdNetwork.h"

// The network served by the scene's advert service (engine::AdsSdk): one interstitial of its
// own and the service's shared rewarded video. Every load carries the "npa" extra, the
// privacy-consent flag as decimal text ("1" personalised adverts allowed, "0" not): the
// registered GDPR::GDPRConsentPanel's AsInt, or the stored flag when there is no panel.
//
// The callbacks of a video run at most once per showing: onSuccess when it earns its reward,
// onSkip when it closes without one, onFail when it fails before it opens. A load that fails
// later never reaches an earlier caller. Each video's close starts loading the next one.
class AdNetworkAdmob final : public AdNetwork {
  public:
    // Scene settings
    // Ad units on this platform.
    std::string androidIntestitialID = "ca-app-pub-0000000000000000/0000000001";
    std::string androidRewardedID = "ca-app-pub-0000000000000000/0000000002";
    // Ad units on the other mobile platform; not used here.
    std::string iosIntestitialID = androidIntestitialID;
    std::string iosRewardedID = androidRewardedID;

    // Creates the interstitial, takes the service's rewarded video, listens to both and loads
    // one of each. Logs "Missing AdsSdk" and stays without adverts when the scene has none.
    void Init() override;
    // Starts a load when nothing is loaded.
    bool InterstitialReady() override;
    void ShowInterstitial(Callback onCloseCallback) override;
    bool InterstitialShowing() override { return false; }
    // Starts a load when nothing is loaded.
    bool VideoReady() override;
    void ShowVideo(Callback onSuccessCallback, Callback onCancelCallback,
                   Callback onFailCallback) override;
    bool VideoShowing() override { return false; }

  protected:
    const char* KindName() const override { return "AdNetworkAdmob"; }
    void OnDestroy() override;

  private:
    // Written plainly by the privacy-consent panel: 1 when the player allows personalised
    // adverts, otherwise 0 (also when missing). Read only when there is no panel to ask.
    static constexpr std::string_view CONSENT_KEY = "gdprconsent";

    engine::AdRequest CreateRequest() const;
    engine::RewardedVideoAd* Rewarded() const;
    void LoadInterstitial();
    void LoadRewardedVideo();
    void Subscribe();
    void Unsubscribe();
    // Takes out every entry of step from the list, then adds it once at the end.
    void PutLastOnce(AdEvent& list, void (AdNetworkAdmob::*step)());

    void OnInterstitialClosed();
    void OnRewardLoaded();
    void OnRewardOpening();
    void OnRewardClosed();
    void OnRewardFailed(int errorCode);
    void OnRewardSuccess(const engine::RewardedVideoAd::Reward& reward);

    engine::Ref<engine::AdsSdk> m_sdk;
    std::shared_ptr<engine::InterstitialAd> m_interstitial;
    // Owned by m_sdk; read through Rewarded(), which checks that the service is still there.
    engine::RewardedVideoAd* m_rewarded = nullptr;
    // Set by ShowVideo until one of the video's outcomes has run.
    bool m_videoUnderWay = false;
    bool m_videoOpened = false;
};
