#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

// Sits on a UI button whose press the scene binds to Show: asks the scene's AdNetworksManager
// for a rewarded video and turns its outcome into one of three events. What a success grants
// is the scene's wiring.
class ButtonRewardedAd final : public engine::Component {
  public:
    // Scene settings
    // Exactly one runs per press: the reward was earned, the video was closed early, or no
    // video could be shown.
    engine::Event<> OnSuccess;
    engine::Event<> OnSkip;
    engine::Event<> OnFail;

    // Does nothing when the scene has no manager (which logs the error). An outcome that
    // arrives after this component is gone is dropped.
    void Show();
};
