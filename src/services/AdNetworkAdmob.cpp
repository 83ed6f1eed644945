/*
 * Connects one interstitial and one rewarded video of the scene's advert service to the callback
 * lists of AdNetwork. Init has to run first: it obtains both adverts, subscribes to them and
 * starts the first loads. A show call stores the caller's callbacks before it starts the advert,
 * and the advert's events then reach the private handlers, which raise the matching list.
 * m_videoUnderWay and m_videoOpened decide which events still count for the current video.
 */
#include "services/AdNetworkAdmob.h"

#include <cstddef>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/SceneInstance.h"
#include "services/GDPR/GDPRConsentPanel.h"

// Unsubscribe runs while m_sdk still refers to the earlier service, so a second Init leaves no
// doubled handlers. Without a service both adverts stay null and the ready methods answer false.
void AdNetworkAdmob::Init() {
    Unsubscribe();
    m_sdk = engine::SceneInstance<engine::AdsSdk>::Find(engine::WhenMissing::LogError,
                                                        "Missing AdsSdk");
    engine::AdsSdk* sdk = m_sdk.Get();
    if (sdk == nullptr) {
        return;
    }
    m_interstitial = sdk->CreateInterstitial(androidIntestitialID);
    m_rewarded = &sdk->RewardedVideo();
    // Listening starts before loading, so that an event raised during LoadAd is not missed.
    Subscribe();
    LoadInterstitial();
    LoadRewardedVideo();
}

bool AdNetworkAdmob::InterstitialReady() {
    if (!m_interstitial) {
        return false;
    }
    if (m_interstitial->IsLoaded()) {
        return true;
    }
    // The second IsLoaded is true only if the load finished inside LoadAd; otherwise the caller
    // has to ask again later.
    LoadInterstitial();
    return m_interstitial->IsLoaded();
}

void AdNetworkAdmob::ShowInterstitial(Callback onCloseCallback) {
    Store(onClose, std::move(onCloseCallback));
    if (m_interstitial) {
        m_interstitial->Show();
    }
    PutLastOnce(onClose, &AdNetworkAdmob::LoadInterstitial);
}

bool AdNetworkAdmob::VideoReady() {
    engine::RewardedVideoAd* rewarded = Rewarded();
    if (rewarded == nullptr) {
        return false;
    }
    if (rewarded->IsLoaded()) {
        engine::Log::Info("Admob video ready!");
        return true;
    }
    LoadRewardedVideo();
    engine::Log::Info("Admob video not ready!");
    return rewarded->IsLoaded();
}

void AdNetworkAdmob::ShowVideo(Callback onSuccessCallback, Callback onCancelCallback,
                               Callback onFailCallback) {
    AdNetwork::ShowVideo(std::move(onSuccessCallback), std::move(onCancelCallback),
                         std::move(onFailCallback));
    // Both flags are set before Show because an outcome may arrive during that call. They also let
    // the direct OnRewardFailed below pass its guard and run onFail at once.
    m_videoUnderWay = true;
    m_videoOpened = false;
    if (engine::RewardedVideoAd* rewarded = Rewarded()) {
        rewarded->Show();
    } else {
        OnRewardFailed(engine::AdsSdk::ERROR_INTERNAL);
    }
    PutLastOnce(onClose, &AdNetworkAdmob::LoadRewardedVideo);
}

void AdNetworkAdmob::OnDestroy() {
    Unsubscribe();
}

engine::AdRequest AdNetworkAdmob::CreateRequest() const {
    // The panel owns the choice once it exists; a scene without one still honours what an
    // earlier run stored.
    const GDPR::GDPRConsentPanel* panel = GDPR::GDPRConsentPanel::Instance();
    // Without a panel only a stored 1 gives "1"; a missing value or a stored 2 gives "0".
    const int personalized =
        panel != nullptr ? panel->AsInt()
                         : (GetEngine().GetPreferences().GetInt(CONSENT_KEY, 0) == 1 ? 1 : 0);
    engine::AdRequest request;
    request.AddExtra("npa", std::to_string(personalized));
    return request;
}

engine::RewardedVideoAd* AdNetworkAdmob::Rewarded() const {
    return m_sdk ? m_rewarded : nullptr;
}

void AdNetworkAdmob::LoadInterstitial() {
    if (m_interstitial) {
        m_interstitial->LoadAd(CreateRequest());
    }
}

