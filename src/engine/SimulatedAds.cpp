/*
 * Plays the part of an advert service with its own UI: loads finish after a delay, and an advert
 * is a panel with a countdown. A load runs from BeginLoad to FinishLoad, which raises the result;
 * Present then uses the loaded advert up, builds the panel and starts Countdown, and CloseAdvert
 * takes it all down. m_showing marks the one advert on screen and guards these steps. Key focus is
 * borrowed through TakeKeys and returned by GiveKeysBack. Both kinds share the Advert base, so the
 * same flow serves them.
 */
#include "engine/SimulatedAds.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Color.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneInstance.h"
#include "engine/ShapeLayout.h"
#include "engine/StandInUi.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/TextAnchor.h"
#include "engine/Vector2.h"

namespace engine {

// What the service tracks of each advert object, whichever kind it is.
class SimulatedAds::Advert {
  public:
    Advert() = default;
    Advert(const Advert&) = delete;
    Advert& operator=(const Advert&) = delete;
    virtual ~Advert() = default;

    // Set from the start of a load until it finishes or the service is disabled. After a success,
    // loaded holds until Present uses the advert up, so each show needs a new load.
    bool loading = false;
    bool loaded = false;

    virtual bool IsRewarded() const = 0;
    virtual void RaiseLoaded() = 0;
    virtual void RaiseFailedToLoad(int errorCode) = 0;
    virtual void RaiseFailedToShow(int errorCode) = 0;
    virtual void RaiseOpening() = 0;
    virtual void RaiseRewarded(const RewardedVideoAd::Reward& earned) = 0;
    virtual void RaiseClosed() = 0;
};

// Shared ownership of itself lets the service hold the interstitial weakly while it loads and
// strongly while it is on screen, even if the caller lets go of it.
class SimulatedAds::Interstitial final : public InterstitialAd,
                                         public Advert,
                                         public std::enable_shared_from_this<Interstitial> {
  public:
    Interstitial(SimulatedAds& owner, std::string adUnitId)
        : m_owner(owner), m_adUnitId(std::move(adUnitId)) {}

    const std::string& AdUnitId() const override { return m_adUnitId; }
    void LoadAd(AdRequest request) override {
        // Once the service is gone, the call does nothing and no event is raised.
        if (SimulatedAds* owner = m_owner.Get()) {
            owner->BeginLoad(shared_from_this(), Kind::Interstitial, m_adUnitId,
                             std::move(request));
        }
    }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
        if (SimulatedAds* owner = m_owner.Get()) {
            owner->Present(shared_from_this());
        }
    }

    bool IsRewarded() const override { return false; }
    void RaiseLoaded() override { onAdLoaded.Raise(); }
    void RaiseFailedToLoad(int errorCode) override { onAdFailedToLoad.Raise(errorCode); }
    void RaiseFailedToShow(int /*errorCode*/) override {
        Log::Warning("Simulated interstitial could not be shown");
    }
    void RaiseOpening() override { onAdOpening.Raise(); }
    void RaiseRewarded(const RewardedVideoAd::Reward& /*earned*/) override {}
    void RaiseClosed() override { onAdClosed.Raise(); }

  private:
    // The caller owns the interstitial, so it may outlive the service.
    Ref<SimulatedAds> m_owner;
    std::string m_adUnitId;
};

class SimulatedAds::Video final : public RewardedVideoAd,
                                  public Advert,
                                  public std::enable_shared_from_this<Video> {
  public:
    explicit Video(SimulatedAds& owner) : m_owner(owner) {}

    void LoadAd(AdRequest request, std::string adUnitId) override {
        m_owner.BeginLoad(shared_from_this(), Kind::RewardedVideo, std::move(adUnitId),
                          std::move(request));
    }
    bool IsLoaded() const override { return loaded; }
    void Show() override { m_owner.Present(shared_from_this()); }

    bool IsRewarded() const override { return true; }
    void RaiseLoaded() override { onAdLoaded.Raise(); }
    void RaiseFailedToLoad(int errorCode) override { onAdFailedToLoad.Raise(errorCode); }
    void RaiseFailedToShow(int errorCode) override { onAdFailedToShow.Raise(errorCode); }
    void RaiseOpening() override { onAdOpening.Raise(); }
    void RaiseRewarded(const RewardedVideoAd::Reward& earned) override {
        onAdRewarded.Raise(earned);
    }
    void RaiseClosed() override { onAdClosed.Raise(); }

  private:
    // The service owns its one video.
    SimulatedAds& m_owner;
};

