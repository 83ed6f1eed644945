/*
 * Drives the shipped game through a catch and checks what the player sees and when: play stops,
 * the wolf pounces, then the end screen shows that wolf's picture. The fixture registers the
 * pictures, builds the game and keeps the objects the tests steer. A test drops a wolf on the
 * rabbit, runs one frame for the catch, then waits out parts of the pause and reads the current
 * menu after each.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/Enemy.h"
#include "actors/PlayerController.h"
#include "board/GridObject.h"
#include "board/LevelController.h"
#include "common/UpdateManager.h"
#include "engine/AssetLibrary.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "flow/GameController.h"
#include "flow/MenuController.h"
#include "support/ShippedGame.h"

namespace {

using MenuID = MenuController::MenuID;
using Type = LevelController::GridObjectType;

constexpr const char* kWolfPictures[] = {"wolf_easy", "wolf_medium", "wolf_hard"};

// The shipped game on its first level, past the countdown, with a picture of its own for each
// wolf kind (a headless run has no art), so that the catch banner shows which one it took.
class CatchFeedbackTest : public testing_support::ShippedGame {
  protected:
    // The sprites share one texture and differ in name alone, which is what CatchPicture reads
    // back. They are registered before BuildGame so that they are there whenever the scene looks
    // one up.
    void SetUp() override {
        ShippedGame::SetUp();
        auto texture = std::make_shared<engine::Texture2D>(2, 2);
        for (const char* name : kWolfPictures) {
            engine::AssetLibrary::AddSprite(
                name, engine::Sprite::Create(texture, {0.5F, 0.5F}, 100.0F, name));
        }
        BuildGame(engine::Vector2Int(0, 0), kPastCountdown);
        menus = engine.GetScene().FindObjectOfType<MenuController>();
        player = engine.GetScene().FindWithTag("Player")->GetComponent<PlayerController>();
        levels = engine.GetScene().FindObjectOfType<LevelController>();
    }
    void TearDown() override {
        // The asset library is static, so the pictures would otherwise stay behind for the next
        // test.
        engine::AssetLibrary::Clear();
        ShippedGame::TearDown();
    }

    // A wolf of type placed on the rabbit's cell, which it catches in the next frame.
    Enemy& WolfOnTheRabbit(Type type) {
        const auto& templates = levels->GridObjectTemplates();
        engine::Node& wolf = engine.GetScene().Instantiate(templates.at(static_cast<int>(type)),
                                                           levels->m_objectsHolder.Get());
        auto* cell = wolf.GetComponent<GridObject>();
        // The wolf takes the rabbit's grid along with its index, since an index names a cell only
        // within one grid.
        cell->Snap(player->GridObject()->Grid(), player->GridObject()->Index());
        return *wolf.GetComponent<Enemy>();
    }
    const std::string& CatchPicture() {
        const engine::Node* picture =
            engine.GetScene().Find("Game/Screens/End")->FindChild("Panel/Wolf/Picture");
        return picture->GetComponent<engine::Image>()->sprite->name;
    }

    MenuController* menus = nullptr;
    PlayerController* player = nullptr;
    LevelController* levels = nullptr;
};

TEST_F(CatchFeedbackTest, ACatchFreezesPlayWhileTheWolfPouncesThenTheBannerShowsThatWolf) {
    const Type kinds[] = {Type::Wolf_easy, Type::Wolf_medium, Type::Wolf_hard};
    for (int i = 0; i < 3; ++i) {
        const char* kind = kWolfPictures[i];
        ASSERT_EQ(menus->CurrentMenu(), MenuID::Gameplay) << kind;
        Enemy& wolf = WolfOnTheRabbit(kinds[i]);
        // Copied before the catch frame, because the pounce changes the scale and the later checks
        // need the starting size.
        const engine::Vector3 scale = wolf.GetNode().LocalScale();
        Frames(1);
        ASSERT_FALSE(player->Active()) << kind;
        EXPECT_EQ(Enemy::LastCatcher(), &wolf) << kind;
        EXPECT_FLOAT_EQ(UpdateManager::timeScale, 0.0F) << kind << ": play stands still";

        Seconds(Enemy::POUNCE_DURATION / 2.0F);
        EXPECT_EQ(menus->CurrentMenu(), MenuID::Gameplay) << kind << ": the pounce is seen first";
        EXPECT_GT(wolf.GetNode().LocalScale().x, scale.x * 1.2F) << kind;

        // Half the pounce has already gone by, so this wait ends later than CATCH_PAUSE after the
        // catch and the end screen must be up.
        Seconds(GameController::CATCH_PAUSE);
        EXPECT_EQ(menus->CurrentMenu(), MenuID::End) << kind;
        EXPECT_FALSE(wolf.Pouncing()) << kind;
        EXPECT_EQ(wolf.GetNode().LocalScale(), scale) << kind << ": settled as it stood";
        EXPECT_EQ(CatchPicture(), kind);

        // The wolf stands on the cell where the rabbit carries on, so it has to go before play
        // resumes.
        engine.GetScene().Destroy(wolf.GetNode());
        engine.GetScene().FindObjectOfType<GameController>()->ContinueAfteWolf();
        Frames(kPastCountdown);
    }
}

TEST_F(CatchFeedbackTest, TheEndScreenComesNoSoonerThanThePauseAndNoLater) {
    WolfOnTheRabbit(Type::Wolf_medium);
    Frames(1);
    ASSERT_FALSE(player->Active());
    // The two waits end 0.05 s before and 0.05 s after CATCH_PAUSE, counted from the end of the
    // catch frame.
    Seconds(GameController::CATCH_PAUSE - 0.05F);
    EXPECT_EQ(menus->CurrentMenu(), MenuID::Gameplay);
    Seconds(0.1F);
    EXPECT_EQ(menus->CurrentMenu(), MenuID::End);
}

}  // namespace
