/*
 * Opens the level map through the game controller and checks which levels can be pressed, where
 * the rabbit stands and what a tap or a drag does. SetUp finds the controller and takes the map
 * from it; the tests then change the saved progress and go from the pack choice to the map again
 * to see it take effect. Taps and drags pass through the pointer queue a frame at a time, and the
 * controller's current level index tells whether a level was started. Levels and packs count from
 * zero here, while the labels on the buttons count from one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "flow/GameController.h"
#include "scene/GameScene.h"
#include "screens/ButtonLevelSelect.h"
#include "screens/LevelSelect.h"
#include "screens/LevelSelectBunny.h"
#include "services/GameStats.h"
#include "support/ShippedGame.h"

namespace {

// The level map of the whole game scene, opened as the player opens it, on a 1600 × 900 screen.
class LevelMapScreenTest : public testing_support::ShippedGame {
  protected:
    void SetUp() override {
        ShippedGame::SetUp();
        BuildGame({}, 1);
        game = engine.GetScene().FindObjectOfType<GameController>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use game and
        // map without checking them again.
        ASSERT_NE(game, nullptr);
        map = game->m_levelSelect.Get();
        ASSERT_NE(map, nullptr);
    }

    // From the pack choice, as the back button would leave the map and its pack button open it.
    void Reopen() {
        game->ToDifficultySelect();
        Frames(1);
        game->ToLevelSelect();
        // The scroll to the focused level and a hop take 2 s at most.
        Seconds(2.5F);
    }

    // Takes a zero-based level; at() throws for one past the end, and for a negative one, which
    // the cast turns into a huge index.
    ButtonLevelSelect& ButtonOf(int level) const {
        return *map->Buttons().at(static_cast<std::size_t>(level)).Get();
    }
    static engine::Button& PressableOf(const ButtonLevelSelect& button) {
        return *button.GetNode().GetComponent<engine::Button>();
    }
    // The rabbit stands at the button's position plus the hop offset, not on its centre: with a
    // button at (300, 40) and an offset of (0, 50) it belongs at (300, 90), give or take 0.01.
    bool RabbitOn(int level) const {
        const engine::Vector2 rabbit =
            map->m_bunny->GetNode().GetComponent<engine::RectTransform>()->AnchoredPosition();
        const engine::Vector2 button =
            ButtonOf(level).GetNode().GetComponent<engine::RectTransform>()->AnchoredPosition();
        return engine::Vector2::Distance(rabbit, button + map->m_bunny->m_hopOffsets) < 0.01F;
    }
    // A press and release at the button's centre, through the pointer as a player taps.
    void Tap(const ButtonLevelSelect& button) {
        // The centre is measured once and used for both press and release, so the map must not be
        // moving during a tap.
        const engine::Vector2 at =
            button.GetNode().GetComponent<engine::RectTransform>()->WorldRect().Center();
        engine.GetInput().QueuePointerDown(at);
        Frames(1);
        engine.GetInput().QueuePointerUp(at);
        Frames(1);
    }

    GameController* game = nullptr;
    LevelSelect* map = nullptr;
};

TEST_F(LevelMapScreenTest, OpensOnTheFirstLevelThenHopsToAnUnlockedOneWhichATapStarts) {
    Reopen();
    ASSERT_EQ(map->Buttons().size(), 20U);
    for (int level = 0; level < 20; ++level) {
        EXPECT_EQ(PressableOf(ButtonOf(level)).Interactable(), level == 0) << level;
        EXPECT_EQ(ButtonOf(level).m_levelText->text, std::to_string(level + 1));
    }
    EXPECT_TRUE(RabbitOn(0));
    EXPECT_TRUE(ButtonOf(0).IsPulsing());
    EXPECT_TRUE(ButtonOf(0).GetNode().FindChild("Glow")->ActiveSelf());

    // Unlocks level 1 of pack 0. The steps of Reopen are written out here because the test has to
    // look in during the hop, before its 2.5 seconds are over.
    GameStats::SetLastLevelUnlocked(0, 1);
    game->ToDifficultySelect();
    Frames(1);
    game->ToLevelSelect();
    EXPECT_TRUE(PressableOf(ButtonOf(1)).Interactable());
    EXPECT_FALSE(PressableOf(ButtonOf(2)).Interactable());
    // At 1.5 seconds the rabbit is in mid-hop; the further second below brings the total to the
    // 2.5 that Reopen allows.
    Seconds(1.5F);
    EXPECT_TRUE(map->m_bunny->IsHoping());
    Seconds(1.0F);
    EXPECT_FALSE(map->m_bunny->IsHoping());
    EXPECT_TRUE(RabbitOn(1));
    EXPECT_TRUE(ButtonOf(1).GetNode().FindChild("Glow")->ActiveSelf());
    EXPECT_FALSE(ButtonOf(0).GetNode().FindChild("Glow")->ActiveSelf());

    // A drag that starts on a level moves the map, which carries the button along under the
    // finger: releasing over it is no tap.
    const engine::Vector2 from =
        ButtonOf(1).GetNode().GetComponent<engine::RectTransform>()->WorldRect().Center();
    engine.GetInput().QueuePointerDown(from);
    Frames(1);
    // Ten moves of 20 pixels, one a frame, take the pointer 200 pixels to the left, as a finger
    // would, rather than in one jump.
    for (int step = 1; step <= 10; ++step) {
        engine.GetInput().QueuePointerMove(from + engine::Vector2{-20.0F * step, 0.0F});
        Frames(1);
    }
    // Measured afresh because the button is no longer where the press began. The release then
    // lands on the same button, the one case that could be mistaken for a tap.
    const engine::Vector2 to =
        ButtonOf(1).GetNode().GetComponent<engine::RectTransform>()->WorldRect().Center();
    engine.GetInput().QueuePointerMove(to);
    Frames(1);
    engine.GetInput().QueuePointerUp(to);
    Frames(1);
    // The index is pack, then level. A tap on this button would have made it 0 1, so 0 0 shows
    // that nothing started.
    EXPECT_EQ(game->CurrentLevelIndex(), engine::Vector2Int(0, 0));
    // Lets the map come to rest before Tap measures a button.
    Seconds(2.0F);

    // A locked level takes the tap and starts nothing.
    Tap(ButtonOf(2));
    EXPECT_EQ(game->CurrentLevelIndex(), engine::Vector2Int(0, 0));
    Tap(ButtonOf(1));
    EXPECT_EQ(game->CurrentLevelIndex(), engine::Vector2Int(0, 1));
}

TEST_F(LevelMapScreenTest, APackButtonOpensTheMapOfThatPackUnderItsOwnTitle) {
    // Pack 1 is the second pack, so the save has to reach beyond it before the choice is opened.
    GameStats::SetLastPackUnlocked(2);
    game->ToDifficultySelect();
    Frames(1);
    engine::Node* packButton = engine.GetScene().Find("Game/Screens/Pack choice/Body/Cards/Pack 1");
    ASSERT_NE(packButton, nullptr);
    packButton->GetComponent<engine::Button>()->Click();
    Frames(1);

    EXPECT_EQ(map->Difficulty(), 1);
    EXPECT_EQ(map->Buttons().size(), 20U);
    engine::Node* titles = engine.GetScene().Find("Game/Screens/Level map/Titles");
    ASSERT_NE(titles, nullptr);
    // All three titles are children of one node, and only the open pack's may be active.
    EXPECT_FALSE(titles->FindChild("Title pack_name_easy")->ActiveInHierarchy());
    engine::Node* medium = titles->FindChild("Title pack_name_medium");
    EXPECT_TRUE(medium->ActiveInHierarchy());
    EXPECT_EQ(medium->GetComponent<engine::Text>()->text, "Medium");
    EXPECT_EQ(packButton->FindChild("Name")->GetComponent<engine::Text>()->text, "Medium")
        << "the card and the map name the pack alike";
    EXPECT_FALSE(titles->FindChild("Title pack_name_hard")->ActiveInHierarchy());
}

}  // namespace