namespace {

const Color kBackdrop = Color::FromHex(0x212121, 0.85F);
const Color kPrimary = Color::FromHex(0x43A047);
constexpr Vector2 kCentre{0.5F, 0.5F};
constexpr Vector2 kButtonSize{260.0F, 96.0F};

constexpr Vector2 kPanelSize{900.0F, 560.0F};
constexpr Vector2 kOutlineSize{912.0F, 572.0F};
// A portrait screen is 900 units wide: the panel keeps a margin from its sides there.
constexpr float kPortraitNarrowing = 60.0F;

// The rect must have its final size already, as the landscape placement is read from it. In
// portrait the panel goes from 900 to 840 and the outline from 912 to 852, so the border stays 6
// units on each side.
Node& Narrowed(RectTransform& rect) {
    auto& layout = rect.GetNode().AddComponent<ShapeLayout>();
    layout.landscape = ShapeLayout::Placement::Of(rect);
    layout.portrait = layout.landscape;
    layout.portrait.sizeDelta.x -= kPortraitNarrowing;
    return rect.GetNode();
}

Button& MakeButton(Node& parent, const char* name, const char* caption, Vector2 position,
                   Color face) {
    Node& node = StandInUi::Place(parent, name, kCentre, position, kButtonSize).GetNode();
    node.AddComponent<Image>().color = face;
    auto& button = node.AddComponent<Button>();
    button.selectOnOpen = true;
    StandInUi::Label(node, "Label", caption, kCentre, {0.0F, 0.0F}, kButtonSize,
                     TextAnchor::MiddleCenter, true);
    return button;
}

}  // namespace

SimulatedAds::SimulatedAds() : m_video(std::make_shared<Video>(*this)) {}

SimulatedAds::~SimulatedAds() = default;

std::shared_ptr<InterstitialAd> SimulatedAds::CreateInterstitial(std::string adUnitId) {
    return std::make_shared<Interstitial>(*this, std::move(adUnitId));
}

RewardedVideoAd& SimulatedAds::RewardedVideo() {
    return *m_video;
}

void SimulatedAds::FailNextLoads(int count, int errorCode) {
    // Replaces any failures still left rather than adding to them; a negative count means none.
    m_failuresLeft = count > 0 ? count : 0;
    m_failureCode = errorCode;
}

bool SimulatedAds::OnBackKey() {
    if (!IsShowingAdvert()) {
        return false;
    }
    // A stray press must not cost the player a video they chose to watch: a rewarded one is only
    // closed once it has run, an interstitial also skipped once it may be.
    if (Button* close = CloseButton()) {
        close->Click();
    } else if (Button* skip = SkipButton(); skip != nullptr && !m_showing->IsRewarded()) {
        skip->Click();
    }
    return true;
}

Button* SimulatedAds::CloseButton() const {
    Button* button = m_closeButton.Get();
    // The button exists from the start but is inactive until the countdown ends, so null also
    // means that closing is not offered yet.
    return button != nullptr && button->GetNode().ActiveSelf() ? button : nullptr;
}

Button* SimulatedAds::SkipButton() const {
    Button* button = m_skipButton.Get();
    return button != nullptr && button->GetNode().ActiveSelf() ? button : nullptr;
}

void SimulatedAds::BeginLoad(const std::shared_ptr<Advert>& advert, Kind kind, std::string adUnitId,
                             AdRequest request) {
    // Recorded before the checks, so repeated and ignored requests appear in the list too.
    m_requests.push_back({kind, std::move(adUnitId), std::move(request)});
    // A repeat is dropped without an event of its own; while loading, the first request's result
    // serves for both.
    if (advert->loading || advert->loaded) {
        return;
    }
    if (!GetNode().ActiveInHierarchy()) {
        Log::Warning("Simulated adverts are inactive: load ignored");
        return;
    }
    std::optional<int> error;
    // Only loads that start use up a failure, and the outcome is fixed now, not when the delay is
    // over. With a count of 2, the third load to start succeeds.
    if (m_failuresLeft > 0) {
        --m_failuresLeft;
        error = m_failureCode;
    }
    advert->loading = true;
    m_loading.push_back(advert);
    StartRoutine(FinishLoad(advert, error));
}

