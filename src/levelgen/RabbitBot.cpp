#include "levelgen/RabbitBot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actors/CharacterMotor.h"
#include "actors/EnemyWolfBase.h"
#include "actors/EnemyWolfHard.h"
#include "actors/PlayerController.h"
#include "board/Grid.h"
#include "board/GridObject.h"
#include "board/GridObjectsController.h"
#include "common/SceneTags.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/InputAction.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "levelgen/RoutePlanner.h"
#include "session/GameplaySession.h"
#include "session/StatsType.h"

namespace {

constexpr std::array<CellIndex, 4> kSteps = {CellIndex{1, 0}, CellIndex{-1, 0}, CellIndex{0, 1},
                                             CellIndex{0, -1}};
constexpr float kNever = std::numeric_limits<float>::infinity();
constexpr float kAlready = -std::numeric_limits<float>::infinity();
// A hop that ends on the rabbit's cell or its neighbour's catches a rabbit within 0.8 cells of
// that cell's centre (two trigger radii): the rabbit is exposed to a cell from 0.8 cells before
// its centre to 0.8 after, and a little more for safety.
constexpr float kExposureSeconds = 0.8F * RoutePlanner::kStepSeconds;
constexpr float kSafetySeconds = 0.25F;
// How far ahead the wolves' hops are followed, in hops.
constexpr int kWolfReach = 3;
// What a cell that may hold a wolf when the rabbit gets there adds to a route.
constexpr float kRiskSeconds = 4.0F;
// Cells (rows plus columns) from a chasing wolf within which the rabbit leaves meat behind.
constexpr int kMeatDistance = 2;

std::size_t Offset(const CellIndex& size, const CellIndex& cell) {
    return static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(size.x) +
           static_cast<std::size_t>(cell.x);
}

bool OnBoard(const CellIndex& size, const CellIndex& cell) {
    return cell.x >= 0 && cell.y >= 0 && cell.x < size.x && cell.y < size.y;
}

}  // namespace

struct RabbitBot::Wolf {
    CellIndex cell;
    CellIndex drawnCell;
    CellIndex home;
    bool fixed = false;
    float nextStep = 0.0F;
    float period = 0.0F;
    bool chasing = false;
};

struct RabbitBot::Board {
    CellIndex size;
    std::vector<CellIndex> blocked;
    std::vector<CellIndex> caves;
    std::vector<CellIndex> treasures;
    // Cells a wolf may not hop onto: anything but the rabbit and dropped meat stops it.
    std::vector<bool> wolfBlocked;
    std::vector<Wolf> wolves;
};

void RabbitBot::Steer() {
    engine::Scene& scene = m_engine.GetScene();
    const PlayerController* player = scene.FindObjectOfType<PlayerController>();
    const CharacterMotor* motor = player != nullptr ? player->Motor() : nullptr;
    GridObject* rabbit = player != nullptr ? player->GridObject() : nullptr;
    const Grid* grid = rabbit != nullptr ? rabbit->Grid() : nullptr;
    if (grid == nullptr || !player->Active() || motor->Busy()) {
        Hold({});
        return;
    }
    const engine::Vector2 position(player->GetNode().Position());
    m_moved = position - std::exchange(m_lastPosition, position);
    Choose(ReadBoard(*grid), *player, *grid);
}

void RabbitBot::Hold(engine::Vector2 axes) {
    engine::Input& input = m_engine.GetInput();
    input.SetDeviceAxis(engine::Input::kHorizontal, axes.x);
    input.SetDeviceAxis(engine::Input::kVertical, axes.y);
}

RabbitBot::Board RabbitBot::ReadBoard(const Grid& grid) const {
    Board board;
    board.size = grid.MatrixSize();
    board.wolfBlocked.assign(
        static_cast<std::size_t>(board.size.x) * static_cast<std::size_t>(board.size.y), false);
    for (const engine::Ref<GridObject>& object : GridObjectsController::Objects()) {
        if (!object || !OnBoard(board.size, object->Index())) {
            continue;
        }
        const engine::Node& node = object->GetNode();
        const std::string& tag = node.Tag();
        if (tag != SceneTags::kPlayer && tag != SceneTags::kMeat) {
            board.wolfBlocked[Offset(board.size, object->Index())] = true;
        }
        if (tag == SceneTags::kTree || tag == SceneTags::kRock) {
            board.blocked.push_back(object->Index());
        } else if (tag == SceneTags::kCave) {
            board.caves.push_back(object->Index());
        } else if (tag == SceneTags::kTreasure) {
            board.treasures.push_back(object->Index());
        }
        const auto* brain = node.GetComponent<EnemyWolfBase>();
        const auto* legs = node.GetComponent<CharacterMotor>();
        // A chase ignores the tether.
        const auto* chaser = node.GetComponent<EnemyWolfHard>();
        if (tag == SceneTags::kWolf && brain != nullptr && brain->Enabled() && legs != nullptr) {
            board.wolves.push_back({object->Index(), grid.ClosestIndexTo(node.Position()),
                                    brain->InitIndex(), brain->m_fixed && chaser == nullptr,
                                    brain->CurrentIdle() - brain->IdleCounter(),
                                    brain->m_idleTime.x + legs->HopDuration(),
                                    chaser != nullptr && chaser->Chasing()});
        }
    }
    return board;
}

