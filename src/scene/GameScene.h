#pragma once

#include <vector>

#include "board/LevelController.h"

namespace engine {
class Scene;
class Template;
}  // namespace engine

// The game's scene, built in code: the board (grid, registry, floor and walls, level loader,
// the objects' templates and the rabbit) and the camera. The menus and the head-up display
// join it as they are built. Each piece is a template configured whole, then placed; see the
// rule at the top of scene/UiBuilder.h.
class GameScene final {
  public:
    GameScene() = delete;

    // The board of one level of the shipped packs; the ids must exist (see HasLevel).
    static void BuildLevel(engine::Scene& scene, int packID, int levelID);
    static bool HasLevel(int packID, int levelID);
    // The template of each kind of level object, indexed by LevelController::GridObjectType.
    static std::vector<engine::Template> ObjectTemplates();
};
