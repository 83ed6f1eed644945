/*
 * Checks that the consent answer given on the panel turns up as the "npa" extra of the advert
 * requests that follow it. The panel is created and stepped before the network's Init, because two
 * requests have already gone out by the time Init returns. Each test then reads the requests
 * recorded by the simulated adverts from a remembered index on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SimulatedAds.h"
#include "services/AdvertsFixture.h"
#include "services/GDPR/GDPRConsentPanel.h"

namespace {

using GDPR::GDPRConsentPanel;

class ConsentAdvertsTest : public services_test::AdvertsFixture {
  protected:
    // The pointer is dereferenced right after Place, so the callback has to run before Place
    // returns.
    GDPRConsentPanel& MakePanel() {
        GDPRConsentPanel* panel = nullptr;
        Place("Consent",
              [&panel](engine::Node& node) { panel = &node.AddComponent<GDPRConsentPanel>(); });
        return *panel;
    }

    // The "npa" extras of the requests received from index `from` on.
    std::vector<std::string> NpaSince(std::size_t from) const {
        std::vector<std::string> extras;
        for (std::size_t i = from; i < ads->Requests().size(); ++i) {
            extras.push_back(ads->Requests()[i].request.Extra("npa").value_or("<none>"));
        }
        return extras;
    }
};

TEST_F(ConsentAdvertsTest, EachAnswerReachesTheNextRequest) {
    GDPRConsentPanel& panel = MakePanel();
    Run(kAdStep);
    AdNetworkAdmob& network = MakeAdmob();
    network.Init();
    // Unanswered: no personalised adverts.
    EXPECT_EQ(NpaSince(0), (std::vector<std::string>{"0", "0"}));

    for (const bool answer : {true, false}) {
        SCOPED_TRACE(answer);
        panel.ChangeConsent(answer);
        Run(1.0F);
        ASSERT_TRUE(network.InterstitialReady());
        // Counted after the interstitial is ready: that one was requested under the previous
        // answer and must not be checked against this one.
        const std::size_t before = ads->Requests().size();
        network.ShowInterstitial({});
        Run(3.0F);
        ASSERT_NE(ads->CloseButton(), nullptr);
        // The closed interstitial loads the next one.
        ads->CloseButton()->Click();
        const std::vector<std::string> extras = NpaSince(before);
        // With no requests the loop below would pass without checking anything.
        ASSERT_FALSE(extras.empty());
        for (const std::string& npa : extras) {
            EXPECT_EQ(npa, answer ? "1" : "0");
        }
    }
}

TEST_F(ConsentAdvertsTest, ThePanelIsAskedRatherThanTheStoreOnceItExists) {
    // A stored flag that disagrees with the panel's answer, as after a reset of the store.
    GDPRConsentPanel& panel = MakePanel();
    Run(kAdStep);
    panel.ChangeConsent(true);
    engine.GetPreferences().SetInt(GDPRConsentPanel::prefStorageKey, 0);
    MakeAdmob().Init();
    EXPECT_EQ(NpaSince(0), (std::vector<std::string>{"1", "1"}));
}

}  // namespace
