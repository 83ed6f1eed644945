#pragma once

#include "engine/Ref.h"
#include "scene/GameScene.h"

namespace engine {
class Template;
}  // namespace engine

class GameplaySession;

// The game's controllers and every screen, in one template, so that the buttons, the menu
// controller and the game controller are wired to one another before any of them wakes.
// Screens are children of one canvas, in MenuController::MenuID order.
class GameScreens final {
  public:
    GameScreens() = delete;

    // Root "Game" holds the GameController; the menu controller and the gameplay controller
    // sit on children of it.
    static engine::Template GameTemplate(const GameScene::Pieces& pieces,
                                         const engine::Ref<GameplaySession>& session);
};
