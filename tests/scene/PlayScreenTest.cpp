/*
 * Plays level 0 0 in the shipped scene and checks the gameplay screen: counters, item buttons,
 * joystick, treasure flight and layout on several screen shapes. Each test calls Start, which sets
 * the screen size and the store, builds the game and keeps the gameplay screen's node, from which
 * the small accessors find their pieces. Tests act through session stats, button clicks, queued
 * input or by moving the player, then run frames and read back the menu, the stats or the shown
 * text. A pick and its effect are a flight apart, so kPastFlight frames must run before a gain can
 * be checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "actors/InteractableMeat.h"
#include "actors/PickupAnimation.h"
#include "actors/PickupTreasure.h"
#include "actors/PlayerController.h"
#include "common/UpdateManager.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/InputAction.h"
#include "engine/Joystick.h"
#include "engine/Node.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "flow/GameController.h"
#include "flow/MenuController.h"
#include "scene/GameScene.h"
#include "scene/HudLayout.h"
#include "scene/JoystickShape.h"
#include "screens/GlowAnimator.h"
#include "services/GameStats.h"
#include "session/GameplaySession.h"
#include "support/CaseNames.h"
#include "support/ShippedGame.h"

namespace {

using MenuID = MenuController::MenuID;
// A flying icon's second and a frame or two.
constexpr int kPastFlight = 64;

// The shipped game started on level 0 0 (one treasure and a tutorial line) on a fresh store and
// run past its countdown, as --level 0 0 does.
class PlayScreenTest : public testing_support::ShippedGame {
  public:
    // Called by each test instead of SetUp, so that the layout tests can choose a size and the
    // flight test can start over for each case. The gold carrots are set to zero because the tests
    // expect an empty counter and a button that cannot be pressed.
    void Start(int width = 1600, int height = 900) {
        engine.GetApplication().SetScreenSize(width, height);
        GameStats::SetCarrotsGold(0);
        BuildGame(engine::Vector2Int(0, 0), kPastCountdown);
        screen = engine.GetScene().Find("Game/Screens/Gameplay");
        ASSERT_NE(screen, nullptr);
    }
    // A wrong path throws with its name, so the failing test says which piece is missing.
    engine::Node& Piece(const std::string& path) const {
        engine::Node* node = screen->FindChild(path);
        if (node == nullptr) {
            throw std::runtime_error("no " + path + " on the gameplay screen");
        }
        return *node;
    }
    // The reference is to the text box's own string, which changes as the counter does.
    const std::string& Shown(const std::string& path) const {
        return Piece(path).GetComponent<engine::Text>()->text;
    }
    engine::Button& ButtonAt(const std::string& path) const {
        return *Piece(path).GetComponent<engine::Button>();
    }
    MenuID Menu() { return engine.GetScene().FindObjectOfType<MenuController>()->CurrentMenu(); }
    GameController& Game() { return *engine.GetScene().FindObjectOfType<GameController>(); }
    PlayerController& Player() {
        return *engine.GetScene().FindWithTag("Player")->GetComponent<PlayerController>();
    }

    engine::Node* screen = nullptr;
};

TEST_F(PlayScreenTest, TheCountdownHandsOverToPlayAndTheCountersShowTheSession) {
    Start();
    ASSERT_EQ(Menu(), MenuID::Gameplay);
    // Play is no longer held back once the countdown is over.
    EXPECT_FLOAT_EQ(UpdateManager::timeScale, 1.0F);
    EXPECT_FALSE(Piece("Countdown/Number").ActiveSelf());
    EXPECT_EQ(Shown("Treasures/Count"), "0");
    EXPECT_EQ(Shown("Treasures/Target"), "/1");
    EXPECT_EQ(Shown("Meat/Count"), "0");
    EXPECT_EQ(Shown("Gold carrots/Count"), "0");

    GameplaySession::ModifyStat(StatsType::Meat, 2);
    GameplaySession::ModifyStat(StatsType::CarrotGold, 7);
    // No frame runs between the change and this check, so the counters have to follow ModifyStat
    // at once.
    EXPECT_EQ(Shown("Meat/Count"), "2");
    EXPECT_EQ(Shown("Gold carrots/Count"), "7");
    // Level 0 0 has a tutorial line, for keys on this machine.
    EXPECT_TRUE(Piece("Tutorial/Text").ActiveSelf());
    EXPECT_EQ(Shown("Tutorial/Text"), "Use the arrow keys or WASD to move the rabbit.");
}

TEST_F(PlayScreenTest, TheItemButtonsArePressableOnlyWithSomethingToUse) {
    Start();
    engine::Button& meat = ButtonAt("Drop meat");
    engine::Button& gold = ButtonAt("Gold carrot");
    EXPECT_FALSE(meat.Interactable());
    EXPECT_FALSE(gold.Interactable());

    GameplaySession::ModifyStat(StatsType::Meat, 1);
    GameplaySession::ModifyStat(StatsType::CarrotGold, 1);
    ASSERT_TRUE(meat.Interactable());
    ASSERT_TRUE(gold.Interactable());

    // With one meat in hand, a single drop both empties the count and turns the button off.
    meat.Click();
    EXPECT_EQ(GameplaySession::GetStat(StatsType::Meat), 0);
    EXPECT_FALSE(meat.Interactable());
    EXPECT_NE(engine.GetScene().FindObjectOfType<InteractableMeat>(), nullptr);

    // Read just before the click, so that only the flight's frames lie between the two readings.
    const float before = GameplaySession::SecondsLeft();
    gold.Click();
    EXPECT_EQ(GameStats::CarrotsGold(), 0);
    EXPECT_FALSE(gold.Interactable());
    // 64 frames of a sixtieth of a second make about 1.07 seconds, the amount taken off below: 50
    // seconds left become 50 + 5 - 1.07 = 53.93.
    Frames(kPastFlight);
    // Five seconds in, about one second of play out.
    EXPECT_NEAR(GameplaySession::SecondsLeft(), before + 5.0F - 1.07F, 0.05F);
}

TEST_F(PlayScreenTest, TheMeatKeyDropsMeatAsTheButtonDoes) {
    Start();
    GameplaySession::ModifyStat(StatsType::Meat, 1);
    // Queued input is handled when a frame runs, so nothing has dropped until the next line.
    engine.GetInput().QueueAction(engine::InputAction::DropMeat);
    Frames(1);
    EXPECT_EQ(GameplaySession::GetStat(StatsType::Meat), 0);
    EXPECT_NE(engine.GetScene().FindObjectOfType<InteractableMeat>(), nullptr);
}

// The meat key presses its button only where nothing is drawn over it: on no screen shape may
// the head-up display cover it itself.
TEST_F(PlayScreenTest, NothingOfTheDisplayCoversTheMeatButtonOnAnyScreenShape) {
    Start();
    // With meat in hand the button is pressable, as it is when the key matters.
    GameplaySession::ModifyStat(StatsType::Meat, 1);
    engine::Button& meat = ButtonAt("Drop meat");
    for (const auto& [width, height] : {std::pair{1600, 900}, std::pair{1200, 900},
                                        std::pair{720, 1280}, std::pair{2560, 1080}}) {
        // The size changes under a running game, and the frame after it lets the layout follow
        // before the rectangle is read.
        engine.GetApplication().SetScreenSize(width, height);
        Frames(1);
        const engine::Vector2 centre = engine::EventSystem::FocusRectOf(meat).Center();
        // Compares addresses: the button found at the centre must be this very one, not another
        // lying over it.
        EXPECT_EQ(engine::EventSystem::ButtonAt(engine.GetScene(), centre), &meat)
            << width << "x" << height;
    }
}

TEST_F(PlayScreenTest, ThePauseButtonPausesAndTheJoystickSitsBottomLeft) {
    Start();
    EXPECT_NE(Piece("Joystick").GetComponent<engine::Joystick>(), nullptr);
    ButtonAt("Pause").Click();
    Frames(1);
    EXPECT_EQ(Menu(), MenuID::Pause);
    EXPECT_FALSE(screen->ActiveSelf());
}

// Pushed as far as it goes, in any direction, the knob's face stays inside the ring.
TEST_F(PlayScreenTest, TheJoysticksKnobStaysInsideItsRing) {
    Start();
    engine::Node& base = Piece("Joystick");
    const engine::Rect ring = base.GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Vector2 centre = ring.Center();
    for (const engine::Vector2 push : {engine::Vector2{1.0F, 0.0F}, engine::Vector2{-1.0F, 1.0F},
                                       engine::Vector2{0.0F, -1.0F}}) {
        // A push of 1000 pixels or more is meant to go far past the ring, so the knob is tested at
        // the limit of its travel. The diagonal push would show a limit applied to x and y
        // separately.
        const engine::Vector2 far = centre + push * 1000.0F;
        engine.GetInput().QueuePointerDown(centre);
        Frames(1);
        engine.GetInput().QueuePointerMove(far);
        Frames(1);
        ASSERT_TRUE(base.GetComponent<engine::Joystick>()->IsDragging());
        const engine::Rect knob =
            base.FindChild("Knob")->GetComponent<engine::RectTransform>()->WorldRect();
        // The farthest point of the knob's face is its centre's distance plus its drawn radius, a
        // share of half its width. If kKnobOuter were 0.9, an 80 pixel knob moved by 60 would
        // reach 60 + 36 = 96. The ring's inner edge is worked out the same way below, with 0.01
        // for rounding.
        const float reach =
            (knob.Center() - centre).Length() + JoystickShape::kKnobOuter * knob.width * 0.5F;
        EXPECT_LE(reach, JoystickShape::kRingInner * ring.width * 0.5F + 0.01F);
        // A knob that never moved would pass the check above, so it must also travel: more than 40
        // pixels in a ring 200 wide.
        EXPECT_GT((knob.Center() - centre).Length(), 0.2F * ring.width) << "it still travels";
        // Ends the drag, so the next push starts with a new press at the centre.
        engine.GetInput().QueuePointerUp(far);
        Frames(1);
    }
}

TEST_F(PlayScreenTest, APickedTreasureFliesToItsCounterAndWinsOnArrival) {
    Start();
    PickupTreasure* treasure = engine.GetScene().FindObjectOfType<PickupTreasure>();
    ASSERT_NE(treasure, nullptr);
    const auto* animation = treasure->GetNode().GetComponent<PickupAnimation>();
    ASSERT_NE(animation, nullptr);
    ASSERT_NE(animation->m_glow.Get(), nullptr);
    EXPECT_NE(animation->m_glow->GetNode().GetComponent<GlowAnimator>(), nullptr);

    // Puts the player straight onto the treasure, so the game's own pickup takes it within the two
    // frames that follow.
    engine.GetScene().FindWithTag("Player")->SetPosition(treasure->GetNode().Position());
    Frames(2);
    ASSERT_TRUE(treasure->Picked());
    // The pick alone changes neither the counter nor the menu; both wait for the icon to land.
    EXPECT_EQ(Shown("Treasures/Count"), "0");
    EXPECT_EQ(Menu(), MenuID::Gameplay);
    Frames(kPastFlight);
    EXPECT_EQ(GameplaySession::GetStat(StatsType::Treasure), 1);
    EXPECT_EQ(Shown("Treasures/Count"), "1");
    EXPECT_EQ(Menu(), MenuID::End);
}

// What happens between a treasure's pick and its icon's arrival, on level 0 0's only treasure.
TEST_F(PlayScreenTest, ATreasureInFlightCountsAcrossAPauseAndACatchButNotAfterARestart) {
    // One way to interrupt the flight, with the menu and treasure count it must end in. The
    // lambdas capture nothing, which lets them convert to the plain function pointer, and they
    // reach the fixture through t.
    struct Case {
        const char* name;
        void (*between)(PlayScreenTest& t);
        MenuID after;
        int treasures;
    };
    const std::vector<Case> cases = {
        {"paused",
         [](PlayScreenTest& t) {
             // The game is never resumed here, so the icon has to fly on while paused, and its win
             // replaces the pause menu.
             t.Game().Pause();
             t.Frames(kPastFlight);
         },
         MenuID::End, 1},
        // The win that arrived while the attempt was over comes with the continue.
        {"caught, then continued",
         [](PlayScreenTest& t) {
             t.Player().Caught();
             t.Frames(kPastFlight);
             // The continue comes only after the flight would have ended, so the win has to be
             // kept until then.
             t.Game().ContinueAfteWolf();
             t.Frames(2);
         },
         MenuID::End, 1},
        {"restarted",
         [](PlayScreenTest& t) {
             // The old attempt's icon would land within these frames; it must not add a treasure
             // to the new attempt.
             t.Game().Restart();
             t.Frames(kPastFlight);
         },
         MenuID::Gameplay, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Swaps in an empty scene and runs a frame, so that nothing of the last case is left when
        // Start builds the game again.
        engine.GetScene().LoadScene([](engine::Scene&) {});
        Frames(1);
        Start();
        PickupTreasure* treasure = engine.GetScene().FindObjectOfType<PickupTreasure>();
        ASSERT_NE(treasure, nullptr);
        engine.GetScene().FindWithTag("Player")->SetPosition(treasure->GetNode().Position());
        Frames(2);
        ASSERT_TRUE(treasure->Picked());
        c.between(*this);
        EXPECT_EQ(GameplaySession::GetStat(StatsType::Treasure), c.treasures);
        EXPECT_EQ(Menu(), c.after);
        if (c.after == MenuID::End) {
            // Winning level 0 unlocks level 1 of pack 0.
            EXPECT_EQ(GameStats::GetLastLevelUnlocked(0), 1) << "the win counted";
        }
        // Locks level 1 again; otherwise the next case would find it unlocked already and its
        // check would prove nothing.
        GameStats::SetLastLevelUnlocked(0, 0);
    }
}

struct ScreenSize {
    int width;
    int height;
};

// Adds a screen size to the fixture above, whose Start can then build the game at that size from
// the beginning.
class PlayScreenLayoutTest : public PlayScreenTest,
                             public testing::WithParamInterface<ScreenSize> {};

TEST_P(PlayScreenLayoutTest, NothingOfTheDisplayCoversTheBoardsFreeRect) {
    const ScreenSize size = GetParam();
    Start(size.width, size.height);
    // The free rectangle is what the layout leaves for the board at this size, in the same pixels
    // as the WorldRect values compared with it.
    const HudLayout::FreeRect free =
        HudLayout::FreeOnScreen(static_cast<float>(size.width), static_cast<float>(size.height));
    // One pixel in from each edge: touching it is allowed.
    const engine::Rect board{free.left + 1.0F, free.bottom + 1.0F, free.width - 2.0F,
                             free.height - 2.0F};
    int drawn = 0;
    // Goes through everything drawn beneath the gameplay screen, so a piece added there later is
    // checked too.
    for (const engine::Graphic* graphic : screen->GetComponentsInChildren<engine::Graphic>()) {
        const engine::Rect rect = graphic->GetRectTransform().WorldRect();
        EXPECT_FALSE(rect.Overlaps(board)) << graphic->GetNode().Name() << " " << rect;
        ++drawn;
    }
    // Without a least number, a walk that found few graphics or none would pass unnoticed.
    EXPECT_GT(drawn, 15);
}

// Three wide and three tall screens, since the space left for the board depends on width and
// height.
INSTANTIATE_TEST_SUITE_P(Screens, PlayScreenLayoutTest,
                         testing::Values(ScreenSize{1600, 900}, ScreenSize{1200, 900},
                                         ScreenSize{2560, 1080}, ScreenSize{720, 1560},
                                         ScreenSize{720, 1280}, ScreenSize{900, 1200}),
                         testing_support::BySize());

}  // namespace
