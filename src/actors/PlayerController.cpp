/*
 * Gates the rabbit's steering, boosts, catch and meat drops, with m_Active as the switch: Reset
 * sets it, Caught clears it, and Move, Hop and Caught do nothing while it is false. Capture has to
 * run before Reset can restore the scale, so both ways of turning active call it first. The boost
 * and the fade run as routines, which Reset and Caught both end, while m_speedDuration outlives
 * them. PlaceMeat does not look at the switch; it depends on the session's count and the board's
 * registry.
 */
#include "actors/PlayerController.h"

#include "actors/CharacterMotor.h"
#include "actors/InteractableMeat.h"
#include "board/Grid.h"
#include "board/GridObject.h"
#include "board/GridObjectsController.h"
#include "common/UpdateManager.h"
#include "engine/Color.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "session/GameplaySession.h"
#include "session/StatsType.h"

namespace {
// Share of a hop the caught rabbit stays fully visible for, so the wolf seems to land first.
constexpr float kCaughtHoldShare = 0.6F;
}  // namespace

// Turning it off only blocks later Move, Hop and Caught calls; the motor and running routines are
// left alone.
void PlayerController::SetActive(bool active) {
    if (active) {
        Capture();
    }
    m_Active = active;
}

::GridObject* PlayerController::GridObject() const {
    CharacterMotor* motor = m_motor.Get();
    return motor != nullptr ? motor->GridObject() : nullptr;
}

void PlayerController::Move(engine::Vector2 direction) {
    if (!m_Active || direction == engine::Vector2::Zero()) {
        return;
    }
    if (CharacterMotor* motor = m_motor.Get()) {
        motor->Move(direction);
    }
}

void PlayerController::Hop(CellIndex direction) {
    if (!m_Active) {
        return;
    }
    if (CharacterMotor* motor = m_motor.Get()) {
        motor->Hop({static_cast<float>(direction.x), static_cast<float>(direction.y)});
    }
}

void PlayerController::Reset() {
    Capture();
    GetNode().SetLocalScale(m_scale);
    if (engine::SpriteRenderer* renderer = m_renderer.Get()) {
        renderer->color = engine::Color::White();
    }
    if (CharacterMotor* motor = m_motor.Get()) {
        motor->Reset();
    }
    StopAllRoutines();
    m_Active = true;
}

void PlayerController::Caught() {
    if (!m_Active) {
        return;
    }
    StopAllRoutines();
    if (CharacterMotor* motor = m_motor.Get()) {
        motor->Stop();
    }
    // Cleared before the event, so that a listener calling Caught again returns at once, and so
    // that finding it true afterwards can only mean the player was activated meanwhile.
    m_Active = false;
    OnCaught.Raise();
    // A listener that already reset the rabbit (an immediate continue) or hid it wants no fade.
    if (m_Active || !GetNode().ActiveInHierarchy()) {
        return;
    }
    const CharacterMotor* motor = m_motor.Get();
    const float hop = motor != nullptr ? motor->Duration() : 0.0F;
    StartRoutine(CaughtSequence(kCaughtHoldShare * hop));
}

void PlayerController::SetSpeedMultiplier(float multiplier, float duration) {
    // Ending the old routine leaves its unused seconds in m_speedDuration, to which the new one
    // adds its own: 3 seconds left plus a boost of 5 runs for 8.
    StopRoutine(kSpeedBoost);
    StartRoutine(kSpeedBoost, SpeedBoost(multiplier, duration));
}

void PlayerController::ResetSpeedMultiplier() {
    if (CharacterMotor* motor = m_motor.Get()) {
        motor->ResetDuration();
    }
}

void PlayerController::PlaceMeat() {
    if (GameplaySession::GetStat(StatsType::Meat) < 1) {
        return;
    }
    ::GridObject* rabbit = GridObject();
    ::Grid* grid = rabbit != nullptr ? rabbit->Grid() : nullptr;
    if (grid == nullptr) {
        return;
    }
    // The drawn position, not the registered cell: mid-hop the registry already names the
    // target cell.
    const CellIndex cell = grid->ClosestIndexTo(rabbit->GetNode().Position());
    if (const auto objects = GridObjectsController::GetObjectsAt(cell)) {
        for (const engine::Ref<::GridObject>& object : *objects) {
            // The rabbit itself may be filed under this cell, so the search is for dropped meat
            // and not for an empty cell.
            if (object && object->GetNode().GetComponent<InteractableMeat>() != nullptr) {
                return;
            }
        }
    }
    if (!m_meatTemplate) {
        // Checked before the count changes, so that a scene fault does not eat the meat.
        engine::Log::Error("PlayerController has no meat template");
        return;
    }
    GameplaySession::ModifyStat(StatsType::Meat, -1);
    engine::Node& meat = GetScene().Instantiate(m_meatTemplate, m_meatParent.Get());
    ::GridObject* meatObject = meat.GetComponentInChildren<::GridObject>(true);
    if (meatObject == nullptr) {
        engine::Log::Error("PlayerController's meat template has no GridObject");
        return;
    }
    // Sets the copy's grid and cell together, so that once registered it is filed here and the
    // next call on this cell finds it.
    meatObject->Snap(grid, cell);
}

void PlayerController::Awake() {
    Capture();
}

// Runs its body once: a later pass could record a scale already changed in play, and Reset would
// then restore the wrong one. A motor set in the scene is kept.
void PlayerController::Capture() {
    if (m_captured) {
        return;
    }
    m_captured = true;
    if (!m_motor) {
        m_motor = GetComponent<CharacterMotor>();
    }
    m_renderer = GetNode().GetComponentInChildren<engine::SpriteRenderer>(true);
    m_scale = GetNode().LocalScale();
}

engine::Routine PlayerController::SpeedBoost(float multiplier, float duration) {
    m_speedDuration += duration;
    if (CharacterMotor* motor = m_motor.Get()) {
        motor->SetSpeedMultiplier(multiplier);
    }
    // Counts the shared total and not this call's duration, so seconds left by an ended boost are
    // used up here too.
    while (m_speedDuration > 0.0F) {
        m_speedDuration -= UpdateManager::deltaTime;
        co_await engine::NextFrame{};
    }
    if (CharacterMotor* motor = m_motor.Get()) {
        motor->SetSpeedMultiplier(1.0F);
    }
}

engine::Routine PlayerController::CaughtSequence(float wait) {
    co_await engine::WaitSeconds{wait};
    float timer = 0.0F;
    // A duration of 0 or less skips the loop, so nothing is divided by zero and the sprite keeps
    // its alpha. With the default curve and 1 second, a timer of 0.25 gives alpha 0.75.
    while (timer < m_caughtAnimationDuration) {
        // Advanced before use, so the last frame reads the curve at or just past its end.
        timer += UpdateManager::deltaTime;
        if (engine::SpriteRenderer* renderer = m_renderer.Get()) {
            const float faded = m_caughtAnimationCurve.Evaluate(timer / m_caughtAnimationDuration);
            renderer->color = renderer->color.WithAlpha(1.0F - faded);
        }
        co_await engine::NextFrame{};
    }
}