void AdNetworkAdmob::LoadRewardedVideo() {
    if (engine::RewardedVideoAd* rewarded = Rewarded()) {
        rewarded->LoadAd(CreateRequest(), androidRewardedID);
    }
}

void AdNetworkAdmob::Subscribe() {
    m_interstitial->onAdClosed.Add(this, &AdNetworkAdmob::OnInterstitialClosed);
    m_rewarded->onAdLoaded.Add(this, &AdNetworkAdmob::OnRewardLoaded);
    m_rewarded->onAdOpening.Add(this, &AdNetworkAdmob::OnRewardOpening);
    m_rewarded->onAdClosed.Add(this, &AdNetworkAdmob::OnRewardClosed);
    m_rewarded->onAdFailedToLoad.Add(this, &AdNetworkAdmob::OnRewardFailed);
    m_rewarded->onAdFailedToShow.Add(this, &AdNetworkAdmob::OnRewardFailed);
    m_rewarded->onAdRewarded.Add(this, &AdNetworkAdmob::OnRewardSuccess);
}

// The handlers come off before the pointers are dropped, since the pointers are the way to reach
// them. Once the service is gone, Rewarded() is null and its video is left untouched.
void AdNetworkAdmob::Unsubscribe() {
    // The interstitial may outlive this network while it is on screen.
    if (m_interstitial) {
        m_interstitial->onAdClosed.Remove(this, &AdNetworkAdmob::OnInterstitialClosed);
    }
    if (engine::RewardedVideoAd* rewarded = Rewarded()) {
        rewarded->onAdLoaded.Remove(this, &AdNetworkAdmob::OnRewardLoaded);
        rewarded->onAdOpening.Remove(this, &AdNetworkAdmob::OnRewardOpening);
        rewarded->onAdClosed.Remove(this, &AdNetworkAdmob::OnRewardClosed);
        rewarded->onAdFailedToLoad.Remove(this, &AdNetworkAdmob::OnRewardFailed);
        rewarded->onAdFailedToShow.Remove(this, &AdNetworkAdmob::OnRewardFailed);
        rewarded->onAdRewarded.Remove(this, &AdNetworkAdmob::OnRewardSuccess);
    }
    m_interstitial.reset();
    m_rewarded = nullptr;
}

// Removes until the list stops shrinking; starting from Count() + 1 guarantees a first pass. With
// three entries, two of them step, and one removed per pass, the count goes 3, 2, 1, stays at 1 on
// the next pass, and Add makes it 2. ShowVideo keeps what onClose already holds, so a plain Add
// would pile up one load per showing.
void AdNetworkAdmob::PutLastOnce(AdEvent& list, void (AdNetworkAdmob::*step)()) {
    for (std::size_t count = list.Count() + 1; list.Count() < count;) {
        count = list.Count();
        list.Remove(this, step);
    }
    list.Add(this, step);
}

void AdNetworkAdmob::OnInterstitialClosed() {
    onClose.Raise();
    LoadInterstitial();
}

void AdNetworkAdmob::OnRewardLoaded() {
    onVideoLoaded.Raise();
}

void AdNetworkAdmob::OnRewardOpening() {
    m_videoOpened = true;
}

void AdNetworkAdmob::OnRewardClosed() {
    engine::Log::Info("Admob reward closed!");
    // The video shown is spent: the next one loads now, so that it is ready when next asked.
    LoadRewardedVideo();
    // After a reward the flag is already false, so the close that follows does not raise onSkip as
    // well.
    if (!m_videoUnderWay) {
        return;
    }
    m_videoUnderWay = false;
    onSkip.Raise();
}

void AdNetworkAdmob::OnRewardFailed(int /*errorCode*/) {
    // A load that fails once the video is on screen belongs to the next video.
    if (!m_videoUnderWay || m_videoOpened) {
        return;
    }
    m_videoUnderWay = false;
    if (!onFail.Empty()) {
        engine::Log::Info("Admob fail!");
        onFail.Raise();
    }
}

void AdNetworkAdmob::OnRewardSuccess(const engine::RewardedVideoAd::Reward& /*reward*/) {
    engine::Log::Info("Admob reward success!");
    if (!m_videoUnderWay) {
        return;
    }
    // Cleared before raising, so that a callback which starts another video keeps the flag set for
    // that one.
    m_videoUnderWay = false;
    onSuccess.Raise();
}
