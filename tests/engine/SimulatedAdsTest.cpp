/*
 * A pretend advert service runs on engine time here: loads finish after a delay, adverts cover the
 * screen and count down, and events tell the game what happened. The fixture puts the service on a
 * node of its own, keeps the rewarded video's events as strings and moves time in fixed ticks. A
 * test is then a request, some time, and the journal that should result. Later tests cover the
 * back key, a service switched off or destroyed, and the keyboard focus that passes to the
 * advert's buttons and back.
 */
#include "engine/SimulatedAds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AdRequest.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

namespace {

using Kind = engine::SimulatedAds::Kind;

// The stand-in on its own node, with each advert's events written to one journal.
class SimulatedAdsTest : public ::testing::Test {
  protected:
    // Exact in binary, so that waits end on the frame the test expects.
    static constexpr float kStep = 0.25F;

    engine::Engine engine;
    // Belongs to its node, so it must not be used once that node is gone.
    engine::SimulatedAds* ads = nullptr;
    std::vector<std::string> events;

    SimulatedAdsTest() {
        engine::Node& node = engine.GetScene().CreateNode("Ads");
        // The node is off while the delays are set, so the service becomes active with the test's
        // values already in place.
        node.SetActive(false);
        ads = &node.AddComponent<engine::SimulatedAds>();
        ads->loadDelaySeconds = 1.0F;
        ads->advertSeconds = 3;
        node.SetActive(true);
        // The service has one rewarded video that is used for load after load, so listeners added
        // once here hear all of them.
        engine::RewardedVideoAd& video = ads->RewardedVideo();
        video.onAdLoaded.Add([this] { events.emplace_back("loaded"); });
        video.onAdFailedToLoad.Add(
            [this](int code) { events.push_back("failed " + std::to_string(code)); });
        video.onAdFailedToShow.Add(
            [this](int code) { events.push_back("not shown " + std::to_string(code)); });
        video.onAdOpening.Add([this] { events.emplace_back("opening"); });
        video.onAdRewarded.Add([this](const engine::RewardedVideoAd::Reward& reward) {
            events.push_back("rewarded " + reward.type);
        });
        video.onAdClosed.Add([this] { events.emplace_back("closed"); });
    }

    // Time moves in whole ticks: 1.0 gives four and 0.5 gives two. Stopping at half a step keeps a
    // small rounding remainder from adding a tick; it also means that half a step or less gives
    // none.
    void Run(float seconds) {
        for (float left = seconds; left > kStep / 2; left -= kStep) {
            engine.Tick(kStep);
        }
    }

    // The value passed in is what lets a test tell one recorded request from another.
    static engine::AdRequest Request(const std::string& npa) {
        engine::AdRequest request;
        request.AddExtra("npa", npa);
        return request;
    }

    // Runs for exactly the load delay, which also finishes any other load begun before the call.
    // The journal is emptied at the end, so what a test reads later comes from showing and not
    // from loading. A failed ASSERT leaves only this helper, and the calling test goes on.
    void LoadVideo() {
        ads->RewardedVideo().LoadAd(Request("1"), "video-unit");
        Run(1.0F);
        ASSERT_TRUE(ads->RewardedVideo().IsLoaded());
        events.clear();
    }
};

TEST_F(SimulatedAdsTest, ALoadFinishesAfterItsDelayInEngineTimeAndLaterRequestsJoinIt) {
    ads->RewardedVideo().LoadAd(Request("0"), "video-unit");
    Run(0.5F);
    // Comes half a second into the first load and does not restart it: nothing is ready at 0.75
    // seconds, and at 1.0 a single event answers both requests.
    ads->RewardedVideo().LoadAd(Request("1"), "video-unit");
    Run(0.25F);
    EXPECT_FALSE(ads->RewardedVideo().IsLoaded());
    EXPECT_TRUE(events.empty());
    Run(0.25F);
    EXPECT_TRUE(ads->RewardedVideo().IsLoaded());
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});

    // Both requests are recorded, although the second one began no load of its own.
    ASSERT_EQ(ads->Requests().size(), 2U);
    EXPECT_EQ(ads->Requests()[0].kind, Kind::RewardedVideo);
    EXPECT_EQ(ads->Requests()[0].adUnitId, "video-unit");
    EXPECT_EQ(ads->Requests()[0].request.Extra("npa"), "0");
    EXPECT_EQ(ads->Requests()[1].request.Extra("npa"), "1");
    EXPECT_EQ(ads->Requests()[1].request.Extra("other"), std::nullopt);
}

TEST_F(SimulatedAdsTest, InjectedFailuresFailThatManyLoadsWithTheirCodeThenLoadsSucceed) {
    ads->FailNextLoads(2, engine::AdsSdk::ERROR_NETWORK);
    for (int attempt = 0; attempt < 3; ++attempt) {
        ads->RewardedVideo().LoadAd(Request("0"), "video-unit");
        // Each load must run to its end before the next request, which would otherwise join it and
        // use up no failure of its own.
        Run(1.0F);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"failed 2", "failed 2", "loaded"}));
}

