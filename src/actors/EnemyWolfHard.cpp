/*
 * Chooses between a chase step and the plain wolf's step each time the idle time has passed. Move
 * compares the registered cells of wolf and rabbit, updates the chase flag with its indicator, and
 * hands one horizontal or vertical step to the inherited MoveTowards. Without a rabbit, out of
 * range or blocked, it falls back to the base Move.
 */
#include "actors/EnemyWolfHard.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "actors/PlayerController.h"
#include "board/GridObject.h"
#include "board/GridObjectsController.h"
#include "common/Direction.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"

engine::Ref<PlayerController> EnemyWolfHard::m_target;

void EnemyWolfHard::SetChasing(bool chasing) {
    m_chasing = chasing;
    if (engine::Node* indicator = m_chasingIndicator.Get()) {
        indicator->SetActive(chasing);
    }
}

PlayerController* EnemyWolfHard::Target() const {
    // Remembered class-wide, so a wolf of another scene (a level played out of sight) looks for
    // its own scene's rabbit.
    if (!m_target || &m_target->GetScene() != &GetScene()) {
        m_target = GetScene().FindObjectOfType<PlayerController>();
    }
    return m_target.Get();
}

void EnemyWolfHard::Move() {
    // A chase step ends in MoveTowards, which draws no idle time, so it is drawn here; the base
    // Move draws again and replaces it.
    PrepareMove();
    const PlayerController* target = Target();
    const GridObject* rabbit = target != nullptr ? target->GridObject() : nullptr;
    if (rabbit == nullptr) {
        SetChasing(false);
        EnemyWolfBase::Move();
        return;
    }
    const CellIndex current = CurrentIndex();
    const CellIndex delta = rabbit->Index() - current;
    const int ax = std::abs(delta.x);
    const int ay = std::abs(delta.y);
    // The halving drops the remainder: with a range of 3, an offset of (2, 3) gives 3 and is
    // chased, (3, 2) gives 4 and is not.
    SetChasing(ax + ay / 2 <= m_range);
    if (!m_chasing) {
        EnemyWolfBase::Move();
        return;
    }

    const CellIndex horizontal{Direction::Sign(static_cast<float>(delta.x)), 0};
    const CellIndex vertical{0, Direction::Sign(static_cast<float>(delta.y))};
    CellIndex step;
    if (ax > ay) {
        step = horizontal;
    } else if (ax < ay) {
        step = vertical;
    } else {
        step = engine::Random::Value() < 0.5F ? vertical : horizontal;
    }

    if (const auto objects = GridObjectsController::GetObjectsAt(current + step)) {
        const bool blocked =
            std::any_of(objects->begin(), objects->end(), [this](const engine::Ref<GridObject>& o) {
                // Emptied references do not block, but a single object with an unlisted tag does.
                return o && std::find(m_canHopOnTags.begin(), m_canHopOnTags.end(),
                                      o->GetNode().Tag()) == m_canHopOnTags.end();
            });
        if (blocked) {
            EnemyWolfBase::Move();
            return;
        }
    }
    MoveTowards(step);
}

void EnemyWolfHard::Awake() {
    // Also hides an indicator that the scene left switched on.
    SetChasing(false);
}
