#include "actors/EnemyWolfBase.h"

#include <optional>
#include <span>
#include <stdexcept>

#include "actors/CharacterMotor.h"
#include "actors/Interactable.h"
#include "board/GridObject.h"
#include "board/GridObjectsController.h"
#include "common/ProgressBar.h"
#include "common/UpdateManager.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"

void EnemyWolfBase::Stop() {
    if (CharacterMotor* motor = Motor()) {
        motor->Stop();
    }
    Enemy::Stop();
}

void EnemyWolfBase::Continue() {
    if (CharacterMotor* motor = Motor()) {
        motor->Reset();
    }
    Enemy::Continue();
}

void EnemyWolfBase::AddDelay(float delay) {
    if (engine::Node* holder = m_idleBarParent.Get()) {
        holder->SetActive(true);
    }
    m_extraDelayCounter = 0.0F;
    m_counter -= delay;
    m_maxDelay = m_currentIdle - m_counter;
    if (ProgressBar* bar = m_idleBar.Get()) {
        bar->SetStatus(1.0F);
    }
}

void EnemyWolfBase::MoveTowards(CellIndex direction) {
    if (const auto objects = GridObjectsController::GetObjectsAt(CurrentIndex() + direction)) {
        for (const engine::Ref<GridObject>& object : *objects) {
            // An earlier interaction may have taken this one off the board.
            if (!object) {
                continue;
            }
            if (Interactable* interactable =
                    object->GetNode().GetComponentInChildren<Interactable>()) {
                interactable->Interact(GetNode());
            }
        }
    }
    // The motor would turn a zero vector into a step up, onto a cell nobody checked.
    if (direction == CellIndex{0, 0}) {
        return;
    }
    if (CharacterMotor* motor = Motor()) {
        motor->Move({static_cast<float>(direction.x), static_cast<float>(direction.y)});
    }
}

void EnemyWolfBase::PrepareMove() {
    const CharacterMotor* motor = Motor();
    m_currentIdle = engine::Random::Range(m_idleTime.x, m_idleTime.y) +
                    (motor != nullptr ? motor->HopDuration() : 0.0F);
}

void EnemyWolfBase::Move() {
    PrepareMove();
    const CellIndex current = CurrentIndex();
    if (m_fixed && current != m_initIndex) {
        // The way home is the one it came by, so it is not tested for occupants.
        MoveTowards(m_initIndex - current);
        return;
    }
    const CellIndex centre = m_fixed ? m_initIndex : current;
    CellIndex direction;
    try {
        direction = GridObjectsController::RandomFreeDirectionAround(
            centre, std::span<const std::string>(m_canHopOnTags), m_canTravelOnAll8Directions);
    } catch (const std::runtime_error& error) {
        engine::Log::Error(Description() + " is trapped! " + error.what());
        return;
    }
    MoveTowards(direction);
}

void EnemyWolfBase::Start() {
    m_motor = GetNode().GetComponent<CharacterMotor>();
    m_initIndex = CurrentIndex();
    if (engine::Node* holder = m_idleBarParent.Get()) {
        m_idleBar = holder->GetComponentInChildren<ProgressBar>(true);
        holder->SetActive(false);
    }
}

void EnemyWolfBase::Update() {
    const float dt = UpdateManager::deltaTime;
    m_counter += dt;
    m_extraDelayCounter += dt;
    if (ProgressBar* bar = m_idleBar.Get(); bar != nullptr && bar->IsActiveAndEnabled()) {
        // A hold-up that left no time to wait has nothing to show but an empty bar.
        bar->SetStatus(m_maxDelay > 0.0F ? 1.0F - m_extraDelayCounter / m_maxDelay : 0.0F);
    }
    if (m_counter > m_currentIdle) {
        if (engine::Node* holder = m_idleBarParent.Get()) {
            holder->SetActive(false);
        }
        m_counter = 0.0F;
        Move();
    }
}

CharacterMotor* EnemyWolfBase::Motor() const {
    // Before the first frame (a Stop or a hold-up that comes first) the motor is not taken yet.
    return m_motor ? m_motor.Get() : GetNode().GetComponent<CharacterMotor>();
}

CellIndex EnemyWolfBase::CurrentIndex() const {
    CharacterMotor* motor = Motor();
    const GridObject* object = motor != nullptr ? motor->GridObject() : nullptr;
    return object != nullptr ? object->Index() : CellIndex{0, 0};
}
