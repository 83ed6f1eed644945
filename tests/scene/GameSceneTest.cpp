#include <gtest/gtest.h>

#include <filesystem>

#include "actors/PlayerController.h"
#include "board/GridObject.h"
#include "board/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "scene/GameScene.h"
#include "scene/LevelPacks.h"

namespace {

class GameSceneTest : public testing::Test {
  protected:
    void SetUp() override {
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
            engine::Log::Capture capture;
            engine::Engine engine;
            GameScene::BuildLevel(engine.GetScene(), pack, level);
            engine.Tick(1.0F / 60.0F);
            const LevelController::Level& record = packs[pack].Levels()[level];

            engine::Node* holder = engine.GetScene().Find("Board/Level objects");
            ASSERT_NE(holder, nullptr);
            int expected = 0;
            const LevelController::Level file =
                engine.GetScene().FindObjectOfType<LevelLoader>()->LoadLevel(pack, level);
            for (const auto& category : file.ObjectsList()) {
                expected += category.count;
            }
            EXPECT_EQ(static_cast<int>(holder->ChildCount()), expected) << pack << "/" << level;

            engine::Node* rabbit = engine.GetScene().FindWithTag("Player");
            ASSERT_NE(rabbit, nullptr);
            EXPECT_EQ(rabbit->GetComponent<GridObject>()->Index(), record.PlayerStart())
                << pack << "/" << level;
            EXPECT_EQ(capture.Count("could not be set up"), 0) << pack << "/" << level;
        }
    }
}

TEST(GameSceneLevels, UnknownLevelsAreNotOffered) {
    EXPECT_TRUE(GameScene::HasLevel(0, 0));
    EXPECT_FALSE(GameScene::HasLevel(3, 0));
    EXPECT_FALSE(GameScene::HasLevel(0, 99));
    EXPECT_FALSE(GameScene::HasLevel(-1, 0));
}

}  // namespace

namespace {

TEST_F(GameSceneTest, AfterACatchTheRabbitReturnsToItsStartCellAndPlayGoesOn) {
    engine::Log::Capture capture;
    engine::Engine engine;
    GameScene::BuildLevel(engine.GetScene(), 0, 4);
    engine.Tick(1.0F / 60.0F);
    engine::Node* rabbit = engine.GetScene().FindWithTag("Player");
    ASSERT_NE(rabbit, nullptr);
    auto* player = rabbit->GetComponent<PlayerController>();
    auto* cell = rabbit->GetComponent<GridObject>();
    const CellIndex start = cell->Index();
    cell->Snap(start + CellIndex(2, 0));

    player->Caught();
    EXPECT_FALSE(player->Active());
    for (int frame = 0; frame < 120; ++frame) {
        engine.Tick(1.0F / 60.0F);
    }
    EXPECT_TRUE(player->Active());
    EXPECT_EQ(cell->Index(), start);
    EXPECT_EQ(rabbit->Position(), engine::Vector3(start.x + 0.5F, start.y + 0.5F, 0.0F));
}

}  // namespace
