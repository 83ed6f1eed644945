/*
 * Drives the advert manager, its networks and the rewarded-video button, checking outcome counts,
 * popup messages, the showing flag and load requests. Build wires one network into the manager and
 * runs a frame, in which the manager initialises it; loads then take simulated time that Run
 * advances in fixed steps. StartVideo continues from there to a video on screen. Tests that must
 * control readiness or raise a result by hand use fake networks instead of the simulated service.
 */
#include "services/AdNetworksManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "services/AdvertsFixture.h"

namespace {

using Kind = engine::SimulatedAds::Kind;
using services_test::FakeNetwork;

// The manager over one network served by the simulated advert service.
class AdvertsTest : public services_test::AdvertsFixture {
  protected:
    AdNetworkAdmob* admob = nullptr;
    AdNetworksManager* manager = nullptr;
    ButtonRewardedAd* button = nullptr;

    void Build() {
        admob = &MakeAdmob();
        // The same network goes into both lists, so one object serves interstitials and rewarded
        // videos.
        manager = &MakeManager({admob}, {admob});
        button = &MakeButton();
        Frame();
    }

    // Builds, waits for the first loads, and starts a video from the button.
    void StartVideo() {
        Build();
        // With a load delay of 0.5 and steps of 0.25 this is two ticks, after which the first
        // video is ready to show.
        Run(ads->loadDelaySeconds);
        button->Show();
        // A failed ASSERT returns only from this helper, so the calling test would still run on.
        ASSERT_TRUE(ads->IsShowingAdvert());
        ASSERT_TRUE(manager->isShowingAd());
    }
};

TEST_F(AdvertsTest, WithNothingLoadedAVideoFailsOnceAndTellsThePlayer) {
    Build();
    // Counted after Build because initialising has already requested loads; the check below then
    // sees only the request that the failed attempt adds.
    const int loadsBefore = RequestCount(Kind::RewardedVideo);
    int failed = 0;
    // The fail callback runs inside the call: the count is checked with no frame in between.
    EXPECT_FALSE(manager->ShowRewardedVideo(nullptr, nullptr, [&failed] { ++failed; }));
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(PopupMessages(), std::vector<std::string>{"No video available"});
    EXPECT_FALSE(manager->isShowingAd());
    EXPECT_EQ(RequestCount(Kind::RewardedVideo), loadsBefore + 1);

    // The first popup is still on screen, so the second failure's message waits in the queue and
    // is listed as a placeholder.
    button->Show();
    EXPECT_EQ(outcomes, (Outcomes{0, 0, 1}));
    EXPECT_EQ(PopupMessages(), (std::vector<std::string>{"No video available", "<queued>"}));
}

TEST_F(AdvertsTest, AVideoWatchedToTheEndFiresTheButtonsSuccessOnce) {
    StartVideo();
    // Eight ticks of 0.25 cover the two-second advert, so closing it afterwards counts as watched
    // to the end, not skipped.
    Run(2.0F);
    ads->CloseButton()->Click();
    Frame();
    EXPECT_EQ(outcomes, (Outcomes{1, 0, 0}));
    EXPECT_FALSE(manager->isShowingAd());
    EXPECT_TRUE(PopupMessages().empty());
}

TEST_F(AdvertsTest, ASkippedVideoFiresSkipTellsThePlayerAndLeavesTheNextVideoFree) {
    StartVideo();
    ads->SkipButton()->Click();
    EXPECT_EQ(outcomes, (Outcomes{0, 1, 0}));
    EXPECT_FALSE(manager->isShowingAd());
    EXPECT_EQ(PopupMessages(), std::vector<std::string>{"Video skipped"});

    // The skipped video is used up, and the next is ready only after another load delay. The test
    // asks for no load itself.
    EXPECT_FALSE(manager->HasRewardedVideo());
    Run(ads->loadDelaySeconds);
    ASSERT_TRUE(manager->HasRewardedVideo());
    button->Show();
    Run(2.0F);
    ads->CloseButton()->Click();
    // The skip count stays at 1 from the first video while the second adds a success, so the
    // second ending did not reach the first one's callbacks.
    EXPECT_EQ(outcomes, (Outcomes{1, 1, 0}));
}

TEST_F(AdvertsTest, ALoadThatFailsLongAfterAVideoReachesNoEarlierCaller) {
    StartVideo();
    Run(2.0F);
    // The close starts loading the next video, which fails too.
    ads->FailNextLoads(3);
    ads->CloseButton()->Click();
    // Each round waits out one load delay. A load failure that reached the finished video's fail
    // callback would turn the outcomes from 1, 0, 0 into 1, 0, 1.
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_FALSE(manager->HasRewardedVideo());
        Run(ads->loadDelaySeconds);
    }
    EXPECT_EQ(outcomes, (Outcomes{1, 0, 0}));
    EXPECT_TRUE(PopupMessages().empty());
}

TEST_F(AdvertsTest, AVideoThatCannotOpenFailsOnceWithTheFailedMessage) {
    Build();
    Run(ads->loadDelaySeconds);
    // The interstitial occupies the screen, so the video is loaded but cannot open. That gives the
    // failed message instead of the one for no video available.
    ASSERT_TRUE(manager->ShowInterstitial(nullptr));
    button->Show();
    EXPECT_EQ(outcomes, (Outcomes{0, 0, 1}));
    EXPECT_FALSE(manager->isShowingAd());
    EXPECT_EQ(PopupMessages(), std::vector<std::string>{"Video failed"});
}