void SimulatedAds::OnDisable() {
    // An advert cut off by the service's own destruction (the game closing) reports nothing:
    // whoever asked for it is going too.
    if (GetNode().IsDestroyed()) {
        // With this empty, CloseAdvert returns at once and raises neither of its events.
        m_showing.reset();
    }
    CloseAdvert();
    for (const std::weak_ptr<Advert>& loading : m_loading) {
        if (const std::shared_ptr<Advert> advert = loading.lock()) {
            // Cleared so that a later LoadAd is not taken for a repeat. The interrupted load
            // raises no event here.
            advert->loading = false;
        }
    }
    m_loading.clear();
}

// The advert is passed weakly, so an interstitial dropped by its caller during the delay is freed
// and its load ends without an event.
Routine SimulatedAds::FinishLoad(std::weak_ptr<Advert> advert, std::optional<int> error) {
    co_await WaitSeconds{loadDelaySeconds};
    const std::shared_ptr<Advert> target = advert.lock();
    std::erase_if(m_loading, [&target](const std::weak_ptr<Advert>& loading) {
        return loading.expired() || loading.lock() == target;
    });
    if (!target) {
        co_return;
    }
    // State is settled before the event goes out, so a handler can call LoadAd or Show straight
    // away.
    target->loading = false;
    if (error) {
        target->RaiseFailedToLoad(*error);
        co_return;
    }
    target->loaded = true;
    target->RaiseLoaded();
}

bool SimulatedAds::Present(const std::shared_ptr<Advert>& advert) {
    // A refused show leaves the loaded flag alone, so an advert turned away because another is on
    // screen can be shown later.
    if (!advert->loaded || m_showing || !GetNode().ActiveInHierarchy()) {
        advert->RaiseFailedToShow(ERROR_INTERNAL);
        return false;
    }
    advert->loaded = false;
    m_showing = advert;
    // Instantiate runs the template before it returns, so the button and countdown references are
    // filled in by the time TakeKeys reads them.
    m_advertNode = &GetScene().Instantiate(AdvertTemplate(advert->IsRewarded()), &GetNode());
    // An interstitial has no skip button, so this passes null and turns key navigation off until
    // Close appears.
    TakeKeys(m_skipButton.Get());
    StartRoutine("countdown", Countdown());
    onAdvertShown.Raise();
    advert->RaiseOpening();
    return true;
}

Template SimulatedAds::AdvertTemplate(bool rewarded) {
    return Template("Advert", [this, rewarded](Node& root) {
        auto& canvas = root.AddComponent<Canvas>();
        canvas.sortingOrder = sortingOrder;
        // The same size whichever way the screen is turned; a portrait one is 900 units wide,
        // and the panel narrows to fit it.
        canvas.matchShortSide = true;
        root.AddComponent<RectTransform>();
        RectTransform& backdrop = StandInUi::Place(root, "Backdrop", kCentre, {}, {});
        StandInUi::Stretch(backdrop, 0.0F);
        backdrop.GetNode().AddComponent<Image>().color = kBackdrop;
        Node& outline = Narrowed(StandInUi::Place(root, "Outline", kCentre, {}, kOutlineSize));
        outline.AddComponent<Image>().color = StandInUi::Outline();
        Node& panel = Narrowed(StandInUi::Place(root, "Panel", kCentre, {}, kPanelSize));
        panel.AddComponent<Image>().color = StandInUi::Panel();
        StandInUi::Label(panel, "Title", "Advert", kCentre, {0.0F, 180.0F}, {800.0F, 90.0F},
                         TextAnchor::MiddleCenter, true, 64);
        const char* note =
            rewarded ? "Watch to the end to earn your reward" : "A word from a sponsor";
        StandInUi::Label(panel, "Note", note, kCentre, {0.0F, 80.0F}, {800.0F, 60.0F},
                         TextAnchor::MiddleCenter);
        m_countdown = &StandInUi::Label(panel, "Countdown", "", kCentre, {0.0F, -20.0F},
                                        {800.0F, 60.0F}, TextAnchor::MiddleCenter, false, 40);
        Button& close = MakeButton(panel, "Close", "Close", {0.0F, -170.0F}, kPrimary);
        close.onClick.Add(this, &SimulatedAds::CloseAdvert);
        close.GetNode().SetActive(false);
        m_closeButton = &close;
        m_skipButton = nullptr;
        if (rewarded) {
            Button& skip =
                MakeButton(panel, "Skip", "Skip", {0.0F, -170.0F}, StandInUi::Secondary());
            // Skip and Close call the same method. Skipping forfeits the reward because closing
            // stops the countdown before it gets to RaiseRewarded.
            skip.onClick.Add(this, &SimulatedAds::CloseAdvert);
            m_skipButton = &skip;
        }
    });
}

