#pragma once

#include <vector>

#include "board/LevelController.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "screens/LevelInPlay.h"

namespace engine {
class Node;
}  // namespace engine

class CameraController;
class PlayerController;
class PlayerInput;

// The game controller's hand on the board: shows or hides everything that belongs to play, and
// starts, restarts or continues a level on the board.
class GameplayController final : public LevelInPlay {
  public:
    GameplayController() = default;
    GameplayController(const GameplayController&) = delete;
    GameplayController& operator=(const GameplayController&) = delete;

    // Scene settings
    engine::Ref<::LevelController> m_levelController;
    // The board and everything shown only during play.
    engine::Ref<engine::Node> m_GameplayObject;
    engine::Ref<PlayerController> m_playerController;
    // The rabbit's input; its node is shown only during play.
    engine::Ref<PlayerInput> m_playerInput;
    engine::Ref<CameraController> m_cameraController;
    // Shown while the board is hidden and hidden while it is shown.
    std::vector<engine::Ref<engine::Node>> m_objectsToHide;

    ::LevelController* LevelController() const { return m_levelController.Get(); }

    // The board and the rabbit's input node on (state) or off, the nodes to hide the other
    // way; hiding also takes the input from the rabbit.
    void Show(bool state);
    // Cancels a teleport under way, resets the rabbit, builds the level's board, shows it and
    // hands the rabbit the input; the camera jumps to its aim point. Throws std::out_of_range
    // for ids outside the packs.
    void Play(int difficulty, int levelID);
    // The same for a level of no pack (the daily level); throws LevelLoader::LoadError for one
    // the loader would refuse.
    void Play(LevelController::Level level);
    // The rabbit stops taking input and cannot be caught.
    void Stop();
    // The level set up last, as read from its file; null before any.
    const LevelController::Level* CurrentLevel() const override;
    // Resets the rabbit (back on the level's start cell when asked) and wakes every enemy.
    void Continue(bool resetPlayerPos);

  private:
    ::LevelController& Levels() const;
    void ClearBoard();
    void ShowBoard();

    bool m_played = false;
};
