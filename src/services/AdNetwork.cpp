/*
 * Gives networks a default that is never ready, and the Store helper that replaces a callback list
 * for each new show.
 */
#include "services/AdNetwork.h"

#include <utility>

#include "engine/Node.h"

void AdNetwork::Init() {}

bool AdNetwork::InterstitialReady() {
    return false;
}

void AdNetwork::ShowInterstitial(Callback onCloseCallback) {
    Store(onClose, std::move(onCloseCallback));
}

bool AdNetwork::InterstitialShowing() {
    return false;
}

bool AdNetwork::VideoReady() {
    return false;
}

void AdNetwork::ShowVideo(Callback onSuccessCallback, Callback onCancelCallback,
                          Callback onFailCallback) {
    Store(onSuccess, std::move(onSuccessCallback));
    Store(onSkip, std::move(onCancelCallback));
    Store(onFail, std::move(onFailCallback));
}

bool AdNetwork::VideoShowing() {
    return false;
}

std::string AdNetwork::ToString() const {
    return GetNode().Name() + " (" + KindName() + ")";
}

void AdNetwork::Store(AdEvent& list, Callback callback) {
    // Cleared first, so callbacks from an earlier show cannot run again.
    list.Clear();
    // An empty callback is left out, so the list's Empty() tells whether anyone listens.
    if (callback) {
        list.Add(std::move(callback));
    }
}
