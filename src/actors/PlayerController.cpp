#include "actors/PlayerController.h"

#include <algorithm>
#include <utility>

#include "actors/CharacterMotor.h"
#include "actors/InteractableMeat.h"
#include "board/Grid.h"
#include "board/GridObject.h"
#include "board/GridObjectsController.h"
#include "common/Direction.h"
#include "common/UpdateManager.h"
#include "engine/Color.h"
#include "engine/Engine.h"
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
    CharacterMotor* motor = m_motor.Get();
    if (!m_Active || motor == nullptr || direction == engine::Vector2::Zero()) {
        return;
    }
    if (motor->m_movementType == MovementType::Constant) {
        // Noted while the clock stands too, so that a key held through a pause is no new press.
        m_held = Direction::DominantAxis(direction);
    } else if (TakesInput()) {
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
    ForgetSteps();
    m_lastHeld = CellIndex::Zero();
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

float PlayerController::BoostSecondsLeft() const {
    // A reset ends the boost but keeps its time for the next one.
    return IsRoutineRunning(kSpeedBoost) ? std::max(m_speedDuration, 0.0F) : 0.0F;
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

void PlayerController::LateUpdate() {
    CharacterMotor* motor = m_motor.Get();
    const CellIndex held = std::exchange(m_held, CellIndex::Zero());
    if (motor == nullptr || motor->m_movementType != MovementType::Constant) {
        return;
    }
    if (motor->Busy()) {
        // A cave has the rabbit and sets it down on a centre itself.
        ForgetSteps();
        return;
    }
    if (!TakesInput()) {
        // A step under way waits for play to go on; presses made meanwhile are not kept.
        m_lastHeld = held;
        m_wish = CellIndex::Zero();
        return;
    }
    Steer(*motor, held);
}

bool PlayerController::TakesInput() const {
    return m_Active && UpdateManager::timeScale > 0.0F;
}

void PlayerController::Steer(CharacterMotor& motor, CellIndex held) {
    ::GridObject* rabbit = motor.GridObject();
    if (rabbit == nullptr || rabbit->Grid() == nullptr) {
        return;
    }
    NotePress(held, GetEngine().GetTime().DeltaTime());
    if (m_travel != CellIndex::Zero()) {
        Glide(motor, held);
        return;
    }
    const engine::Vector2 toCentre = rabbit->Grid()->GetPosition(rabbit->Index()) -
                                     engine::Vector2(rabbit->GetNode().Position());
    if (toCentre == engine::Vector2::Zero()) {
        StartStep(motor, held);
        return;
    }
    // Left between cells (a level continued after the clock ran out mid-step): back onto the
    // centre of its cell first, as a step of its own.
    m_travel = Direction::DominantAxis(toCentre);
    m_goal = rabbit->Index();
    Glide(motor, held);
}

void PlayerController::NotePress(CellIndex held, float seconds) {
    const bool pressed = held != CellIndex::Zero() && held != m_lastHeld;
    m_lastHeld = held;
    if (!pressed) {
        // Held, it stays wanted; let go, it is kept for the window.
        m_wishAge = m_wish == held ? 0.0F : m_wishAge + seconds;
        if (m_wishAge > kTurnWindow) {
            m_wish = CellIndex::Zero();
        }
        return;
    }
    if (m_travel == CellIndex::Zero()) {
        m_wish = held;
        m_wishAge = 0.0F;
    } else if (held == m_travel) {
        ++m_moreSteps;
    } else if (held == -m_travel) {
        m_goal -= m_travel;
        m_travel = held;
        m_moreSteps = 0;
        m_wish = CellIndex::Zero();
    } else {
        m_wish = held;
        m_wishAge = 0.0F;
    }
}

void PlayerController::StartStep(CharacterMotor& motor, CellIndex held) {
    const CellIndex want = m_wish != CellIndex::Zero() ? m_wish : held;
    if (want == CellIndex::Zero() || !motor.CanMoveInto(want) || motor.Busy()) {
        return;
    }
    m_travel = want;
    m_goal = motor.GridObject()->Index() + want;
    m_wish = CellIndex::Zero();
    m_moreSteps = 0;
    Glide(motor, held);
}

void PlayerController::Glide(CharacterMotor& motor, CellIndex held) {
    motor.Move({static_cast<float>(m_travel.x), static_cast<float>(m_travel.y)});
    if (motor.Busy()) {
        return;
    }
    const ::GridObject* rabbit = motor.GridObject();
    const engine::Vector2 offset =
        engine::Vector2(rabbit->GetNode().Position()) - rabbit->Grid()->GetPosition(m_goal);
    const float past =
        offset.x * static_cast<float>(m_travel.x) + offset.y * static_cast<float>(m_travel.y);
    if (past >= 0.0F) {
        Arrive(motor, held, past);
    }
}

void PlayerController::Arrive(CharacterMotor& motor, CellIndex held, float past) {
    ::GridObject* rabbit = motor.GridObject();
    rabbit->Snap(m_goal);
    const CellIndex next = NextStep(motor, held);
    if (next == CellIndex::Zero()) {
        ForgetSteps();
        return;
    }
    // What the frame's glide carried past the centre goes on the new way, round a corner too.
    engine::Node& node = rabbit->GetNode();
    node.SetPosition(node.Position() + engine::Vector3(static_cast<float>(next.x) * past,
                                                       static_cast<float>(next.y) * past, 0.0F));
    rabbit->ChangeIndex(rabbit->Grid()->ClosestIndexTo(node.Position()));
    m_travel = next;
    m_goal += next;
}

CellIndex PlayerController::NextStep(CharacterMotor& motor, CellIndex held) {
    if (m_wish != CellIndex::Zero()) {
        if (motor.CanMoveInto(m_wish)) {
            return std::exchange(m_wish, CellIndex::Zero());
        }
        if (motor.Busy()) {
            return CellIndex::Zero();
        }
    }
    const bool straightOn = m_moreSteps > 0 || held == m_travel;
    if (!straightOn || !motor.CanMoveInto(m_travel) || motor.Busy()) {
        return CellIndex::Zero();
    }
    m_moreSteps = std::max(m_moreSteps - 1, 0);
    return m_travel;
}

void PlayerController::ForgetSteps() {
    m_travel = CellIndex::Zero();
    m_moreSteps = 0;
    m_wish = CellIndex::Zero();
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
