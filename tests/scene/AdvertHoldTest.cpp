#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "common/SceneTags.h"
#include "common/UpdateManager.h"
#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/InputAction.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/SceneInstance.h"
#include "engine/SimulatedAds.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "flow/GameController.h"
#include "flow/MenuController.h"
#include "screens/CollectableToUI.h"
#include "services/AdNetworksManager.h"
#include "services/ButtonRewardedAd.h"
#include "services/GameStats.h"
#include "session/GameplaySession.h"
#include "session/StatsType.h"
#include "support/ShippedGame.h"

namespace {

using MenuID = MenuController::MenuID;

// What play is made of at one moment: a hold must leave every part of it as it was.
struct PlayState {
    float secondsLeft = 0.0F;
    engine::Vector3 rabbit;
    engine::Vector3 wolf;
    engine::Vector2 flight;
    int landed = 0;
    int meat = 0;
    MenuID menu = MenuID::Main;

    bool operator==(const PlayState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PlayState& s) {
    return out << "clock " << s.secondsLeft << ", rabbit " << s.rabbit << ", wolf " << s.wolf
               << ", flight " << s.flight << " (" << s.landed << " landed), meat " << s.meat
               << ", menu " << static_cast<int>(s.menu);
}

// The shipped game in a level with a wolf, with the simulated adverts loaded.
class AdvertHoldTest : public testing_support::ShippedGame {
  protected:
    void SetUp() override {
        ShippedGame::SetUp();
        engine.GetApplication().SetScreenSize(1600, 900);
        BuildGame(engine::Vector2Int(0, 4), kPastCountdown);
        game = engine.GetScene().FindObjectOfType<GameController>();
        menus = engine.GetScene().FindObjectOfType<MenuController>();
        ads = engine::SceneInstance<engine::SimulatedAds>::Find();
        manager = AdNetworksManager::instance();
        rabbit = engine.GetScene().FindWithTag(SceneTags::kPlayer);
        wolf = engine.GetScene().FindWithTag(SceneTags::kWolf);
        ASSERT_TRUE(game != nullptr && menus != nullptr && ads != nullptr && manager != nullptr);
        ASSERT_TRUE(rabbit != nullptr && wolf != nullptr);
        ASSERT_TRUE(manager->HasRewardedVideo() && manager->HasInterstitial());
    }

    // An item on its way to its counter, half a second into its one-second flight.
    void StartFlight() {
        flights = engine::SceneInstance<CollectableToUI>::Find();
        ASSERT_NE(flights, nullptr);
        flightSlot = flights->DisplayerIndex();
        CollectableToUI::Add(StatsType::Carrot, rabbit->Position(), [this] { ++landed; });
        Seconds(0.5F);
    }

    PlayState Now() const {
        const engine::Image* icon = flights != nullptr ? flights->Displayer(flightSlot) : nullptr;
        return {GameplaySession::SecondsLeft(),
                rabbit->Position(),
                wolf->Position(),
                icon != nullptr ? icon->GetRectTransform().WorldPosition() : engine::Vector2(),
                landed,
                GameplaySession::GetStat(StatsType::Meat),
                menus->CurrentMenu()};
    }

    // Seconds of a player leaning on every key the board listens to: steering, meat, pause and
    // back.
    void PressEverything(float seconds) {
        engine::Input& input = engine.GetInput();
        input.SetDeviceAxis(engine::Input::kHorizontal, 1.0F);
        for (int frame = 0; frame < std::lround(seconds / kFrame); ++frame) {
            // The back key belongs to the advert, which closes on it once it has run: it is
            // tried on its own in SimulatedAdsTest.
            if (frame % 30 == 0) {
                input.QueueAction(engine::InputAction::DropMeat);
                input.QueueAction(engine::InputAction::Pause);
            }
            Frames(1);
        }
        input.SetDeviceAxis(engine::Input::kHorizontal, 0.0F);
    }

    void Submit() {
        engine.GetInput().QueueAction(engine::InputAction::Submit);
        Frames(1);
    }

