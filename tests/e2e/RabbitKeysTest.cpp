#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "actors/InteractableMeat.h"
#include "actors/PlayerController.h"
#include "board/Grid.h"
#include "board/GridObject.h"
#include "common/UpdateManager.h"
#include "desktop/SdlInput.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/TempFolder.h"
#include "engine/Text.h"
#include "engine/Vector2Int.h"
#include "flow/GameController.h"
#include "flow/MenuController.h"
#include "screens/DisplayStat.h"
#include "services/GameStats.h"
#include "session/GameplaySession.h"
#include "support/ShippedGame.h"

namespace {

namespace fs = std::filesystem;

struct Key {
    // Seconds from the start of the run.
    float at;
    const char* name;
    bool down;
};

struct Object {
    const char* type;
    std::vector<CellIndex> cells;
};

// The rabbit steered by the keyboard the way a player's keys reach it: key events into
// SdlInput, which sets the engine's axes before every frame as the desktop loop does, then the
// rabbit's PlayerInput and PlayerController. The game is the shipped one, on an 8 x 3 board of
// its own with the rabbit on (1, 1).
class RabbitKeys : public testing_support::ShippedGame {
  protected:
    static constexpr CellIndex kStart{1, 1};

    void Open(const std::vector<Object>& objects) {
        fs::create_directories(m_folder / "Levels");
        fs::copy(fs::path(MEADOWDASH_SOURCE_DIR) / "data" / "Languages", m_folder / "Languages");
        std::ofstream(m_folder / "Levels" / "level_0_0.xml") << LevelFile(objects);
        engine::Resources::SetRoot(m_folder.Path());
        BuildGame();
        game = engine.GetScene().FindObjectOfType<GameController>();
        player = engine.GetScene().FindObjectOfType<PlayerController>();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(player, nullptr);
    }

    void StartLevel() {
        game->StartLevel(0, 0);
        Frames(kPastCountdown);
    }

    // Plays the keys at their times, each before the frame it falls in, for seconds in all.
    void Play(const std::vector<Key>& keys, float seconds) {
        float time = 0.0F;
        std::size_t next = 0;
        for (int frame = 0; frame * kFrame < seconds; ++frame) {
            time += kFrame;
            for (; next < keys.size() && keys[next].at <= time; ++next) {
                input.SetKey(keys[next].name, keys[next].down);
            }
            input.UpdateAxes(kFrame);
            engine.Tick(kFrame);
        }
    }

    // A key pressed at 0 and let go after seconds, then a second to come to rest.
    void Tap(const char* name, float seconds) {
        Play({{0.0F, name, true}, {seconds, name, false}}, seconds + 1.0F);
    }

    ::GridObject& Rabbit() const { return *player->GridObject(); }
    engine::Vector3 Where() const { return player->GetNode().Position(); }

    // The cell the rabbit rests on, checked to be still and on that cell's centre.
    CellIndex RestingCell() {
        const engine::Vector3 before = Where();
        Frames(10);
        EXPECT_EQ(Where(), before) << "still moving";
        const engine::Vector2 centre = Rabbit().Grid()->GetPosition(Rabbit().Index());
        EXPECT_EQ(Where(), engine::Vector3(centre.x, centre.y, 0.0F)) << "between cells";
        return Rabbit().Index();
    }

    GameController* game = nullptr;
    PlayerController* player = nullptr;
    SdlInput input{engine.GetInput(), engine.GetKeyBindings()};

  private:
    static std::string LevelFile(const std::vector<Object>& objects) {
        std::string text =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Level>"
            "<MatrixSize><x>8</x><y>3</y></MatrixSize>"
            "<PlayerStart><x>1</x><y>1</y></PlayerStart><Time>60</Time><ObjectsList>";
        for (const Object& object : objects) {
            text += std::string("<ObjectCache><type>") + object.type + "</type><count>" +
                    std::to_string(object.cells.size()) + "</count><CachedPositions>";
            for (const CellIndex& cell : object.cells) {
                text += "<Vector2Int><x>" + std::to_string(cell.x) + "</x><y>" +
                        std::to_string(cell.y) + "</y></Vector2Int>";
            }
            text += "</CachedPositions></ObjectCache>";
        }
        return text + "</ObjectsList></Level>\n";
    }

