/*
 * Builds the real game scene from the data folder and checks that levels, failures, a continue
 * after a catch and the rabbit's settings come out as the data and the tuning say. A test makes
 * its own engine, starts a level or the menu, runs fixed frames and reads the live components.
 * Tests that need a changed level edit a copy of the data folder and point the resource root at it
 * before making the engine. The fixture restores the root afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "actors/CharacterMotor.h"
#include "actors/PlayerController.h"
#include "actors/PlayerInput.h"
#include "board/GridObject.h"
#include "board/LevelLoader.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/TempFolder.h"
#include "engine/TrailRenderer.h"
#include "flow/GameController.h"
#include "flow/MenuController.h"
#include "scene/GameScene.h"
#include "scene/LevelPacks.h"
#include "scene/PlayerTuning.h"
#include "services/GDPR/GDPRConsentPanel.h"
#include "session/GameplaySession.h"
#include "session/StatsType.h"
#include "support/ReadFile.h"

namespace {

// Uses a fixed step, so game time follows from the count alone: 120 frames are 2 s and 200 frames
// about 3.3 s.
void RunFrames(engine::Engine& engine, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        engine.Tick(1.0F / 60.0F);
    }
}

// Frames of a 3-2-1 countdown at 60 frames a second, and a few more.
constexpr int kPastCountdown = 200;

// The game as --level starts it for a player who has answered the privacy question: the level
// picked, then the countdown run down.
void StartLevel(engine::Engine& engine, int pack, int level) {
    // Has to be stored before the scene is built, or the privacy question would hold the level
    // back.
    engine.GetPreferences().SetInt(GDPR::GDPRConsentPanel::prefFirstTimeKey, 0);
    GameScene::Build(engine.GetScene(), engine::Vector2Int(pack, level));
    RunFrames(engine, kPastCountdown);
}

class GameSceneTest : public testing::Test {
  protected:
    void SetUp() override {
        // The resource root is static and some tests redirect it, so the old value is kept here
        // and put back in TearDown.
        previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(std::filesystem::path(MEADOWDASH_SOURCE_DIR) / "data");
    }
    void TearDown() override { engine::Resources::SetRoot(previousRoot); }

    std::filesystem::path previousRoot;
};

TEST_F(GameSceneTest, EveryShippedLevelIsBuiltOnItsBoardWithTheRabbitOnItsStartCell) {
    const auto packs = LevelPacks::All();
    for (int pack = 0; pack < static_cast<int>(packs.size()); ++pack) {
        for (int level = 0; level < static_cast<int>(packs[pack].Levels().size()); ++level) {
            // Declared before the engine, so that messages logged while the engine and scene are
            // being built are collected too.
            engine::Log::Capture capture;
            // A new engine for each level keeps objects and preferences of the level before out of
            // the counts.
            engine::Engine engine;
            engine.GetPreferences().SetInt(GDPR::GDPRConsentPanel::prefFirstTimeKey, 0);
            GameScene::Build(engine.GetScene(), engine::Vector2Int(pack, level));
            engine.Tick(1.0F / 60.0F);
            const LevelController::Level& record = packs[pack].Levels()[level];

            engine::Node* holder = engine.GetScene().Find("Board/Play area/Level objects");
            ASSERT_NE(holder, nullptr);
            int expected = 0;
            // The objects are counted against the level file, while the start cell further down is
            // compared with the pack row.
            const LevelController::Level file =
                engine.GetScene().FindObjectOfType<LevelLoader>()->LoadLevel(pack, level);
            for (const auto& category : file.ObjectsList()) {
                // Categories add up: counts of 3 and 2 mean that 5 nodes must hang under the
                // holder.
                expected += category.count;
            }
            EXPECT_EQ(static_cast<int>(holder->ChildCount()), expected) << pack << "/" << level;

            engine::Node* rabbit = engine.GetScene().FindWithTag("Player");
            ASSERT_NE(rabbit, nullptr);
            EXPECT_EQ(rabbit->GetComponent<GridObject>()->Index(), record.PlayerStart())
                << pack << "/" << level;
            // A level may build and still have logged an error, so the whole log is searched as
            // well.
            for (const engine::Log::Entry& entry : capture.Entries()) {
                EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
            }
        }
    }
}

// Covers a pack past the end, a level past the end and a negative pack, which must be refused and
// not used as an index.
TEST(GameSceneLevels, UnknownLevelsAreNotOffered) {
    EXPECT_TRUE(GameScene::HasLevel(0, 0));
    EXPECT_FALSE(GameScene::HasLevel(3, 0));
    EXPECT_FALSE(GameScene::HasLevel(0, 99));
    EXPECT_FALSE(GameScene::HasLevel(-1, 0));
}

}  // namespace

namespace {

// A level file edited to one treasure of its row's three, and a shorter clock: the game plays
// the file (won by the one treasure, on the file's clock) and says once that the row disagrees.
TEST_F(GameSceneTest, ALevelFileEditedAgainstItsPackRowIsPlayedAsTheFileSays) {
    // The whole data folder is copied, so the game finds all its files under the new root while
    // the edit leaves the source tree alone.
    engine_test::TempFolder copy;
    std::filesystem::copy(std::filesystem::path(MEADOWDASH_SOURCE_DIR) / "data", copy.Path(),
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path file = copy / "Levels" / "level_0_1.xml";
    std::string text = testing_support::ReadFile(file);
    // The first pair names its type so that the list's element type can be deduced; the second
    // then needs only braces. Each edit replaces the first match in the file.
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"<count>3</count>", "<count>1</count>"},
          {"<Time>28</Time>", "<Time>17</Time>"}}) {
        const std::size_t at = text.find(from);
        // Stops the test if the shipped level no longer holds this text, since the edit would
        // otherwise be missing and the later checks would mislead.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the engine reads it. Binary mode leaves the line ends as they were read.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    // Must come before the engine is made and the level loaded, or the unedited data would be
    // used.
    engine::Resources::SetRoot(copy.Path());

    engine::Log::Capture capture;
    engine::Engine engine;
    StartLevel(engine, 0, 1);
    EXPECT_EQ(GameplaySession::TotalSeconds(), 17.0F);
    // The count has to be exactly 1: the mismatch is reported, but not again on later frames.
    EXPECT_EQ(capture.Count("Level file Levels/level_0_1 disagrees with its pack row, the file is "
                            "played: time 17 s in the file, 28 s in the pack row; treasures 1 in "
                            "the file, 3 in the pack row"),
              1);
    const GameplaySession* session = engine.GetScene().FindObjectOfType<GameplaySession>();
    ASSERT_NE(session, nullptr);
    ASSERT_TRUE(session->IsPlaying());
    // One treasure meets the file's target of 1. By the pack row's 3 the session would still be
    // playing after it.
    GameplaySession::AddStat(StatsType::Treasure);
    EXPECT_TRUE(session->TreasureTargetReached());
    EXPECT_FALSE(session->IsPlaying());
}

// Picked on the map, a level the loader refuses is reported in one line and the map stays.
TEST_F(GameSceneTest, ALevelTheLoaderRefusesLeavesTheMapShown) {
    engine_test::TempFolder copy;
    std::filesystem::copy(std::filesystem::path(MEADOWDASH_SOURCE_DIR) / "data", copy.Path(),
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path file = copy / "Levels" / "level_0_0.xml";
    std::string text = testing_support::ReadFile(file);
    // Finds the first x tag after the first treasure's type. If the type is missing, the inner
    // search gives npos and so does the outer one, so a single assertion covers both.
    const std::size_t cell = text.find("<x>", text.find("<type>Treasure</type>"));
    ASSERT_NE(cell, std::string::npos);
    // Puts a 9 in front of the existing digits, so x 6 becomes 96, far past the last column, 7, of
    // a board 8 cells wide.
    text.replace(cell, 3, "<x>9");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    engine::Resources::SetRoot(copy.Path());

    engine::Log::Capture capture;
    engine::Engine engine;
    engine.GetPreferences().SetInt(GDPR::GDPRConsentPanel::prefFirstTimeKey, 0);
    // No level is asked for, so the game opens on its menus and the level can be picked through
    // the controller as a player would.
    GameScene::Build(engine.GetScene(), std::nullopt);
    RunFrames(engine, 2);
    auto* game = engine.GetScene().FindObjectOfType<GameController>();
    ASSERT_NE(game, nullptr);
    // Brings up the level map first, the screen that must still be shown once the load has failed.
    game->ToLastLevelPlayed();
    RunFrames(engine, 2);
    game->StartLevel(0, 0);
    RunFrames(engine, 2);
    EXPECT_EQ(engine.GetScene().FindObjectOfType<MenuController>()->CurrentMenu(),
              MenuController::MenuID::LevelSelect);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "Level file Levels/level_0_0 is unreadable at line 19, column "
                                 "14: Treasure at (96, 2) is off the 8 x 5 board"));
}

TEST_F(GameSceneTest, AfterACatchTheWolfContinueSendsTheRabbitToItsStartCell) {
    engine::Log::Capture capture;
    engine::Engine engine;
    StartLevel(engine, 0, 4);
    engine::Node* rabbit = engine.GetScene().FindWithTag("Player");
    ASSERT_NE(rabbit, nullptr);
    auto* player = rabbit->GetComponent<PlayerController>();
    auto* cell = rabbit->GetComponent<GridObject>();
    const CellIndex start = cell->Index();
    // Moves the rabbit two cells off its start, as its return could not be told from never having
    // left.
    cell->Snap(start + CellIndex(2, 0));

    // Reports the catch directly, so the test needs no wolf near the rabbit.
    player->Caught();
    EXPECT_FALSE(player->Active());
    // Two seconds of frames, enough for the pause after the catch to end and the end screen to
    // open.
    RunFrames(engine, 120);
    auto* game = engine.GetScene().FindObjectOfType<GameController>();
    ASSERT_TRUE(game->IsGameOver());
    auto* menus = engine.GetScene().FindObjectOfType<MenuController>();
    EXPECT_EQ(menus->CurrentMenu(), MenuController::MenuID::End);

    game->ContinueAfteWolf();
    // The rabbit becomes active again only after a new countdown, so that has to run out before
    // the checks.
    RunFrames(engine, kPastCountdown);
    EXPECT_TRUE(player->Active());
    EXPECT_FALSE(game->IsGameOver());
    EXPECT_EQ(menus->CurrentMenu(), MenuController::MenuID::Gameplay);
    EXPECT_EQ(cell->Index(), start);
    // Cells are one unit wide and the rabbit stands in the middle, so a start cell of (2, 3) means
    // the position (2.5, 3.5, 0).
    EXPECT_EQ(rabbit->Position(), engine::Vector3(start.x + 0.5F, start.y + 0.5F, 0.0F));
}

}  // namespace

namespace {

// One value the level scene gives the rabbit, read back from its live components.
struct RabbitSetting {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing. All
    // values are read as float, enum and integer ones by a cast, so that one table and one
    // comparison serve them all.
    float (*read)(const engine::Node& rabbit);
    float expected;
};

// Dereferences without a check, so it may be used only on a node that carries the component; the
// same goes for TrailOf.
const CharacterMotor& MotorOf(const engine::Node& rabbit) {
    return *rabbit.GetComponent<CharacterMotor>();
}

const engine::TrailRenderer& TrailOf(const engine::Node& rabbit) {
    return *rabbit.GetComponent<engine::TrailRenderer>();
}

const std::vector<RabbitSetting>& RabbitSettings() {
    // Built on the first call and shared by later ones, which makes it fine to return a reference.
    static const std::vector<RabbitSetting> kRows{
        {"motor movement type",
         [](const engine::Node& r) { return static_cast<float>(MotorOf(r).m_movementType); },
         static_cast<float>(MovementType::Constant)},
        {"motor glide speed",
         [](const engine::Node& r) { return MotorOf(r).m_constantMovementSpeed; },
         PlayerTuning::kGlideSpeed},
        {"motor hop duration", [](const engine::Node& r) { return MotorOf(r).Duration(); },
         PlayerTuning::kHopDuration},
        {"motor default hop duration",
         [](const engine::Node& r) { return MotorOf(r).DefaultDuration(); },
         PlayerTuning::kHopDuration},
        {"motor max hop scale", [](const engine::Node& r) { return MotorOf(r).m_maxHopScale; },
         PlayerTuning::kMaxHopScale},
        {"motor speed multiplier",
         [](const engine::Node& r) { return MotorOf(r).SpeedMultiplier(); }, 1.0F},
        {"input dead zone",
         [](const engine::Node& r) { return r.GetComponent<PlayerInput>()->InputDeadzone; },
         PlayerTuning::kInputDeadzone},
        {"player caught fade",
         [](const engine::Node& r) {
             return r.GetComponent<PlayerController>()->m_caughtAnimationDuration;
         },
         PlayerTuning::kCaughtFadeDuration},
        {"trigger radius",
         [](const engine::Node& r) { return r.GetComponent<engine::Collider2D>()->radius; }, 0.4F},
        {"trail start width", [](const engine::Node& r) { return TrailOf(r).startWidth; }, 0.5F},
        {"trail end width", [](const engine::Node& r) { return TrailOf(r).endWidth; }, 0.1F},
        {"trail time", [](const engine::Node& r) { return TrailOf(r).time; }, 0.4F},
        {"trail start alpha", [](const engine::Node& r) { return TrailOf(r).startColor.a; }, 0.85F},
        {"trail sorting order",
         [](const engine::Node& r) { return static_cast<float>(TrailOf(r).sortingOrder); }, 4.0F},
    };
    return kRows;
}

// Goes through the whole table even after a mismatch, and the when text tells which stage of the
// test a failing row belongs to.
void ExpectRabbitSettings(const engine::Node& rabbit, const char* when) {
    for (const RabbitSetting& row : RabbitSettings()) {
        EXPECT_FLOAT_EQ(row.read(rabbit), row.expected) << row.name << ", " << when;
    }
}

// A motor that took its fields only after waking would put its hop duration back to the
// default on every reset, so each of them is checked after one.
TEST_F(GameSceneTest, TheRabbitKeepsEveryTunedValueThroughItsFirstFramesAndItsResets) {
    engine::Engine engine;
    StartLevel(engine, 0, 0);
    engine::Node* rabbit = engine.GetScene().FindWithTag("Player");
    ASSERT_NE(rabbit, nullptr);
    auto* player = rabbit->GetComponent<PlayerController>();
    // The table reads the motor from the node, while the resets go through the player, so both
    // must mean the same motor.
    ASSERT_EQ(player->Motor(), rabbit->GetComponent<CharacterMotor>());

    RunFrames(engine, 5);
    ExpectRabbitSettings(*rabbit, "after the first frames");
    player->Reset();
    RunFrames(engine, 2);
    ExpectRabbitSettings(*rabbit, "after the player's reset");
    // The motor is also reset on its own, since its reset can be called without the player's.
    player->Motor()->Reset();
    RunFrames(engine, 2);
    ExpectRabbitSettings(*rabbit, "after the motor's reset");
}

TEST_F(GameSceneTest, AfterAResetTheRabbitsHopTakesTheTunedTime) {
    engine::Engine engine;
    StartLevel(engine, 0, 0);
    engine::Node* rabbit = engine.GetScene().FindWithTag("Player");
    ASSERT_NE(rabbit, nullptr);
    auto* player = rabbit->GetComponent<PlayerController>();
    RunFrames(engine, 2);
    player->Reset();

    // The first cell right of level 0/0's start is free.
    player->Hop(CellIndex(1, 0));
    // If the hop had not begun, the loop would end at once with a count of 0.
    ASSERT_TRUE(player->Motor()->Busy());
    int frames = 0;
    // The limit of 600 frames, 10 s of game time, ends the loop if the motor stays busy for good;
    // the count then fails the check below.
    while (player->Motor()->Busy() && frames < 600) {
        RunFrames(engine, 1);
        ++frames;
    }
    // Turns seconds into frames: a hop of 0.25 s would be 15 frames. One frame of tolerance allows
    // for the hop starting or ending partway through a step.
    const float expected = PlayerTuning::kHopDuration * 60.0F;
    EXPECT_NEAR(static_cast<float>(frames), expected, 1.0F);
}

}  // namespace
