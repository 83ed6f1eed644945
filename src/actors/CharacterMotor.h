#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/CellIndex.h"
#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {
class Animator;
class Node;
class TrailRenderer;
}  // namespace engine

class GridObject;

enum class MovementType : std::int32_t {
    // One animated jump to a neighbouring cell; busy until it lands.
    Hop = 0,
    // Continuous gliding along the row and column lines while a direction is held.
    Constant = 1,
};

// Moves one character (the rabbit or a wolf) over the board and keeps its GridObject's cell up
// to date. It never chooses where to go: the player's input, a wolf's brain or a cave call it.
//
// Hops run on the game's clock (UpdateManager::deltaTime), so they freeze while the game is
// paused; glides, the speed-multiplier revert and the trail's linger run on the engine's.
// The motor's node is the character: its position is what moves. Created (Awake) with the
// scene settings in place, it takes the GridObject and Animator found on its node or below.
class CharacterMotor final : public engine::Component {
  public:
    CharacterMotor();

    // Scene settings
    MovementType m_movementType = MovementType::Hop;
    // Seconds one hop takes.
    float m_hopDuration = 1.0F;
    // Factor on the rest scale at the middle of a hop.
    float m_maxHopScale = 1.3F;
    // Hop progress (0..1) to the interpolation factor between start and target position.
    engine::AnimationCurve m_hopSpeed = engine::AnimationCurve::Linear(0.0F, 0.0F, 1.0F, 1.0F);
    // Progress within each half of a hop (0..1) to the interpolation factor of the scale.
    engine::AnimationCurve m_hopScale = engine::AnimationCurve::Linear(0.0F, 0.0F, 1.0F, 1.0F);
    // Emits while the character hops and for 0.2 s after; switched off at creation.
    engine::Ref<engine::TrailRenderer> m_trail;
    // Whether a hop with a horizontal component turns the visual to face that way.
    bool m_orientToDirection = true;
    // The character's visual: its local scale x is flipped for facing (negative faces right)
    // and scaled during hops.
    engine::Ref<engine::Node> m_objectToOrient;
    // World units per second while gliding.
    float m_constantMovementSpeed = 10.0F;
    // World units off a row or column line beyond which a glide first slides back onto it.
    float m_proximityThreshold = 0.1F;
    // Tags of objects that do not block a glide into their cell.
    std::vector<std::string> m_canMoveTowardsTags;

    // Hop mode: as Hop. Constant mode: one frame of gliding in direction, of the engine's frame
    // time; blocked by the board's edge and by objects whose tags are not in
    // m_canMoveTowardsTags, and a blocking object with a Building (on its node or below) has
    // its Interact called.
    void Move(engine::Vector2 direction);
    // Starts a hop of one cell along the dominant axis of direction (an exact diagonal goes
    // vertically), whatever m_movementType says. Ignored while Busy() or when the cell is off
    // the board; whoever stands on the target cell is the caller's business.
    void Hop(engine::Vector2 direction);
    // Ends every routine of the motor (a hop where it is, the trail's linger, a pending
    // duration reset, speed reverts), clears Busy and switches the trail off.
    void Stop();
    // Stop, then speed multiplier and animator speed back to 1, ResetDuration, and the visual
    // back to its rest scale. Also runs whenever the motor becomes inactive or disabled.
    void Reset();
    // Restores Duration() to DefaultDuration() once no hop is under way.
    void ResetDuration();
    // Scales the glide speed and, when AnimationMultiplier(), the animator's playback speed.
    void SetSpeedMultiplier(float amount);
    // As above, then back to 1 after duration seconds of engine time. Overlapping calls each
    // keep their own revert: the first one to end restores 1.
    void SetSpeedMultiplier(float amount, float duration);
    float SpeedMultiplier() const { return m_speedMultiplier; }
    // Whether a glide may go from the character's cell into its neighbour at step: the cell is
    // on the board and nothing there carries a tag outside m_canMoveTowardsTags. A blocking
    // object with a Building (on its node or below) has its Interact called, as a push against
    // it does. False without a board.
    bool CanMoveInto(CellIndex step);

    engine::Node* ObjectToOrient() const { return m_objectToOrient.Get(); }
    // The hop duration captured at creation, which ResetDuration restores.
    float DefaultDuration() const { return m_initHopDuration; }
    void SetDefaultDuration(float seconds) { m_initHopDuration = seconds; }
    float Duration() const { return m_hopDuration; }
    void SetDuration(float seconds) { m_hopDuration = seconds; }
    float HopDuration() const { return m_hopDuration; }
    // The cell the character stood in when its last hop was requested.
    const CellIndex& PreviousPosition() const { return m_previousIndex; }
    // Set during a hop, or by another part that takes the character over (a cave); a busy
    // motor refuses hops and glides.
    bool Busy() const { return m_busy; }
    void SetBusy(bool busy) { m_busy = busy; }
    bool AnimationMultiplier() const { return m_enableAnimationMultiplier; }
    void SetAnimationMultiplier(bool enabled) { m_enableAnimationMultiplier = enabled; }
    // Looked up again on the motor's node or below when none is held.
    ::GridObject* GridObject();

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    static constexpr const char* kMoveTowards = "MoveTowards";

    // The hop itself, one cell by step.
    engine::Routine MoveTowards(CellIndex step);
    engine::Routine ResetDurationWhenIdle();
    engine::Routine RevertSpeedMultiplier(float duration);

    void Glide(engine::Vector2 d);
    void ApplyConstantMovement(engine::Vector2 d);
    bool CanMoveTowards(engine::Vector2 d);
    bool PassesThrough(const std::string& tag) const;
    void SetTrailEmitting(bool emitting);

    engine::Ref<engine::Animator> m_animator;
    bool m_enableAnimationMultiplier = true;
    int m_movingID;
    engine::Ref<::GridObject> m_GridObject;
    bool m_busy = false;
    // Rest scale of the visual; its x sign follows the facing.
    engine::Vector3 m_defaultScale = engine::Vector3::One();
    CellIndex m_previousIndex;
    engine::Vector3 m_previousPosition;
    float m_initHopDuration = 1.0F;
    float m_speedMultiplier = 1.0F;
};
