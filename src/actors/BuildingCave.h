#pragma once

#include <optional>
#include <string>
#include <vector>

#include "actors/Building.h"
#include "common/CellIndex.h"
#include "engine/AnimationCurve.h"
#include "engine/Ref.h"

class PlayerController;

// A cave on a board cell. When a gliding character pushes into it, the rabbit is pulled in
// (moving onto the cave and shrinking by the curves over half of m_totalDuration of game time,
// so the entry freezes while the game is paused), then placed on another cave of the level,
// chosen at random, from where it hops onto a free cell beside that cave.
//
// While inside, the rabbit's motor is Busy and its GridObject still names the cell it pushed
// from. The teleport is a routine of the entered cave: stopping the cave's routines cuts it
// off, leaving the rabbit busy where it is (a level start resets the rabbit anyway).
//
// The rabbit always leaves by one straight hop, so it never ends inside a tree or a rock:
// - a diagonal draw (m_randomFrom8Directions) is replaced by a draw among the four straight
//   neighbours;
// - a draw of the exit cave's own cell (its tag among m_playerCanLandOnTags, all 8 directions
//   allowed) leaves the rabbit standing on that cave, without a hop;
// - an exit cave with no free neighbour is passed over for another; when no other cave can
//   take the rabbit (a level with a single cave, or every exit hemmed in), nothing happens and
//   the cave blocks like a rock.
class BuildingCave final : public Building {
  public:
    BuildingCave() = default;

    // Scene settings
    // Seconds of game time; the entry takes half of it.
    float m_totalDuration = 2.0F;
    // Entry progress (0..1) to the factor from the rabbit's start position to the cave's.
    engine::AnimationCurve m_positionCurve = engine::AnimationCurve::Linear(0.0F, 0.0F, 1.0F, 1.0F);
    // Entry progress (0..1) to the factor from the rabbit's start scale to zero. The scale is
    // not restored afterwards: the value at progress 1 sets the size the rabbit comes out with,
    // so a curve that shrinks the rabbit must end at 0 again. Empty reads 0: no shrinking.
    engine::AnimationCurve m_scaleCurve;
    // Tags of occupants that do not block a landing cell.
    std::vector<std::string> m_playerCanLandOnTags;
    // Whether the landing draw also takes in the diagonal neighbours and the cave's own cell.
    bool m_randomFrom8Directions = true;
    // The rabbit; looked up in the scene when none is set.
    engine::Ref<PlayerController> m_player;

    // Starts a teleport of the rabbit, whichever character pushed in (obj is not used). A
    // teleport already running is not stopped.
    void Interact(::GridObject& obj) override;

    // m_player, or the scene's PlayerController (then remembered); null when there is none.
    PlayerController* Player();

  private:
    // The cells of the other caves among the registered grid objects, in registry order.
    std::vector<CellIndex> OtherCaveCells() const;
    // The offset from exitCell to the rabbit's landing cell; none when no cell can take it.
    std::optional<CellIndex> LandingDirection(const CellIndex& exitCell) const;
    engine::Routine Teleport(CellIndex exitCell, CellIndex landingDirection);
};