// Breadth first over the cells each wolf may hop onto: the k-th hop away can come no sooner
// than the next step and k - 1 idle periods after it. A tethered wolf keeps to its home and
// the cells beside it.
std::vector<float> RabbitBot::DangerTimes(const Board& board) const {
    std::vector<float> danger(board.wolfBlocked.size(), kNever);
    for (const Wolf& wolf : board.wolves) {
        danger[Offset(board.size, wolf.drawnCell)] = kAlready;
        std::vector<int> hops(danger.size(), -1);
        std::deque<CellIndex> open{wolf.cell};
        hops[Offset(board.size, wolf.cell)] = 0;
        while (!open.empty()) {
            const CellIndex cell = open.front();
            open.pop_front();
            const int k = hops[Offset(board.size, cell)];
            float& when = danger[Offset(board.size, cell)];
            if (k == 0) {
                when = kAlready;
            } else {
                when = std::min(when, wolf.nextStep + static_cast<float>(k - 1) * wolf.period);
            }
            if (k == kWolfReach) {
                continue;
            }
            for (const CellIndex& step : kSteps) {
                const CellIndex next = cell + step;
                const bool tethered =
                    wolf.fixed &&
                    std::abs(next.x - wolf.home.x) + std::abs(next.y - wolf.home.y) > 1;
                if (!OnBoard(board.size, next) || tethered ||
                    board.wolfBlocked[Offset(board.size, next)] ||
                    hops[Offset(board.size, next)] >= 0) {
                    continue;
                }
                hops[Offset(board.size, next)] = k + 1;
                open.push_back(next);
            }
        }
    }
    return danger;
}

namespace {

// When the rabbit would be in each cell, going straight there by glide.
std::vector<float> ArrivalTimes(const RoutePlanner& planner, const CellIndex& from) {
    const CellIndex size = planner.Size();
    std::vector<float> arrival(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y),
                               kNever);
    std::deque<CellIndex> open{from};
    arrival[Offset(size, from)] = 0.0F;
    while (!open.empty()) {
        const CellIndex cell = open.front();
        open.pop_front();
        for (const CellIndex& step : kSteps) {
            const CellIndex next = cell + step;
            if (planner.Crossable(next) && arrival[Offset(size, next)] == kNever) {
                arrival[Offset(size, next)] =
                    arrival[Offset(size, cell)] + RoutePlanner::kStepSeconds;
                open.push_back(next);
            }
        }
    }
    return arrival;
}

engine::Vector2 Axes(const CellIndex& step) {
    return {static_cast<float>(step.x), static_cast<float>(step.y)};
}

}  // namespace

// A wolf's cell is out of the question; a cell a wolf may hop onto before the rabbit is
// through is a detour's worth of seconds, and the rabbit does not step onto it, but waits
// where it stands while that is safe, or else flees to the neighbour a wolf reaches last.
void RabbitBot::Choose(const Board& board, const PlayerController& player, const Grid& grid) {
    RoutePlanner planner(board.size, board.blocked, board.caves);
    const std::vector<float> danger = DangerTimes(board);
    const CellIndex here = player.GridObject()->Index();
    const engine::Vector2 position(player.GetNode().Position());
    const std::vector<float> arrival = ArrivalTimes(planner, here);
    const auto risky = [&](const CellIndex& cell) {
        const std::size_t at = Offset(board.size, cell);
        return arrival[at] + kExposureSeconds + kSafetySeconds >= danger[at];
    };
    for (int y = 0; y < board.size.y; ++y) {
        for (int x = 0; x < board.size.x; ++x) {
            if (danger[Offset(board.size, {x, y})] == kAlready) {
                planner.SetPenalty({x, y}, RoutePlanner::kUnreachable);
            } else if (risky({x, y})) {
                planner.SetPenalty({x, y}, kRiskSeconds);
            }
        }
    }
    DropMeatFor(board, here);
    const std::optional<CellIndex> step =
        planner.BestStep(planner.SecondsTo(board.treasures), here);
    if (step && (!planner.Crossable(here + *step) || !risky(here + *step))) {
        Hold(Axes(*step));
        return;
    }
    // Waiting is safe while no wolf can reach the rabbit's cell before it could step away.
    const float waitSafe = danger[Offset(board.size, here)] - RoutePlanner::kStepSeconds -
                           kExposureSeconds - kSafetySeconds;
    if (waitSafe > 0.0F) {
        Stay(grid.GetPosition(here) - position);
        return;
    }
    std::optional<CellIndex> flight = step;
    float latest = danger[Offset(board.size, here)];
    for (const CellIndex& away : kSteps) {
        const CellIndex next = here + away;
        if (planner.Crossable(next) && danger[Offset(board.size, next)] > latest) {
            latest = danger[Offset(board.size, next)];
            flight = away;
        }
    }
    Hold(flight ? Axes(*flight) : engine::Vector2{});
}

// A chasing wolf comes the rabbit's way: meat left behind on its cell holds the wolf up when
// it gets there. The game refuses a second piece on one cell and any piece with none left.
void RabbitBot::DropMeatFor(const Board& board, const CellIndex& here) {
    if (GameplaySession::GetStat(StatsType::Meat) < 1) {
        return;
    }
    for (const Wolf& wolf : board.wolves) {
        if (wolf.chasing &&
            std::abs(wolf.cell.x - here.x) + std::abs(wolf.cell.y - here.y) <= kMeatDistance) {
            m_engine.GetInput().QueueAction(engine::InputAction::DropMeat);
            return;
        }
    }
}

// Let go when the rabbit stands still or glides towards the centre: it comes to rest there.
// Gliding away, it is sent back.
void RabbitBot::Stay(engine::Vector2 toCentre) {
    const float towards = toCentre.x * m_moved.x + toCentre.y * m_moved.y;
    if (toCentre == engine::Vector2::Zero() || towards >= 0.0F) {
        Hold({});
    } else if (std::fabs(toCentre.x) > std::fabs(toCentre.y)) {
        Hold({toCentre.x > 0.0F ? 1.0F : -1.0F, 0.0F});
    } else {
        Hold({0.0F, toCentre.y > 0.0F ? 1.0F : -1.0F});
    }
}