TEST_F(SimulatedAdsTest, AnInterstitialCountsDownThenOffersCloseAndReportsTheClose) {
    std::shared_ptr<engine::InterstitialAd> interstitial = ads->CreateInterstitial("wall-unit");
    int closed = 0;
    interstitial->onAdClosed.Add([&closed] { ++closed; });
    interstitial->LoadAd(Request("0"));
    Run(1.0F);
    ASSERT_TRUE(interstitial->IsLoaded());
    EXPECT_EQ(ads->Requests().at(0).kind, Kind::Interstitial);
    EXPECT_EQ(ads->Requests().at(0).adUnitId, "wall-unit");

    interstitial->Show();
    // Showing uses up the loaded advert; another one needs a new load.
    EXPECT_FALSE(interstitial->IsLoaded());
    ASSERT_TRUE(ads->IsShowingAdvert());
    const engine::Canvas* canvas = ads->AdvertNode()->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, ads->sortingOrder);
    EXPECT_EQ(ads->CountdownText()->text, "Close in 3");
    EXPECT_EQ(ads->SkipButton(), nullptr);
    Run(2.0F);
    // Two of the three seconds have passed, and the close button is still held back.
    EXPECT_EQ(ads->CountdownText()->text, "Close in 1");
    EXPECT_EQ(ads->CloseButton(), nullptr);
    Run(1.0F);
    ASSERT_NE(ads->CloseButton(), nullptr);
    // The end of the countdown only offers the button; the advert stays until it is pressed.
    EXPECT_EQ(closed, 0);

    ads->CloseButton()->Click();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ads->IsShowingAdvert());
    // The advert counts as hidden at once, but its node is looked for only after a frame, when its
    // removal has been carried out.
    engine.Tick(kStep);
    EXPECT_EQ(engine.GetScene().Find("Ads/Advert"), nullptr);
}

TEST_F(SimulatedAdsTest, AVideoWatchedToTheEndGrantsItsRewardBeforeItCloses) {
    LoadVideo();
    ads->RewardedVideo().Show();
    EXPECT_EQ(ads->CountdownText()->text, "Reward in 3");
    ASSERT_NE(ads->SkipButton(), nullptr);
    Run(3.0F);
    // Once the video has been watched there is nothing left to skip, and the close button takes
    // over.
    EXPECT_EQ(ads->SkipButton(), nullptr);
    ads->CloseButton()->Click();
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "rewarded Reward", "closed"}));
}

TEST_F(SimulatedAdsTest, SkippingAVideoClosesItWithoutAReward) {
    LoadVideo();
    ads->RewardedVideo().Show();
    Run(2.0F);
    ads->SkipButton()->Click();
    // Runs past the point where the countdown would have ended, so a reward granted late would
    // show up in the journal.
    Run(2.0F);
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed"}));
    EXPECT_FALSE(ads->IsShowingAdvert());
}

TEST_F(SimulatedAdsTest, TheBackKeyBelongsToAnAdvertOnScreenAndClosesItOnlyWhenItMayClose) {
    EXPECT_FALSE(ads->OnBackKey()) << "no advert: the key is the game's";
    std::shared_ptr<engine::InterstitialAd> interstitial = ads->CreateInterstitial("wall-unit");
    interstitial->LoadAd(Request("0"));
    Run(1.0F);
    interstitial->Show();
    // The answer says whether the key was taken, not whether the advert closed: true here keeps
    // the press away from the game while the advert stays up.
    EXPECT_TRUE(ads->OnBackKey());
    EXPECT_TRUE(ads->IsShowingAdvert()) << "taken, but the countdown is still running";
    Run(3.0F);
    EXPECT_TRUE(ads->OnBackKey());
    EXPECT_FALSE(ads->IsShowingAdvert());

    LoadVideo();
    ads->RewardedVideo().Show();
    EXPECT_TRUE(ads->OnBackKey());
    Run(1.0F);
    EXPECT_TRUE(ads->IsShowingAdvert())
        << "a video the player chose is not skipped by a stray press";
    // Far longer than the three seconds of the video, which shows that a finished video waits for
    // the player and does not close by itself.
    Run(30.0F);
    ASSERT_NE(ads->CloseButton(), nullptr);
    EXPECT_TRUE(ads->OnBackKey());
    EXPECT_FALSE(ads->IsShowingAdvert());
}

TEST_F(SimulatedAdsTest, AVideoThatIsNotLoadedOrMeetsAnotherAdvertIsNotShown) {
    // Nothing has been loaded yet, so the video reports code 0 and no advert appears.
    ads->RewardedVideo().Show();
    EXPECT_EQ(events, std::vector<std::string>{"not shown 0"});
    EXPECT_FALSE(ads->IsShowingAdvert());

    std::shared_ptr<engine::InterstitialAd> interstitial = ads->CreateInterstitial("wall-unit");
    interstitial->LoadAd(Request("0"));
    // This call's second of engine time also completes the interstitial's load, so both adverts
    // are ready. It empties the journal too, so the entry checked below comes from the second
    // refusal.
    LoadVideo();
    interstitial->Show();
    ads->RewardedVideo().Show();
    EXPECT_EQ(events, std::vector<std::string>{"not shown 0"});
    // A refused show does not use up the loaded video.
    EXPECT_TRUE(ads->RewardedVideo().IsLoaded());
}

