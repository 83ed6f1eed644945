#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "desktop/CommandLine.h"
#include "desktop/DesktopApp.h"
#include "e2e/ConsentAnswered.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/TempFolder.h"
#include "engine/Text.h"
#include "flow/MenuController.h"
#include "scene/GameScene.h"
#include "screens/ButtonLevelSelect.h"
#include "screens/LevelSelect.h"
#include "services/GameStats.h"
#include "services/LevelRecord.h"
#include "services/TranslatedTextDynamic.h"

namespace {

namespace fs = std::filesystem;
using MenuID = MenuController::MenuID;

// What the game shows at the end of a run: the screen, and which levels of the map are open.
struct Seen {
    MenuID screen = MenuID::Main;
    std::vector<bool> open;
    int frontier = -1;
    // The first level's record, and its best time as its map button shows it (empty while
    // hidden).
    std::optional<LevelRecord> firstRecord;
    std::string firstBestTime;
};

class MapProbe final : public engine::Component {
  public:
    explicit MapProbe(Seen& seen) : m_seen(seen) {}

  protected:
    void LateUpdate() override {
        if (const auto* menus = GetScene().FindObjectOfType<MenuController>()) {
            m_seen.screen = menus->CurrentMenu();
        }
        m_seen.frontier = GameStats::GetLastLevelUnlocked(0);
        m_seen.firstRecord = GameStats::GetLevelRecord(0, 0);
        m_seen.open.clear();
        if (const auto* map = GetScene().FindObjectOfType<LevelSelect>(true)) {
            for (const auto& button : map->Buttons()) {
                const auto* press = button ? button->GetComponent<engine::Button>() : nullptr;
                m_seen.open.push_back(press != nullptr && press->Interactable());
            }
            const ButtonLevelSelect* first =
                map->Buttons().empty() ? nullptr : map->Buttons()[0].Get();
            const auto* time = first != nullptr ? first->m_bestTime.Get() : nullptr;
            m_seen.firstBestTime = time != nullptr && time->GetNode().ActiveInHierarchy()
                                       ? time->GetComponent<engine::Text>()->text
                                       : "";
        }
    }

  private:
    Seen& m_seen;
};

Seen RunGame(const fs::path& folder, const std::string& name, const std::string& script) {
    const fs::path file = folder / name;
    std::ofstream(file) << script;
    const CommandLine options = CommandLine::Parse(
        {"--headless", "--input-script", file.string(), "--data-dir", folder.string(),
         "--resources", (fs::path(MEADOWDASH_SOURCE_DIR) / "data").string()});
    EXPECT_TRUE(options.error.empty()) << options.error;
    Seen seen;
    const int status =
        DesktopApp::Run(options, MEADOWDASH_EXE, [&seen](engine::Scene& scene, const CommandLine&) {
            GameScene::Build(scene);
            scene.CreateNode("Probe").AddComponent<MapProbe>(seen);
        });
    EXPECT_EQ(status, 0);
    return seen;
}

std::string Enter(double at) {
    return std::to_string(at) + " key return down\n" + std::to_string(at + 0.05) +
           " key return up\n";
}

// A player with a keyboard only: the first Enter shows the focus on the play button, the next
// ones press whatever each screen offers first (play, the easy pack, the level the rabbit stands
// on, and after the win the next level); the arrow steers the rabbit along its row onto the
// first level's treasure. The rate panel offered after the win is put away with "later" (right,
// down, Enter) before the next level is pressed.
TEST(WinFirstLevel, FromTheMainMenuToTheMapWithTheSecondLevelOpenAndKeptForTheNextStart) {
    const engine_test::TempFolder temp;
    const fs::path& folder = temp.Path();
    e2e_test::AnswerConsentBeforeTheRun(folder);

    const std::string script =
        Enter(0.5) + Enter(0.8) + Enter(1.2) + Enter(1.7) +
        "5.20 key right down\n7.60 key right up\n" + "9.5 key right down\n9.55 key right up\n" +
        "9.8 key down down\n9.85 key down up\n" + Enter(10.1) + Enter(10.5) + "12.0 quit\n";
    const Seen won = RunGame(folder, "win.txt", script);
    EXPECT_EQ(won.frontier, 1);
    EXPECT_EQ(won.screen, MenuID::LevelSelect);
    ASSERT_GE(won.open.size(), 3U);
    EXPECT_TRUE(won.open[0]);
    EXPECT_TRUE(won.open[1]);
    EXPECT_FALSE(won.open[2]);

    // Play, the easy pack: the map of the next start shows the unlock.
    const Seen next =
        RunGame(folder, "again.txt", Enter(0.5) + Enter(0.8) + Enter(1.2) + "2.5 quit\n");
    EXPECT_EQ(next.screen, MenuID::LevelSelect);
    ASSERT_GE(next.open.size(), 2U);
    EXPECT_TRUE(next.open[1]);
    const std::optional<LevelRecord>& record = next.firstRecord;
    ASSERT_TRUE(record.has_value()) << "the win's record, kept for the next start";
    EXPECT_EQ(next.firstBestTime, record->WholeSeconds() + "." + record->Tenths() + " s");
}

}  // namespace
