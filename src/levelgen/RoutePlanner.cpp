/*
 * Works out how long the way to the nearest target takes from each cell of a board with obstacles,
 * caves and penalties. The constructor fixes the obstacles and caves and tabulates where each cave
 * may let the traveller out; SecondsTo then spreads times outwards from the targets, and BestStep
 * compares the neighbours of a cell by them. Both read the penalties, so set these before
 * SecondsTo and leave them alone until BestStep is done with that field.
 */
#include "levelgen/RoutePlanner.h"

#include <algorithm>
#include <array>
#include <functional>
#include <queue>
#include <stdexcept>
#include <utility>

namespace {

constexpr std::array<CellIndex, 4> kSteps = {CellIndex{1, 0}, CellIndex{-1, 0}, CellIndex{0, 1},
                                             CellIndex{0, -1}};

}  // namespace

RoutePlanner::RoutePlanner(CellIndex size, std::span<const CellIndex> blocked,
                           std::span<const CellIndex> caves)
    : m_size(size) {
    // Checked before CellCount, whose casts would turn a negative side into a huge size.
    if (size.x <= 0 || size.y <= 0) {
        throw std::invalid_argument("a route needs a board with cells");
    }
    m_blocked.assign(CellCount(), false);
    m_penalty.assign(CellCount(), 0.0F);
    for (const CellIndex& cell : blocked) {
        if (OnBoard(cell)) {
            m_blocked[Offset(cell)] = true;
        }
    }
    for (const CellIndex& cave : caves) {
        // A repeated cave is dropped, so each has one index, shared by m_caves and Field::caves.
        // Caves count as blocked: they are entered, not walked across.
        if (OnBoard(cave) && !CaveAt(cave)) {
            m_blocked[Offset(cave)] = true;
            m_caves.push_back(cave);
        }
    }
    // Must come last: the landing cells depend on every obstacle and cave being marked.
    m_landingsFor = LandingsFor();
}

bool RoutePlanner::OnBoard(const CellIndex& cell) const {
    return cell.x >= 0 && cell.y >= 0 && cell.x < m_size.x && cell.y < m_size.y;
}

bool RoutePlanner::Crossable(const CellIndex& cell) const {
    return OnBoard(cell) && !m_blocked[Offset(cell)];
}

std::vector<CellIndex> RoutePlanner::LandingCells(const CellIndex& cave) const {
    std::vector<CellIndex> cells;
    for (const CellIndex& step : kSteps) {
        if (Crossable(cave + step)) {
            cells.push_back(cave + step);
        }
    }
    return cells;
}

// Replaces the cell's earlier penalty. It is charged for entering the cell, not for setting off
// from it, and must not be negative, or cells would no longer settle in rising order.
void RoutePlanner::SetPenalty(const CellIndex& cell, float seconds) {
    if (OnBoard(cell)) {
        m_penalty[Offset(cell)] = seconds;
    }
}

void RoutePlanner::ClearPenalties() {
    std::fill(m_penalty.begin(), m_penalty.end(), 0.0F);
}

