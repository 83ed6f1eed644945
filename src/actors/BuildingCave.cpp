#include "actors/BuildingCave.h"

#include <cstddef>
#include <span>
#include <stdexcept>

#include "actors/CharacterMotor.h"
#include "actors/PlayerController.h"
#include "board/GridObject.h"
#include "board/GridObjectsController.h"
#include "common/UpdateManager.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Vector3.h"

void BuildingCave::Interact(::GridObject& /*obj*/) {
    PlayerController* player = Player();
    if (player == nullptr || player->Motor() == nullptr || player->GridObject() == nullptr) {
        return;
    }
    // An exit that cannot take the rabbit is dropped and the draw made again among the rest,
    // so that the pick stays uniform over the exits that can.
    std::vector<CellIndex> exits = OtherCaveCells();
    while (!exits.empty()) {
        const auto pick =
            static_cast<std::ptrdiff_t>(engine::Random::Range(0, static_cast<int>(exits.size())));
        const CellIndex exit = exits[static_cast<std::size_t>(pick)];
        if (const std::optional<CellIndex> landing = LandingDirection(exit)) {
            StartRoutine(Teleport(exit, *landing));
            return;
        }
        exits.erase(exits.begin() + pick);
    }
}

PlayerController* BuildingCave::Player() {
    if (!m_player) {
        m_player = GetScene().FindObjectOfType<PlayerController>();
    }
    return m_player.Get();
}

std::vector<CellIndex> BuildingCave::OtherCaveCells() const {
    std::vector<CellIndex> cells;
    for (const engine::Ref<::GridObject>& object : GridObjectsController::Objects()) {
        if (!object) {
            continue;
        }
        const BuildingCave* cave = object->GetNode().GetComponentInChildren<BuildingCave>();
        if (cave != nullptr && cave != this) {
            cells.push_back(object->Index());
        }
    }
    return cells;
}

std::optional<CellIndex> BuildingCave::LandingDirection(const CellIndex& exitCell) const {
    const std::span<const std::string> tags(m_playerCanLandOnTags);
    try {
        CellIndex direction = GridObjectsController::RandomFreeDirectionAround(
            exitCell, tags, m_randomFrom8Directions);
        // The way out is one hop, and hops go along rows and columns only: the motor would turn
        // a diagonal into a vertical hop onto a cell that nobody checked.
        if (direction.x != 0 && direction.y != 0) {
            direction = GridObjectsController::RandomFreeDirectionAround(exitCell, tags, false);
        }
        return direction;
    } catch (const std::runtime_error&) {
        // No free neighbour, or no board to ask.
        return std::nullopt;
    }
}

engine::Routine BuildingCave::Teleport(CellIndex exitCell, CellIndex landingDirection) {
    PlayerController* player = Player();
    float timer = 0.0F;
    player->Motor()->SetBusy(true);
    const engine::Vector3 startPosition = player->GetNode().Position();
    const engine::Vector3 cavePosition = GetNode().Position();
    const engine::Vector3 startScale = player->GetNode().LocalScale();
    const float half = m_totalDuration * 0.5F;

    while (timer < half) {
        timer += UpdateManager::deltaTime;
        const float progress = timer / half;
        player = Player();
        if (player == nullptr) {
            co_return;
        }
        engine::Node& rabbit = player->GetNode();
        rabbit.SetPosition(
            engine::Vector3::Lerp(startPosition, cavePosition, m_positionCurve.Evaluate(progress)));
        rabbit.SetLocalScale(engine::Vector3::Lerp(startScale, engine::Vector3::Zero(),
                                                   m_scaleCurve.Evaluate(progress)));
        co_await engine::NextFrame{};
    }

    player = Player();
    if (player == nullptr) {
        co_return;
    }
    if (CharacterMotor* motor = player->Motor()) {
        motor->SetBusy(false);
    }
    ::GridObject* rabbitCell = player->GridObject();
    if (rabbitCell == nullptr) {
        co_return;
    }
    rabbitCell->Snap(exitCell);
    // Landing on the exit cave itself needs no hop; a zero hop would go up, unchecked.
    if (landingDirection != CellIndex::Zero()) {
        player->Hop(exitCell + landingDirection - rabbitCell->Index());
    }
}
