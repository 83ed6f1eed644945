/*
 * Checks two screens in the built game: the end screen, which picks a banner and may offer a video
 * according to the reason the game ended, and the gold-carrot shop, whose methods differ in
 * whether they change the balance, announce the amount or open a popup. Both are looked up in the
 * scene after BuildGame, and the tests call them directly and read back nodes, totals and popups.
 */
#include "screens/EndScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/UpdateManager.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "scene/GameScene.h"
#include "screens/BuyCarrots.h"
#include "services/AdNetworksManager.h"
#include "services/GameStats.h"
#include "services/Popup.h"
#include "services/PopupFactory.h"
#include "support/ShippedGame.h"

namespace {

// The end and gold-carrot screens of the shipped game, with the simulated adverts loaded.
class EndScreenTest : public testing_support::ShippedGame {
  protected:
    void SetUp() override {
        ShippedGame::SetUp();
        BuildGame();
        end = engine.GetScene().FindObjectOfType<EndScreen>(true);
        shop = engine.GetScene().FindObjectOfType<BuyCarrots>(true);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers unchecked.
        ASSERT_NE(end, nullptr);
        ASSERT_NE(shop, nullptr);
    }
    // In the order of m_banners, which the expected lists show to be won, wolf, time.
    std::vector<bool> Banners() const {
        std::vector<bool> shown;
        for (const auto& banner : end->m_banners) {
            shown.push_back(banner->ActiveSelf());
        }
        return shown;
    }

    EndScreen* end = nullptr;
    BuyCarrots* shop = nullptr;
};

TEST_F(EndScreenTest, EachReasonShowsItsBannerAndATimeOutOffersAReadyVideo) {
    engine::Node& video = *end->m_rewardedButtons.front();
    // Hidden by hand first, so that the wolf ending can be seen to leave the button alone.
    video.SetActive(false);
    end->Show(EndGameReason::Wolf);
    EXPECT_EQ(Banners(), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(video.ActiveSelf()) << "left as it was";

    end->Show(EndGameReason::Time);
    EXPECT_EQ(Banners(), (std::vector<bool>{false, false, true}));
    // The video may or may not be loaded this early, so the button is compared with the manager's
    // answer instead of a fixed value.
    const bool ready = AdNetworksManager::instance()->HasRewardedVideo();
    EXPECT_EQ(video.ActiveSelf(), ready);
    // The simulated network loads its video in a second.
    Frames(90);
    ASSERT_TRUE(AdNetworksManager::instance()->HasRewardedVideo());
    end->Show(EndGameReason::Time);
    EXPECT_TRUE(video.ActiveSelf());

    end->Show(EndGameReason::Won);
    EXPECT_EQ(Banners(), (std::vector<bool>{true, false, false}));
}

TEST_F(EndScreenTest, GoldCarrotsAddedWithAndWithoutTheirPopup) {
    std::vector<int> announced;
    shop->OnAddCarrots.Add([&announced](int amount) { announced.push_back(amount); });
    PopupFactory* popups = PopupFactory::instance();
    ASSERT_NE(popups, nullptr);

    // Starting from zero makes the final balance the plain sum of what was added.
    GameStats::SetCarrotsGold(0);
    shop->AddCarrots(3);
    EXPECT_EQ(GameStats::CarrotsGold(), 3);
    ASSERT_NE(popups->currentPopup(), nullptr);
    EXPECT_EQ(
        popups->currentPopup()->GetNode().FindChild("Title")->GetComponent<engine::Text>()->text,
        "+3");
    shop->AddCarrotsWithoutPopup(2);
    shop->JustIncreaseCarrots(1);
    shop->PopupCarrots(4);
    // 3 + 2 + 1 makes 6: PopupCarrots(4) shows a popup without adding anything.
    // JustIncreaseCarrots adds and shows a popup but is not announced, while
    // AddCarrotsWithoutPopup is announced but queues none.
    EXPECT_EQ(GameStats::CarrotsGold(), 6);
    EXPECT_EQ(announced, (std::vector<int>{3, 2}));
    EXPECT_EQ(popups->QueuedPopupCount(), 2U) << "the last two wait behind the first";
}

}  // namespace