    engine_test::TempFolder m_folder;
};

// A treasure in the far corner keeps the level from being won.
const Object kTreasure{"Treasure", {{7, 2}}};

TEST_F(RabbitKeys, AnyTapMovesOneCellAndALongerPressOnToTheNextCentre) {
    const struct {
        float seconds;
        int cells;
    } taps[] = {{0.01F, 1}, {0.03F, 1}, {0.08F, 1}, {0.1F, 1},
                {0.12F, 1}, {0.15F, 1}, {0.2F, 1},  {0.3F, 2}};
    Open({kTreasure});
    StartLevel();
    for (const auto& tap : taps) {
        SCOPED_TRACE(std::to_string(tap.seconds) + " s");
        Rabbit().Snap(kStart);
        Tap("right", tap.seconds);
        EXPECT_EQ(RestingCell(), kStart + CellIndex(tap.cells, 0));
    }
}

TEST_F(RabbitKeys, EachOfFiveQuickTapsCountsACell) {
    Open({kTreasure});
    StartLevel();
    std::vector<Key> keys;
    for (int k = 0; k < 5; ++k) {
        keys.push_back({0.16F * static_cast<float>(k), "right", true});
        keys.push_back({0.16F * static_cast<float>(k) + 0.08F, "right", false});
    }
    Play(keys, 2.5F);
    EXPECT_EQ(RestingCell(), kStart + CellIndex(5, 0));
}

// Trees over (1, 1) and (2, 1): going right, up opens at (3, 1). Up tapped and let go before
// the rabbit gets there is taken there.
TEST_F(RabbitKeys, ATurnPressedBeforeTheCrossingIsTakenAtIt) {
    Open({kTreasure, {"Trees", {{1, 2}, {2, 2}, {4, 2}}}});
    StartLevel();
    Play(
        {{0.0F, "right", true}, {0.35F, "up", true}, {0.40F, "up", false}, {0.40F, "right", false}},
        2.0F);
    EXPECT_EQ(RestingCell(), CellIndex(3, 2));
}

TEST_F(RabbitKeys, APressTheOtherWayTurnsBackAtOnce) {
    Open({kTreasure});
    StartLevel();
    Play({{0.0F, "right", true},
          {0.2F, "right", false},
          {0.2F, "left", true},
          {0.25F, "left", false}},
         1.0F);
    EXPECT_EQ(RestingCell(), kStart);
}

// The pause key in mid-step: the rabbit stands where it is through the pause and the countdown
// after it, then ends its step.
TEST_F(RabbitKeys, AStepUnderWayWaitsOutAPause) {
    Open({kTreasure});
    StartLevel();
    Play({{0.0F, "right", true}, {0.05F, "right", false}, {0.1F, "p", true}, {0.15F, "p", false}},
         0.2F);
    ASSERT_EQ(engine.GetScene().FindObjectOfType<MenuController>()->CurrentMenu(),
              MenuController::MenuID::Pause);
    const engine::Vector3 paused = Where();
    ASSERT_GT(paused.x, 1.5F);
    // Right held through the pause and the countdown and let go just after is no second press.
    Play({{0.0F, "right", true}, {0.5F, "p", true}, {0.55F, "p", false}}, 1.0F);
    for (int frame = 0; frame < 300 && UpdateManager::timeScale == 0.0F; ++frame) {
        EXPECT_EQ(Where(), paused);
        Play({}, kFrame);
    }
    Play({{0.05F, "right", false}}, 1.0F);
    EXPECT_EQ(RestingCell(), kStart + CellIndex(1, 0));
}

// The clock runs out in mid-step; seconds bought with gold carrots let play go on from there.
TEST_F(RabbitKeys, ALevelContinuedFromMidStepSettlesOnTheCentre) {
    Open({kTreasure});
    StartLevel();
    Play({{0.0F, "right", true}, {0.05F, "right", false}}, 0.1F);
    game->GameOverTime();
    Frames(2);
    ASSERT_NE(Where().x, 1.5F);
    GameStats::SetCarrotsGold(1);
    game->ContinueAfterTime(1);
    Frames(kPastCountdown);
    EXPECT_EQ(RestingCell(), kStart);
}

TEST_F(RabbitKeys, AKeyPushedIntoATreeLeavesTheRabbitOnItsCentre) {
    Open({kTreasure, {"Trees", {{2, 1}}}});
    StartLevel();
    Play({{0.0F, "right", true}}, 0.5F);
    EXPECT_EQ(RestingCell(), kStart);
}

// Outside play the motor hears nothing: not during the countdown, not on the pause screen, not
// on the main menu the board was left for, where the arrows walk the menus.
TEST_F(RabbitKeys, TheKeysDoNotMoveTheRabbitOutsidePlay) {
    Open({kTreasure});
    game->StartLevel(0, 0);
    const engine::Vector3 start = Where();
    Play({{0.0F, "right", true}, {2.0F, "right", false}}, 2.5F);
    EXPECT_EQ(Where(), start) << "countdown";
    Frames(kPastCountdown);

    game->Pause();
    Play({{0.0F, "left", true}, {1.0F, "left", false}}, 1.5F);
    EXPECT_EQ(Where(), start) << "pause";

    game->QuitGame();
    Frames(2);
    ASSERT_EQ(engine.GetScene().FindObjectOfType<MenuController>()->CurrentMenu(),
              MenuController::MenuID::Main);
    Play({{0.0F, "left", true}, {1.0F, "left", false}}, 1.5F);
    Play({{0.0F, "right", true}, {1.0F, "right", false}}, 1.5F);
    EXPECT_EQ(Where(), start) << "main menu";

    // Back in play the same keys steer again.
    StartLevel();
    Tap("right", 0.1F);
    EXPECT_EQ(RestingCell(), kStart + CellIndex(1, 0));
}

// The meat key drops the piece the moment it is picked up, while its icon is still on its way;
// the counter shows what is left and the icon's landing adds nothing.
TEST_F(RabbitKeys, MeatPickedUpCanBeDroppedAtOnce) {
    Open({kTreasure, {"Meat", {{2, 1}}}});
    StartLevel();
    input.SetKey("right", true);
    for (int frame = 0; frame < 60 && GameplaySession::GetStat(StatsType::Meat) == 0; ++frame) {
        input.UpdateAxes(kFrame);
        engine.Tick(kFrame);
    }
    ASSERT_EQ(GameplaySession::GetStat(StatsType::Meat), 1);
    Play({{0.0F, "right", false}, {0.0F, "m", true}, {0.05F, "m", false}}, 0.1F);

    EXPECT_EQ(engine.GetScene().FindObjectsOfType<InteractableMeat>().size(), 1U);
    EXPECT_EQ(GameplaySession::GetStat(StatsType::Meat), 0);
    Frames(120);
    EXPECT_EQ(GameplaySession::GetStat(StatsType::Meat), 0);
    for (const DisplayStat* counter : engine.GetScene().FindObjectsOfType<DisplayStat>()) {
        if (counter->m_type == StatsType::Meat) {
            EXPECT_EQ(counter->GetNode().GetComponentInChildren<engine::Text>()->text, "0");
        }
    }
}

}  // namespace