TEST_F(AdvertsTest, AnInterstitialRunsItsCloseCallbackOnceAndLoadsTheNext) {
    Build();
    int closed = 0;
    // Nothing is loaded yet, so this call is refused. Both calls share one counter, and its final
    // value of 1 shows that the refused callback is neither run nor kept for later.
    EXPECT_FALSE(manager->ShowInterstitial([&closed] { ++closed; }));
    Run(ads->loadDelaySeconds);
    ASSERT_TRUE(manager->HasInterstitial());
    ASSERT_TRUE(manager->ShowInterstitial([&closed] { ++closed; }));
    Run(2.0F);
    // Taken after the advert has run and just before closing, so any increase comes from the
    // close.
    const int loadsBefore = RequestCount(Kind::Interstitial);
    ads->CloseButton()->Click();
    EXPECT_EQ(closed, 1);
    EXPECT_GT(RequestCount(Kind::Interstitial), loadsBefore);
    Run(ads->loadDelaySeconds);
    EXPECT_TRUE(manager->HasInterstitial());
    EXPECT_TRUE(PopupMessages().empty());
}

TEST_F(AdvertsTest, EveryRequestCarriesTheStoredConsentAsNpa) {
    struct Case {
        std::optional<int> stored;
        const char* npa;
    };
    // The case without a stored value must come first, because the preference set by a later case
    // stays in the store.
    for (const Case& c : {Case{std::nullopt, "0"}, Case{1, "1"}, Case{0, "0"}}) {
        SCOPED_TRACE(c.npa);
        if (c.stored) {
            engine.GetPreferences().SetInt("gdprconsent", *c.stored);
        }
        // The request list grows across the cases, so each one looks only at the entries added
        // after this point.
        const std::size_t before = ads->Requests().size();
        AdNetworkAdmob& network = MakeAdmob();
        network.Init();
        network.VideoReady();
        // Init and one readiness check together make three requests; the first is for the
        // interstitial and the second for the rewarded video.
        ASSERT_EQ(ads->Requests().size(), before + 3);
        for (std::size_t i = before; i < ads->Requests().size(); ++i) {
            EXPECT_EQ(ads->Requests()[i].request.Extra("npa"), c.npa);
        }
        EXPECT_EQ(ads->Requests()[before].adUnitId, network.androidIntestitialID);
        EXPECT_EQ(ads->Requests()[before + 1].adUnitId, network.androidRewardedID);
        scene.Destroy(network.GetNode());
        Frame();
    }
}

TEST_F(AdvertsTest, AnInactiveFirstNetworkCountsAsReadyButIsNeverAskedToShow) {
    FakeNetwork* inactive = nullptr;
    FakeNetwork* active = nullptr;
    Place("Networks", [&](engine::Node& node) {
        inactive = &node.AddComponent<FakeNetwork>();
        active = &node.AddComponent<FakeNetwork>();
    });
    inactive->videoReady = true;
    inactive->SetActive(false);
    active->videoReady = true;
    manager = &MakeManager({}, {inactive, active});
    Frame();

    EXPECT_TRUE(manager->HasRewardedVideo());
    int failed = 0;
    EXPECT_FALSE(manager->ShowRewardedVideo(nullptr, nullptr, [&failed] { ++failed; }));
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(inactive->videoShows + active->videoShows, 0);
    EXPECT_EQ(PopupMessages(), std::vector<std::string>{"No video available"});
}

TEST_F(AdvertsTest, StartInitialisesEveryNetworkOnceThoughItIsInBothLists) {
    FakeNetwork* shared = nullptr;
    FakeNetwork* videoOnly = nullptr;
    Place("Networks", [&](engine::Node& node) {
        shared = &node.AddComponent<FakeNetwork>();
        videoOnly = &node.AddComponent<FakeNetwork>();
    });
    // Capture starts before the manager is built so that the single initialising message cannot be
    // missed.
    engine::Log::Capture log;
    MakeManager({shared}, {videoOnly, shared});
    // Building the manager initialises nothing; that happens in its first frame, so networks can
    // still be set up until then.
    EXPECT_EQ(shared->inits + videoOnly->inits, 0);
    Frame();
    EXPECT_EQ(shared->inits, 1);
    EXPECT_EQ(videoOnly->inits, 1);
    EXPECT_EQ(log.Count("initializing AdNetworks"), 1);
}

TEST_F(AdvertsTest, AVideoReportsThroughTheListsTheManagerGaveItAndEndsOnce) {
    FakeNetwork* network = nullptr;
    Place("Networks", [&](engine::Node& node) { network = &node.AddComponent<FakeNetwork>(); });
    network->videoReady = true;
    manager = &MakeManager({}, {network});
    button = &MakeButton();
    Frame();
    engine::Log::Capture log;
    button->Show();
    EXPECT_EQ(log.Count("Playing video from: Networks (AdNetwork)"), 1);
    EXPECT_TRUE(manager->isShowingAd());
    // The fake passes its callbacks on to the base class, so raising the failure by hand travels
    // the same way as a real network's report, ending in the button's count and the popup.
    network->onFail.Raise();
    EXPECT_EQ(outcomes, (Outcomes{0, 0, 1}));
    EXPECT_FALSE(manager->isShowingAd());
    EXPECT_EQ(PopupMessages(), std::vector<std::string>{"Video failed"});
}

TEST_F(AdvertsTest, WithoutAManagerTheButtonLogsTheErrorAndDoesNothing) {
    button = &MakeButton();
    engine::Log::Capture log;
    EXPECT_EQ(AdNetworksManager::instance(), nullptr);
    button->Show();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing AdNetworksManager"));
    // Without a manager not even the fail outcome fires, unlike a request made when no video is
    // loaded.
    EXPECT_EQ(outcomes, (Outcomes{0, 0, 0}));
}

}  // namespace
