/*
 * Plays the first level of the shipped game and checks the short-lived signs the screens give
 * back: seconds gained, a boost's time left, the fade between screens and the burst on a win.
 * SetUp builds the scene and keeps its menu controller and player, which the helpers and tests
 * then use. The helpers cause an event by putting an item on the rabbit's cell or by sending a
 * pointer click, then run frames until the result can be seen. Effects are timed in game frames,
 * so each check depends on how many frames or seconds ran before it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "actors/PickupBoots.h"
#include "actors/PlayerController.h"
#include "board/GridObject.h"
#include "board/LevelController.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "flow/GameController.h"
#include "flow/MenuController.h"
#include "screens/BootsTimer.h"
#include "screens/Celebration.h"
#include "screens/FloatingText.h"
#include "screens/ScreenFade.h"
#include "services/GameStats.h"
#include "session/GameplaySession.h"
#include "support/ShippedGame.h"

namespace {

using MenuID = MenuController::MenuID;
using Type = LevelController::GridObjectType;

// The shipped game on its first level, past the countdown, in English.
class HudFeedbackTest : public testing_support::ShippedGame {
  public:
    void SetUp() override {
        ShippedGame::SetUp();
        // Gives SpendAGoldCarrot the one gold carrot it uses up.
        GameStats::SetCarrotsGold(1);
        BuildGame(engine::Vector2Int(0, 0), kPastCountdown);
        menus = engine.GetScene().FindObjectOfType<MenuController>();
        player = engine.GetScene().FindWithTag("Player")->GetComponent<PlayerController>();
    }

    engine::Node& Node(const std::string& path) {
        engine::Node* node = engine.GetScene().Find(path);
        if (node == nullptr) {
            throw std::runtime_error("no " + path);
        }
        return *node;
    }
    // The path is relative to the gameplay screen and must name an existing child.
    engine::Node& Hud(const std::string& path) {
        return *Node("Game/Screens/Gameplay").FindChild(path);
    }
    // An item of type put on the rabbit's cell, which picks it in the next frame.
    engine::Node& OnTheRabbit(Type type) {
        // The enum value doubles as the index into the templates, so their order must follow
        // GridObjectType; at() throws if the list is too short. The item counts as on the rabbit's
        // cell only once Snap has given it the player's grid and index.
        const auto* levels = engine.GetScene().FindObjectOfType<LevelController>();
        engine::Node& item =
            engine.GetScene().Instantiate(levels->GridObjectTemplates().at(static_cast<int>(type)),
                                          levels->m_objectsHolder.Get());
        item.GetComponentInChildren<GridObject>()->Snap(player->GridObject()->Grid(),
                                                        player->GridObject()->Index());
        return item;
    }
    // Press and release are both queued before the single frame, so the whole click is handled in
    // it. Going through the pointer also tests that the button can be reached on screen.
    void Click(engine::Button& button) {
        const engine::Vector2 at =
            button.GetNode().GetComponent<engine::RectTransform>()->WorldRect().Center();
        engine.GetInput().QueuePointerDown(at);
        engine.GetInput().QueuePointerUp(at);
        Frames(1);
    }

    // Each gain lands a flight's second after it starts.
    void PickACarrot() {
        OnTheRabbit(Type::Carrot);
        UntilSecondsGainedShow();
    }
    void SpendAGoldCarrot() {
        Click(*Hud("Gold carrot").GetComponent<engine::Button>());
        UntilSecondsGainedShow();
    }
    // Gives up after 120 frames, so a line that never shows fails the caller's check instead of
    // hanging the test. It returns at once if the line is still up from an earlier gain.
    void UntilSecondsGainedShow() {
        const engine::Node& line = Hud("Clock/Seconds gained/Text");
        for (int i = 0; i < 120 && !line.ActiveSelf(); ++i) {
            Frames(1);
        }
    }

    MenuController* menus = nullptr;
    PlayerController* player = nullptr;
};

TEST_F(HudFeedbackTest, SecondsGainedRiseBesideTheClockAsTheyLandAndThenGo) {
    engine::Node& line = Hud("Clock/Seconds gained/Text");
    // A reference to the label's own string, so every later std::stoi(number) reads what the clock
    // shows at that moment.
    const auto& number = Hud("Clock/Icon/Seconds/Label").GetComponent<engine::Text>()->text;
    EXPECT_FALSE(line.ActiveSelf()) << "nothing gained yet";

    struct Case {
        const char* source;
        void (HudFeedbackTest::*gain)();
        const char* shown;
    };
    const Case cases[] = {
        {"a carrot picked on the board", &HudFeedbackTest::PickACarrot, "+3 s"},
        {"the gold-carrot button", &HudFeedbackTest::SpendAGoldCarrot, "+5 s"},
    };
    for (const Case& c : cases) {
        const int before = std::stoi(number);
        (this->*c.gain)();
        ASSERT_TRUE(line.ActiveSelf()) << c.source;
        EXPECT_EQ(line.GetComponent<engine::Text>()->text, c.shown) << c.source;
        // Only a rise is asked for, because the clock runs on during the flight: from 50, a gain
        // of 3 less about one second of play gives roughly 52.
        EXPECT_GT(std::stoi(number), before) << c.source;
        // The line must be gone before the next case, whose wait would otherwise end on this one.
        Seconds(0.5F);
        EXPECT_FALSE(line.ActiveSelf()) << c.source << ": gone within half a second";
    }
}

TEST_F(HudFeedbackTest, ABoostShowsItsTimeLeftShrinkingAndMoreBootsFillItAgain) {
    engine::Node& chip = Hud("Boots");
    const auto* timer = Node("Game/Screens/Gameplay").GetComponent<BootsTimer>();
    EXPECT_FALSE(chip.ActiveSelf());

    // The duration is read before any frame runs, while the boots have not yet been picked.
    const float boost = OnTheRabbit(Type::Boots).GetComponent<PickupBoots>()->m_duration;
    Frames(2);
    ASSERT_TRUE(chip.ActiveSelf());
    EXPECT_NEAR(timer->Fraction(), 1.0F, 0.05F);
    Seconds(boost / 2.0F);
    EXPECT_NEAR(timer->Fraction(), 0.5F, 0.05F);

    // Half a boost is left here, so the second boots bring it to 1.5 boosts. That sum becomes the
    // new whole, and the fraction reads 1 again, not 1.5.
    OnTheRabbit(Type::Boots);
    Frames(2);
    EXPECT_NEAR(timer->Fraction(), 1.0F, 0.05F) << "the longer boost is the new full";
    // Runs out the full 1.5 boosts, with a tenth of a second to spare.
    Seconds(boost * 1.5F + 0.1F);
    EXPECT_FALSE(chip.ActiveSelf()) << "gone with the boost";
    EXPECT_FLOAT_EQ(player->BoostSecondsLeft(), 0.0F);
}

TEST_F(HudFeedbackTest, AChangeOfScreenFadesInButItsButtonsAnswerAtOnce) {
    auto* fade = Node("Game/Overlay/Screen fade").GetComponent<ScreenFade>();
    // Any fade from the start has to be over, or the one seen after the click would prove nothing.
    Seconds(0.5F);
    ASSERT_FALSE(fade->Playing());
    Click(*Hud("Pause").GetComponent<engine::Button>());
    ASSERT_EQ(menus->CurrentMenu(), MenuID::Pause);
    EXPECT_TRUE(fade->Playing());
    EXPECT_GT(fade->m_veil->color.a, 0.0F);

    // Only one frame has passed since the pause click, so the veil still lies over the button when
    // the pointer presses it.
    Click(*Node("Game/Screens/Pause").FindChild("Panel/Resume")->GetComponent<engine::Button>());
    EXPECT_EQ(menus->CurrentMenu(), MenuID::Gameplay) << "pressed through the veil";
    Seconds(0.5F);
    EXPECT_FALSE(fade->Playing());
    EXPECT_FALSE(fade->m_veil->Enabled()) << "a spent veil is not drawn";
}

TEST_F(HudFeedbackTest, AWonLevelBurstsIntoStarsOnItsBannerForLessThanHalfASecond) {
    auto* celebration =
        Node("Game/Screens/End").FindChild("Panel/Won")->GetComponent<Celebration>();
    ASSERT_NE(celebration, nullptr);
    // The level needs a single treasure, so this one wins it without a pickup.
    GameplaySession::ModifyStat(StatsType::Treasure, 1);
    Frames(2);
    ASSERT_EQ(menus->CurrentMenu(), MenuID::End);
    EXPECT_TRUE(celebration->Bursting());
    Seconds(0.25F);
    // The first spark must be one that flies to the right, since its x is tested. It is read again
    // after the burst, so sparks are hidden then, not destroyed.
    const engine::Image& spark = *celebration->m_sparks.front().Get();
    EXPECT_TRUE(spark.GetNode().ActiveInHierarchy());
    EXPECT_GT(spark.GetRectTransform().AnchoredPosition().x, 100.0F) << "on its way out";
    Seconds(0.25F);
    EXPECT_FALSE(celebration->Bursting());
    EXPECT_FALSE(spark.GetNode().ActiveInHierarchy());
}

}  // namespace
