#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "common/CellIndex.h"
#include "scene/PlayerTuning.h"

// Travel times of the rabbit over a board, for the level tool's verdicts and for anyone who
// steers the rabbit: the two must agree on what a route costs.
//
// The rabbit glides between neighbouring crossable cells (one cell takes 1 / kGlideSpeed
// seconds); trees, rocks and caves block it. Pushing into a cave sends it to a free straight
// neighbour of one of the other caves, drawn at random, so a cave is planned as its worst
// landing: the time through a cave is the transit plus the slowest way on from any of those
// cells. A route that counts on a cave therefore holds whatever the draw.
class RoutePlanner final {
  public:
    static constexpr float kUnreachable = std::numeric_limits<float>::infinity();
    static constexpr float kStepSeconds = 1.0F / PlayerTuning::kGlideSpeed;
    // Pulled into a cave (half of a cave's 2-second teleport) and the hop out of the other.
    static constexpr float kCaveTransitSeconds = 1.0F + PlayerTuning::kHopDuration;

    // Worst-case seconds to the nearest target: per cell, and per cave for a push into it.
    struct Field {
        std::vector<float> cells;
        std::vector<float> caves;
    };

    // blocked: trees and rocks; caves block as well and lead to each other. Cells off the
    // board are ignored. Throws std::invalid_argument for a size without cells.
    RoutePlanner(CellIndex size, std::span<const CellIndex> blocked,
                 std::span<const CellIndex> caves);

    const CellIndex& Size() const { return m_size; }
    bool OnBoard(const CellIndex& cell) const;
    // On the board and neither blocked nor a cave.
    bool Crossable(const CellIndex& cell) const;
    const std::vector<CellIndex>& Caves() const { return m_caves; }
    // The crossable straight neighbours of a cave: where the rabbit may come out of it.
    std::vector<CellIndex> LandingCells(const CellIndex& cave) const;

    // Extra seconds for entering a crossable cell (kUnreachable forbids it); 0 by default.
    void SetPenalty(const CellIndex& cell, float seconds);
    void ClearPenalties();

    // Worst-case seconds from every cell (and through every cave) to the nearest target.
    Field SecondsTo(std::span<const CellIndex> targets) const;
    // The field's time at a cell; kUnreachable off the board.
    float SecondsAt(const Field& field, const CellIndex& cell) const;
    // The straight step from `from` that starts its quickest way in the field (onto a cell, or
    // a push into a cave); none when no step leads anywhere.
    std::optional<CellIndex> BestStep(const Field& field, const CellIndex& from) const;

  private:
    std::size_t CellCount() const;
    std::size_t Offset(const CellIndex& cell) const;
    CellIndex CellAt(std::size_t offset) const;
    std::optional<std::size_t> CaveAt(const CellIndex& cell) const;
    // For every cell, the caves that may drop the rabbit there.
    std::vector<std::vector<std::size_t>> LandingsFor() const;

    CellIndex m_size;
    std::vector<bool> m_blocked;
    std::vector<float> m_penalty;
    std::vector<CellIndex> m_caves;
    // LandingsFor(), which only the board's layout decides.
    std::vector<std::vector<std::size_t>> m_landingsFor;
};
