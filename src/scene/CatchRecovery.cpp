/*
 * Turns the rabbit's caught event into a delayed return on the same board. OnCaught starts a
 * routine that waits, then resets and places the rabbit before giving it control and waking the
 * enemies.
 */
#include "scene/CatchRecovery.h"

#include "actors/Enemy.h"
#include "actors/PlayerController.h"
#include "board/GridObject.h"
#include "board/LevelController.h"
#include "engine/Scene.h"

void CatchRecovery::Awake() {
    if (auto* player = m_player.Get()) {
        player->OnCaught.Add(this, &CatchRecovery::OnCaught);
    }
}

void CatchRecovery::OnDestroy() {
    if (auto* player = m_player.Get()) {
        player->OnCaught.Remove(this, &CatchRecovery::OnCaught);
    }
}

void CatchRecovery::OnCaught() {
    // Another catch during the wait starts the delay afresh, so at most one return is pending.
    StopRoutine("ReturnToStart");
    StartRoutine("ReturnToStart", ReturnToStart(m_delay));
}

engine::Routine CatchRecovery::ReturnToStart(float delay) {
    co_await engine::WaitSeconds{delay};
    // Looked up after the wait, since either object may have gone meanwhile.
    PlayerController* player = m_player.Get();
    LevelController* levels = m_levels.Get();
    if (player == nullptr || levels == nullptr || levels->Grid() == nullptr) {
        co_return;
    }
    player->Reset();
    if (::GridObject* cell = player->GridObject()) {
        cell->Snap(levels->Grid(), levels->CurrentPlayerStart());
    }
    player->SetActive(true);
    for (Enemy* enemy : GetScene().FindObjectsOfType<Enemy>()) {
        enemy->Continue();
    }
}
