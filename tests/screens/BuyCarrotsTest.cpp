#include "screens/BuyCarrots.h"

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/SceneInstance.h"
#include "engine/SimulatedAds.h"
#include "flow/GameController.h"
#include "scene/EndScreens.h"
#include "services/GameStats.h"
#include "support/ShippedGame.h"

namespace {

// The gold-carrot screen of the shipped game, opened from the main menu on the first frames,
// before the simulated service has loaded its first video.
class BuyCarrotsTest : public testing_support::ShippedGame {
  protected:
    // The first failedLoads loads fail.
    void Open(int failedLoads = 0) {
        BuildGame({}, 0);
        ads = engine::SceneInstance<engine::SimulatedAds>::Find();
        ASSERT_NE(ads, nullptr);
        ads->FailNextLoads(failedLoads);
        Frames(2);
        engine.GetScene().FindObjectOfType<GameController>()->ToBuyCarrots();
        Frames(1);
        video = engine.GetScene().Find("Game/Screens/Gold carrots/Panel/Watch video");
        waiting = engine.GetScene().Find("Game/Screens/Gold carrots/Panel/Video not ready");
        ASSERT_TRUE(video != nullptr && waiting != nullptr);
    }
    // The screen offers the video, or says that it is on its way: one or the other.
    bool Offered() const {
        EXPECT_NE(video->ActiveSelf(), waiting->ActiveSelf());
        return video->ActiveSelf();
    }

    engine::SimulatedAds* ads = nullptr;
    engine::Node* video = nullptr;
    engine::Node* waiting = nullptr;
};

TEST_F(BuyCarrotsTest, TheVideoIsOfferedOnceItLoadsAndAgainOnceTheNextHasLoaded) {
    Open();
    ASSERT_LT(ads->loadDelaySeconds, 2.0F);
    EXPECT_FALSE(Offered());
    Seconds(ads->loadDelaySeconds);
    EXPECT_TRUE(Offered());

    video->GetComponent<engine::Button>()->Click();
    ASSERT_TRUE(ads->IsShowingAdvert());
    Seconds(static_cast<float>(ads->advertSeconds) + 0.1F);
    EXPECT_EQ(GameStats::CarrotsGold(), EndScreens::kCarrotsPerVideo);
    EXPECT_FALSE(Offered()) << "the video watched is spent";
    ads->CloseButton()->Click();
    Seconds(ads->loadDelaySeconds + 0.1F);
    EXPECT_TRUE(Offered());
}

TEST_F(BuyCarrotsTest, FailedLoadsAreTriedAgainWhileTheScreenIsOpen) {
    // The first interstitial's, the first video's, and the video's next.
    Open(3);
    Seconds(3.0F * ads->loadDelaySeconds);
    EXPECT_FALSE(Offered());
    Seconds(10.0F);
    EXPECT_TRUE(Offered());
}

}  // namespace