// With advertSeconds at 3, a video shows "Reward in 3", then 2 and 1, a second apart, and then
// raises the reward. At zero or less the loop is skipped and the reward comes without a wait.
Routine SimulatedAds::Countdown() {
    const bool rewarded = m_showing && m_showing->IsRewarded();
    const std::string prefix = rewarded ? "Reward in " : "Close in ";
    for (int left = advertSeconds; left > 0; --left) {
        if (Text* text = m_countdown.Get()) {
            text->text = prefix + std::to_string(left);
        }
        co_await WaitSeconds{1.0F};
    }
    if (rewarded && m_showing) {
        // A handler may close the advert from here, so the references are looked up again below;
        // they are then empty and the keys are not taken a second time.
        m_showing->RaiseRewarded(reward);
    }
    if (Text* text = m_countdown.Get()) {
        text->text = rewarded ? "Reward earned" : "";
    }
    if (Button* skip = m_skipButton.Get()) {
        skip->GetNode().SetActive(false);
    }
    if (Button* close = m_closeButton.Get()) {
        close->GetNode().SetActive(true);
        TakeKeys(close);
    }
}

void SimulatedAds::CloseAdvert() {
    if (!m_showing) {
        return;
    }
    StopRoutine("countdown");
    if (Node* node = m_advertNode.Get()) {
        // Hidden at once: destruction waits for the end of the frame, and until then the
        // advert's buttons would still be the only ones the keys can reach.
        node->SetActive(false);
        GetScene().Destroy(*node);
    }
    m_advertNode.Reset();
    m_countdown.Reset();
    m_closeButton.Reset();
    m_skipButton.Reset();
    GiveKeysBack();
    // The local pointer keeps the advert alive through its own closed event, while the empty
    // m_showing and the returned keys let a handler show another advert.
    const std::shared_ptr<Advert> shown = std::move(m_showing);
    m_showing.reset();
    shown->RaiseClosed();
    onAdvertHidden.Raise();
}

void SimulatedAds::TakeKeys(Button* button) {
    auto* events = SceneInstance<EventSystem>::Find();
    if (events == nullptr) {
        return;
    }
    // A video takes the keys twice, for Skip and then for Close. Saving only the first time keeps
    // the game's own focus and setting from being overwritten with the advert's.
    if (!m_keysTaken) {
        m_keysTaken = true;
        m_navigationBefore = events->navigationEnabled;
        m_focusBefore = events->FocusedButton();
    }
    // With no button of its own up, the keys reach nothing: not the screen under the advert.
    events->navigationEnabled = button != nullptr;
    events->SetFocus(button);
}

void SimulatedAds::GiveKeysBack() {
    if (!m_keysTaken) {
        return;
    }
    m_keysTaken = false;
    if (auto* events = SceneInstance<EventSystem>::Find()) {
        events->navigationEnabled = m_navigationBefore;
        // A button destroyed while the advert was up comes back as null, so no stale pointer is
        // focused.
        events->SetFocus(m_focusBefore.Get());
    }
    m_focusBefore.Reset();
}

}  // namespace engine