    GameController* game = nullptr;
    MenuController* menus = nullptr;
    engine::SimulatedAds* ads = nullptr;
    AdNetworksManager* manager = nullptr;
    engine::Node* rabbit = nullptr;
    engine::Node* wolf = nullptr;
    CollectableToUI* flights = nullptr;
    int flightSlot = 0;
    int landed = 0;
};

struct AdvertKind {
    const char* name;
    std::function<bool(AdNetworksManager&)> show;
};

void PrintTo(const AdvertKind& kind, std::ostream* out) {
    *out << kind.name;
}

class AdvertHoldDuringPlay : public AdvertHoldTest,
                             public testing::WithParamInterface<AdvertKind> {};

TEST_P(AdvertHoldDuringPlay, NothingMovesUnderAnOpenAdvertAndItsCloseHasTheKeys) {
    GameplaySession::ModifyStat(StatsType::Meat, 1);
    StartFlight();
    ASSERT_TRUE(GetParam().show(*manager));
    ASSERT_TRUE(ads->IsShowingAdvert());
    // A flying icon is drawn where its last step put it, one frame behind its clock.
    Frames(1);
    const PlayState before = Now();

    PressEverything(10.0F);
    EXPECT_EQ(Now(), before);
    EXPECT_TRUE(game->IsHeldForAdvert());
    ASSERT_NE(ads->CloseButton(), nullptr);
    EXPECT_EQ(engine::SceneInstance<engine::EventSystem>::Find()->FocusedButton(),
              ads->CloseButton());

    Submit();
    EXPECT_FALSE(ads->IsShowingAdvert());
    EXPECT_FALSE(game->IsHeldForAdvert());
    // The countdown again, then play goes on: the clock runs and the item lands.
    Frames(kPastCountdown);
    EXPECT_EQ(menus->CurrentMenu(), MenuID::Gameplay);
    EXPECT_LT(GameplaySession::SecondsLeft(), before.secondsLeft);
    EXPECT_EQ(landed, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AdvertHoldDuringPlay,
    testing::Values(
        AdvertKind{"Video", [](AdNetworksManager& m) { return m.ShowRewardedVideo({}, {}, {}); }},
        AdvertKind{"Interstitial", [](AdNetworksManager& m) { return m.ShowInterstitial({}); }}),
    [](const testing::TestParamInfo<AdvertKind>& info) { return std::string(info.param.name); });

// The video of the time-out panel continues the level when it earns its reward, which comes
// before the advert closes: the level waits behind the advert however long it stays open.
TEST_F(AdvertHoldTest, AVideoWatchedAfterATimeOutLeavesTheLevelWhereTheRewardPutIt) {
    GameplaySession::ModifyStat(StatsType::Seconds,
                                -static_cast<int>(std::ceil(GameplaySession::SecondsLeft())));
    Frames(3);
    ASSERT_EQ(menus->CurrentMenu(), MenuID::End);
    ASSERT_TRUE(game->IsGameOver());
    const float timedOut = GameplaySession::SecondsLeft();
    const engine::Vector3 where = rabbit->Position();
    ButtonRewardedAd* video = nullptr;
    for (ButtonRewardedAd* button : engine.GetScene().FindObjectsOfType<ButtonRewardedAd>()) {
        video = button->GetNode().ActiveInHierarchy() ? button : video;
    }
    ASSERT_NE(video, nullptr);
    video->GetComponent<engine::Button>()->Click();
    ASSERT_TRUE(ads->IsShowingAdvert());

    Seconds(static_cast<float>(ads->advertSeconds) + 0.1F);
    ASSERT_FALSE(game->IsGameOver()) << "the reward has continued the level";
    const PlayState rewarded = Now();
    EXPECT_FLOAT_EQ(rewarded.secondsLeft, timedOut + 3.0F);
    EXPECT_EQ(rewarded.rabbit, where);
    EXPECT_EQ(rewarded.menu, MenuID::Gameplay);
    EXPECT_EQ(GameStats::CarrotsGold(), 0) << "the carrot it earned was spent on the seconds";

    PressEverything(10.0F);
    EXPECT_EQ(Now(), rewarded);
    Submit();
    ASSERT_FALSE(ads->IsShowingAdvert());
    Frames(kPastCountdown);
    EXPECT_FALSE(game->IsGameOver());
    EXPECT_LT(GameplaySession::SecondsLeft(), rewarded.secondsLeft);
    EXPECT_GT(GameplaySession::SecondsLeft(), 0.0F);
}

}  // namespace
