#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

// One advert network behind the AdNetworksManager. The base has no adverts: it is never ready
// and only stores the callbacks it is given. Networks report outcomes through the callback
// lists; which list runs, and when, is each network's contract.
class AdNetwork : public engine::Component {
  public:
    using AdEvent = engine::Event<>;
    using Callback = AdEvent::Callback;

    // Scene settings
    // Run when a rewarded video has earned its reward.
    AdEvent onSuccess;
    // Run when a rewarded video was closed before its reward.
    AdEvent onSkip;
    // Run when a rewarded video failed.
    AdEvent onFail;
    // Run when an interstitial closes.
    AdEvent onClose;
    // Run when a rewarded video has finished loading, so that VideoReady now says true. Kept by
    // the network for its listeners (the manager); not replaced by ShowVideo.
    AdEvent onVideoLoaded;
    // A network that is not active is never asked to show anything.
    bool isActive = true;

    // Called once by the manager before its first frame.
    virtual void Init();
    virtual bool InterstitialReady();
    // Makes onClose a list of the callback alone (empty when it is empty).
    virtual void ShowInterstitial(Callback onCloseCallback);
    virtual bool InterstitialShowing();
    virtual bool VideoReady();
    // Makes onSuccess, onSkip and onFail lists of the matching callback alone.
    virtual void ShowVideo(Callback onSuccessCallback, Callback onCancelCallback,
                           Callback onFailCallback);
    virtual bool VideoShowing();

    void SetActive(bool state) { isActive = state; }

    // The node's name and the network's kind, for the log: "Name (AdNetworkAdmob)".
    std::string ToString() const;

  protected:
    AdNetwork() = default;

    // The class name that ToString shows.
    virtual const char* KindName() const { return "AdNetwork"; }

    // Makes the list hold the callback alone, or nothing when it is empty.
    static void Store(AdEvent& list, Callback callback);
};
