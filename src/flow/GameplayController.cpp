/*
 * Switches the scene between menus and play and carries the rabbit, camera and enemies through the
 * start, stop and continuation of a level. Both Play overloads run the same path: clear what the
 * last attempt left moving, set the level, then show the board. The scene references may be empty
 * and are skipped when they are, except the level controller, without which a level cannot be set.
 */
#include "flow/GameplayController.h"

#include <stdexcept>
#include <utility>

#include "actors/BuildingCave.h"
#include "actors/CameraController.h"
#include "actors/Enemy.h"
#include "actors/PlayerController.h"
#include "actors/PlayerInput.h"
#include "board/GridObject.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneInstance.h"
#include "screens/CollectableToUI.h"

void GameplayController::Show(bool state) {
    if (engine::Node* board = m_GameplayObject.Get()) {
        board->SetActive(state);
    }
    if (PlayerInput* input = m_playerInput.Get()) {
        input->GetNode().SetActive(state);
    }
    for (const engine::Ref<engine::Node>& node : m_objectsToHide) {
        if (engine::Node* hidden = node.Get()) {
            hidden->SetActive(!state);
        }
    }
    // The rabbit stays in the scene while the board is hidden; it must not hear the keys that
    // steer the menus. Play hands the input back.
    if (PlayerController* player = m_playerController.Get(); player != nullptr && !state) {
        player->SetActive(false);
    }
}

// When SetLevel throws, the old attempt is already cleared but ShowBoard is not reached, so
// visibility and m_played stay as they were.
void GameplayController::Play(int difficulty, int levelID) {
    ClearBoard();
    Levels().SetLevel(difficulty, levelID, true);
    ShowBoard();
}

void GameplayController::Play(LevelController::Level level) {
    ClearBoard();
    Levels().SetLevel(std::move(level));
    ShowBoard();
}

void GameplayController::ClearBoard() {
    // A teleport under way would otherwise land the rabbit on the new board.
    for (BuildingCave* cave : GetScene().FindObjectsOfType<BuildingCave>()) {
        cave->StopAllRoutines();
    }
    // Icons still flying belong to the attempt before.
    if (CollectableToUI* flights = engine::SceneInstance<CollectableToUI>::Find()) {
        flights->CancelFlights();
    }
    if (PlayerController* player = m_playerController.Get()) {
        player->Reset();
    }
}

void GameplayController::ShowBoard() {
    PlayerController* player = m_playerController.Get();
    // Set only once SetLevel has returned, so CurrentLevel answers null until a first level has
    // been set up.
    m_played = true;
    Show(true);
    if (player != nullptr) {
        player->SetActive(true);
    }
    if (CameraController* camera = m_cameraController.Get()) {
        camera->Set();
    }
}

void GameplayController::Stop() {
    if (PlayerController* player = m_playerController.Get()) {
        player->SetActive(false);
    }
}

// Reads the reference directly instead of through Levels(), which throws when it is empty; here
// that case gives null.
const LevelController::Level* GameplayController::CurrentLevel() const {
    const ::LevelController* levels = m_levelController.Get();
    if (levels == nullptr || !m_played) {
        return nullptr;
    }
    try {
        return &levels->CurrentLevel();
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

void GameplayController::Continue(bool resetPlayerPos) {
    PlayerController* player = m_playerController.Get();
    if (player != nullptr) {
        // Reset comes before Snap, so the start cell has the last word on where the rabbit stands.
        player->Reset();
        ::GridObject* rabbit = player->GridObject();
        if (resetPlayerPos && rabbit != nullptr) {
            rabbit->Snap(Levels().Grid(), Levels().CurrentPlayerStart());
        }
    }
    for (Enemy* enemy : GetScene().FindObjectsOfType<Enemy>()) {
        enemy->Continue();
    }
}

::LevelController& GameplayController::Levels() const {
    ::LevelController* levels = m_levelController.Get();
    // Callers get a reference and need no null check; an unset controller ends the call with
    // std::runtime_error.
    if (levels == nullptr) {
        throw std::runtime_error("GameplayController has no LevelController");
    }
    return *levels;
}
