/*
 * Runs the desktop program headless on one shipped level, with a script that holds right by key or
 * by joystick, and checks the cell the rabbit ends on. The expected cell is worked out beforehand
 * from the same level file, so it follows the level's layout. During the run a probe in the scene
 * copies the rabbit's cell into a local of the test, which is compared once the run is over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "board/GridObject.h"
#include "board/LevelLoader.h"
#include "desktop/CommandLine.h"
#include "desktop/DesktopApp.h"
#include "e2e/ConsentAnswered.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "scene/GameScene.h"
#include "scene/PlayerTuning.h"

namespace {

namespace fs = std::filesystem;

// Remembers where the rabbit stands, every frame, for the test to read after the run.
class RabbitProbe final : public engine::Component {
  public:
    // The probe writes through this reference, so the cell has to outlive the scene the probe is
    // added to.
    explicit RabbitProbe(CellIndex& cell) : m_cell(cell) {}

  protected:
    void LateUpdate() override {
        if (engine::Node* rabbit = GetScene().FindWithTag("Player")) {
            m_cell = rabbit->GetComponent<GridObject>()->Index();
        }
    }

  private:
    CellIndex& m_cell;
};

// The first cell right of start that a tree, rock or cave blocks (or the board's edge).
int FirstBlockedColumn(const LevelController::Level& level) {
    using Type = LevelController::GridObjectType;
    // Starting from the width makes the edge count as a blocker: on a board 8 wide with a free row
    // the result is 8, and the caller's minus one gives column 7, the last.
    int blocked = level.MatrixSize().x;
    for (const auto& category : level.ObjectsList()) {
        if (category.type != Type::Trees && category.type != Type::Rocks &&
            category.type != Type::Cave) {
            continue;
        }
        for (const CellIndex& cell : category.CachedPositions()) {
            if (cell.y == level.PlayerStart().y && cell.x > level.PlayerStart().x) {
                // The cells may come in any order, so the nearest is kept: from column 1, blockers
                // at 5 and 3 give 3.
                blocked = std::min(blocked, cell.x);
            }
        }
    }
    return blocked;
}

// Two seconds to the right once the level's countdown is over, by key and by dragging the
// on-screen joystick (its centre sits 170 reference pixels from the bottom-left corner).
class PlayLevel : public testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(
    Steering, PlayLevel,
    testing::Values(
        "3.40 key right down\n5.40 key right up\n",
        "3.40 pointer 170 730 down\n3.40 pointer 300 730 move\n5.40 pointer 300 730 up\n"),
    [](const testing::TestParamInfo<const char*>& info) {
        return info.index == 0 ? "ArrowKeys" : "OnScreenJoystick";
    });

TEST_P(PlayLevel, HoldingRightGlidesTheRabbitAlongItsRowUpToTheFirstTree) {
    const fs::path folder =
        fs::temp_directory_path() / ("meadowdash-play-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    e2e_test::AnswerConsentBeforeTheRun(folder);
    const fs::path script = folder / "right.txt";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the run reads it.
    std::ofstream(script) << GetParam();

    constexpr int kPack = 0;
    constexpr int kLevel = 3;
    const fs::path data = fs::path(MEADOWDASH_SOURCE_DIR) / "data";
    std::ifstream file(data / "Levels" /
                       ("level_" + std::to_string(kPack) + "_" + std::to_string(kLevel) + ".xml"));
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    const LevelController::Level level = LevelLoader::ParseLevel(text, "level");
    // The cast drops a part cell: a speed of 3.7 cells a second would give 7 columns in two
    // seconds.
    const int reach = level.PlayerStart().x + static_cast<int>(2.0F * PlayerTuning::kGlideSpeed);
    const int expected = std::min(reach, FirstBlockedColumn(level) - 1);
    // Without a blocker inside that reach the run would end by time alone and prove nothing about
    // stopping.
    ASSERT_LT(expected, reach) << "the level should put a tree in the rabbit's way";

    const CommandLine options =
        CommandLine::Parse({"--headless", "--frames", "360", "--input-script", script.string(),
                            "--data-dir", folder.string(), "--resources", data.string()});
    ASSERT_TRUE(options.error.empty());
    // No cell of the board has this index, so a run in which the probe finds no rabbit fails the
    // comparison.
    CellIndex cell{-1, -1};
    const int status =
        DesktopApp::Run(options, MEADOWDASH_EXE, [&cell](engine::Scene& scene, const CommandLine&) {
            GameScene::Build(scene, engine::Vector2Int(kPack, kLevel));
            scene.CreateNode("Probe").AddComponent<RabbitProbe>(cell);
        });
    fs::remove_all(folder);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(cell, CellIndex(expected, level.PlayerStart().y));
}

}  // namespace
