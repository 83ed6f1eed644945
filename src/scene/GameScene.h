#pragma once

#include <optional>
#include <vector>

#include "board/LevelController.h"
#include "engine/Ref.h"
#include "engine/Vector2Int.h"

namespace engine {
class Node;
class Scene;
class Template;
}  // namespace engine

class CameraController;
class GameplaySession;
class PlayerController;

// The game's scene, built in code: the game clock, languages, sound, the platform's stand-ins,
// the board with the rabbit and the camera, the session, every screen with the controllers
// that drive them, and the popups. Each piece is a template configured whole, then placed; see
// the rule at the top of scene/UiBuilder.h.
class GameScene final {
  public:
    GameScene() = delete;

    // What the screens need of the board side.
    struct Pieces {
        // The play area: floor, walls and the level's objects, shown only during play.
        engine::Ref<engine::Node> board;
        engine::Ref<PlayerController> player;
        engine::Ref<LevelController> levels;
        engine::Ref<CameraController> camera;
    };

    // The whole game, opening on the main menu; with startLevel, that level (pack, level) is
    // started at once through the game controller, countdown included, as if it had been
    // picked on the map. The ids must exist (see HasLevel).
    static void Build(engine::Scene& scene, std::optional<engine::Vector2Int> startLevel = {});
    // The board, its level controller over the shipped packs, the rabbit and the camera.
    static Pieces BuildBoard(engine::Scene& scene);
    // Only what play needs, never drawn and without screens: the game clock, the sounds, the
    // board with the rabbit and the camera, the session and the flights that count items as
    // the HUD's do (to no counter). For a level played out of sight; the caller sets the level up,
    // starts the session and steers.
    struct PlayPieces {
        Pieces board;
        engine::Ref<GameplaySession> session;
    };
    static PlayPieces BuildPlayOnly(engine::Scene& scene);
    static bool HasLevel(int packID, int levelID);
    // The template of each kind of level object, indexed by LevelController::GridObjectType.
    static std::vector<engine::Template> ObjectTemplates();
};