// Dijkstra backwards from the targets. A cave is an "every landing" node: its time is known
// once the last of its landing cells is settled, and cells settle in rising order, so that
// last one is the worst landing.
RoutePlanner::Field RoutePlanner::SecondsTo(std::span<const CellIndex> targets) const {
    Field field{std::vector<float>(CellCount(), kUnreachable),
                std::vector<float>(m_caves.size(), kUnreachable)};
    // Counts, per cave, the landing cells still to settle. If one is never reached the count stays
    // above zero and the cave stays unreachable, as does a lone cave, which has no landings.
    std::vector<std::size_t> pending(m_caves.size(), 0);
    for (const std::vector<std::size_t>& caves : m_landingsFor) {
        for (const std::size_t cave : caves) {
            ++pending[cave];
        }
    }
    std::vector<float> worst(m_caves.size(), 0.0F);
    std::vector<bool> settled(CellCount(), false);
    using Entry = std::pair<float, std::size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const auto relax = [&](const CellIndex& cell, float seconds) {
        const std::size_t at = Offset(cell);
        if (seconds < field.cells[at]) {
            field.cells[at] = seconds;
            open.emplace(seconds, at);
        }
    };
    for (const CellIndex& target : targets) {
        if (Crossable(target)) {
            relax(target, 0.0F);
        }
    }
    while (!open.empty()) {
        const auto [seconds, offset] = open.top();
        open.pop();
        // A cell improved after queuing leaves its slower entry behind. Handling that too would
        // count the cell twice in pending.
        if (settled[offset]) {
            continue;
        }
        settled[offset] = true;
        const float onward = seconds + m_penalty[offset];
        for (const std::size_t cave : m_landingsFor[offset]) {
            // The maximum is needed because of penalties: a landing settled at 2 seconds with a
            // penalty of 4 costs 6, more than a later one settled at 5 without any.
            worst[cave] = std::max(worst[cave], onward + kCaveTransitSeconds);
            if (--pending[cave] == 0) {
                field.caves[cave] = worst[cave];
                for (const CellIndex& step : kSteps) {
                    if (Crossable(m_caves[cave] + step)) {
                        // No step time is added, here or in BestStep: a cave's time already runs
                        // from the cell beside it.
                        relax(m_caves[cave] + step, worst[cave]);
                    }
                }
            }
        }
        for (const CellIndex& step : kSteps) {
            if (Crossable(CellAt(offset) + step)) {
                relax(CellAt(offset) + step, onward + kStepSeconds);
            }
        }
    }
    return field;
}

float RoutePlanner::SecondsAt(const Field& field, const CellIndex& cell) const {
    if (!OnBoard(cell)) {
        return kUnreachable;
    }
    return field.cells[Offset(cell)];
}

// Only neighbours are weighed, so a step comes back even when from is itself a target. On equal
// times the earlier entry of kSteps wins; with no reachable neighbour the result is empty.
std::optional<CellIndex> RoutePlanner::BestStep(const Field& field, const CellIndex& from) const {
    std::optional<CellIndex> best;
    float bestSeconds = kUnreachable;
    for (const CellIndex& step : kSteps) {
        const CellIndex next = from + step;
        float seconds = kUnreachable;
        if (Crossable(next)) {
            seconds = kStepSeconds + m_penalty[Offset(next)] + field.cells[Offset(next)];
        } else if (const std::optional<std::size_t> cave = CaveAt(next)) {
            seconds = field.caves[*cave];
        }
        if (seconds < bestSeconds) {
            bestSeconds = seconds;
            best = step;
        }
    }
    return best;
}

std::size_t RoutePlanner::CellCount() const {
    return static_cast<std::size_t>(m_size.x) * static_cast<std::size_t>(m_size.y);
}

std::size_t RoutePlanner::Offset(const CellIndex& cell) const {
    return static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(m_size.x) +
           static_cast<std::size_t>(cell.x);
}

// The inverse of Offset: with 12 columns, offset 29 is x 5, y 2, and 2 * 12 + 5 is 29 again.
CellIndex RoutePlanner::CellAt(std::size_t offset) const {
    const auto columns = static_cast<std::size_t>(m_size.x);
    return {static_cast<std::int32_t>(offset % columns),
            static_cast<std::int32_t>(offset / columns)};
}

std::optional<std::size_t> RoutePlanner::CaveAt(const CellIndex& cell) const {
    const auto found = std::find(m_caves.begin(), m_caves.end(), cell);
    if (found == m_caves.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - m_caves.begin());
}

// Lists, for each cell, the caves whose entry may bring the traveller out there. With caves A, B
// and C, a cell beside B alone lists A and C, since a cave does not lead back to itself.
std::vector<std::vector<std::size_t>> RoutePlanner::LandingsFor() const {
    std::vector<std::vector<std::size_t>> landingsFor(CellCount());
    for (std::size_t exit = 0; exit < m_caves.size(); ++exit) {
        for (const CellIndex& landing : LandingCells(m_caves[exit])) {
            std::vector<std::size_t>& caves = landingsFor[Offset(landing)];
            for (std::size_t entry = 0; entry < m_caves.size(); ++entry) {
                // A cell beside two exits is still one landing of each other cave.
                if (entry != exit && std::find(caves.begin(), caves.end(), entry) == caves.end()) {
                    caves.push_back(entry);
                }
            }
        }
    }
    return landingsFor;
}