TEST_F(SimulatedAdsTest, DeactivatingTheServiceClosesTheAdvertAndAbandonsLoads) {
    LoadVideo();
    ads->RewardedVideo().Show();
    // Asks for the next video while this one is on screen; the load is still pending when the
    // service is switched off.
    ads->RewardedVideo().LoadAd(Request("0"), "video-unit");
    ads->GetNode().SetActive(false);
    // Switching off closes the advert with its usual event, while the pending load ends without
    // either a loaded or a failed entry.
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed"}));
    ads->GetNode().SetActive(true);
    // A full delay after this request the video is ready, so the abandoned load does not stand in
    // the way of a new one.
    ads->RewardedVideo().LoadAd(Request("0"), "video-unit");
    Run(1.0F);
    EXPECT_TRUE(ads->RewardedVideo().IsLoaded());
}

TEST_F(SimulatedAdsTest, AnAdvertCutOffByTheServicesDestructionReportsNothing) {
    LoadVideo();
    ads->RewardedVideo().Show();
    engine.GetScene().Destroy(ads->GetNode());
    Run(0.1F);
    EXPECT_EQ(events, std::vector<std::string>{"opening"});
}

// The game's screen under the advert: one focused button, with the keys moving the focus.
struct ScreenUnder {
    engine::EventSystem* events = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
};

// The click listener keeps a reference to the struct passed in, so that struct must stay where it
// is for as long as the button can be clicked.
void BuildScreenUnder(engine::Engine& engine, ScreenUnder& under) {
    engine::Scene& scene = engine.GetScene();
    engine.GetApplication().SetScreenSize(1600, 900);
    under.events = &scene.CreateNode("EventSystem").AddComponent<engine::EventSystem>();
    engine::Node& canvas = scene.CreateNode("Screen");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>();
    engine::Node& node = scene.CreateNode("Restart", &canvas);
    node.AddComponent<engine::RectTransform>().SetSizeDelta({300.0F, 100.0F});
    node.AddComponent<engine::Image>();
    under.button = &node.AddComponent<engine::Button>();
    under.button->onClick.Add([&under] { ++under.clicks; });
    under.events->SetFocus(under.button);
}

TEST_F(SimulatedAdsTest, WhileUpAnAdvertHasTheKeysForItsOwnButtonsAndGivesThemBack) {
    ScreenUnder under;
    BuildScreenUnder(engine, under);
    std::shared_ptr<engine::InterstitialAd> interstitial = ads->CreateInterstitial("wall-unit");
    interstitial->onAdOpening.Add([this] { events.emplace_back("opening"); });
    interstitial->onAdClosed.Add([this] { events.emplace_back("closed"); });
    // The service's own events go into the same journal, which makes their order against the
    // advert's visible: shown comes before opening, and hidden after closed.
    ads->onAdvertShown.Add([this] { events.emplace_back("shown"); });
    ads->onAdvertHidden.Add([this] { events.emplace_back("hidden"); });
    interstitial->LoadAd(Request("0"));
    LoadVideo();
    // A queued press is handled by the tick that follows, so each submit also moves the countdown
    // on by a quarter of a second.
    const auto submit = [this] {
        engine.GetInput().QueueAction(engine::InputAction::Submit);
        engine.Tick(kStep);
    };

    // A video: its skip button has the keys at once.
    ads->RewardedVideo().Show();
    EXPECT_TRUE(under.events->navigationEnabled);
    EXPECT_EQ(under.events->FocusedButton(), ads->SkipButton());
    submit();
    EXPECT_FALSE(ads->IsShowingAdvert());
    EXPECT_EQ(under.events->FocusedButton(), under.button);
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "opening", "closed", "hidden"}));

    // An interstitial: no key reaches the screen under it until its close button shows.
    events.clear();
    // Switched off beforehand so that the end of the test can tell a restored setting from one
    // that was simply turned on.
    under.events->navigationEnabled = false;
    interstitial->Show();
    submit();
    submit();
    EXPECT_EQ(under.clicks, 0);
    EXPECT_TRUE(ads->IsShowingAdvert());
    // The two presses used up half a second, so three more are sure to end the countdown.
    Run(3.0F);
    ASSERT_NE(ads->CloseButton(), nullptr);
    EXPECT_TRUE(under.events->navigationEnabled);
    EXPECT_EQ(under.events->FocusedButton(), ads->CloseButton());
    submit();
    EXPECT_FALSE(ads->IsShowingAdvert());
    // Focus is back on the screen's button after the press that closed the advert, yet that same
    // press must not click it.
    EXPECT_EQ(under.clicks, 0);
    EXPECT_FALSE(under.events->navigationEnabled) << "the screen's own setting comes back";
    EXPECT_EQ(under.events->FocusedButton(), under.button);
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "opening", "closed", "hidden"}));
}

}  // namespace
