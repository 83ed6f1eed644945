#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AdRequest.h"
#include "engine/AdsSdk.h"
#include "engine/Ref.h"
#include "engine/RewardedVideoAd.h"
#include "engine/Routine.h"

namespace engine {

class Button;
class Node;
class Template;
class Text;

// The advert service on machines without one. A load finishes after loadDelaySeconds of engine
// time, unless an injected failure makes it fail then. Showing puts a full-screen advert over
// every other canvas, as a child of this node: a title, a countdown of advertSeconds and, when
// the countdown ends, a close button. A rewarded video grants `reward` when its countdown ends;
// its skip button closes it early, which reports closed without a reward. Every load request is
// kept for inspection. The node must be active for loads and adverts to run.
//
// While an advert is up it has the keyboard and the gamepad, as a platform's advert has the
// device: the scene's EventSystem reaches only the advert's own button, which takes the focus
// when it appears (nothing while an interstitial counts down), and gets back its navigation
// setting and its focus when the advert closes.
class SimulatedAds final : public AdsSdk {
  public:
    enum class Kind { Interstitial, RewardedVideo };

    // One load request as it reached the service.
    struct ReceivedRequest {
        Kind kind = Kind::Interstitial;
        std::string adUnitId;
        AdRequest request;
    };

    // Scene settings
    // Engine seconds from the start of a load to its result.
    float loadDelaySeconds = 1.0F;
    // Whole engine seconds an advert runs before it can be closed.
    int advertSeconds = 5;
    // Canvas order of the advert; above the game's canvases.
    int sortingOrder = 1000;
    // What a rewarded video watched to the end reports.
    RewardedVideoAd::Reward reward{"Reward", 1.0};

    SimulatedAds();
    ~SimulatedAds() override;

    std::shared_ptr<InterstitialAd> CreateInterstitial(std::string adUnitId) override;
    RewardedVideoAd& RewardedVideo() override;
    // Presses the advert's skip button, else its close button, when it shows one.
    bool OnBackKey() override;

    // The next `count` loads that start fail with errorCode when their delay is up.
    void FailNextLoads(int count, int errorCode = ERROR_NO_FILL);
    // Every load request received, oldest first, those that joined a load under way included.
    const std::vector<ReceivedRequest>& Requests() const { return m_requests; }

    bool IsShowingAdvert() const override { return m_showing != nullptr; }
    // The advert's widgets while one is up, else null. The close button is null until the
    // countdown has ended, the skip button null for an interstitial and after the countdown.
    Node* AdvertNode() const { return m_advertNode.Get(); }
    Text* CountdownText() const { return m_countdown.Get(); }
    Button* CloseButton() const;
    Button* SkipButton() const;

  protected:
    // Closes an advert on screen (a rewarded video counts as skipped) and abandons the loads
    // under way, whose routines end with the node.
    void OnDisable() override;

  private:
    class Advert;
    class Interstitial;
    class Video;

    void BeginLoad(const std::shared_ptr<Advert>& advert, Kind kind, std::string adUnitId,
                   AdRequest request);
    Routine FinishLoad(std::weak_ptr<Advert> advert, std::optional<int> error);
    // Refuses (false) when the advert is not loaded or another one is up.
    bool Present(const std::shared_ptr<Advert>& advert);
    Template AdvertTemplate(bool rewarded);
    Routine Countdown();
    void CloseAdvert();
    // Hands keyboard and gamepad to button (none: to nothing), keeping what they reached before.
    void TakeKeys(Button* button);
    void GiveKeysBack();

    std::vector<ReceivedRequest> m_requests;
    std::shared_ptr<Video> m_video;
    std::vector<std::weak_ptr<Advert>> m_loading;
    int m_failuresLeft = 0;
    int m_failureCode = ERROR_NO_FILL;
    // Kept alive while on screen, whoever else lets go of it.
    std::shared_ptr<Advert> m_showing;
    Ref<Node> m_advertNode;
    Ref<Text> m_countdown;
    Ref<Button> m_closeButton;
    Ref<Button> m_skipButton;
    // What the EventSystem had before the advert took the keys.
    bool m_keysTaken = false;
    bool m_navigationBefore = true;
    Ref<Button> m_focusBefore;
};

}  // namespace engine
