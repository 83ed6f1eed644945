#pragma once

#include "board/BoardPlayer.h"
#include "common/CellIndex.h"
#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {
class Node;
class SpriteRenderer;
}  // namespace engine

class CharacterMotor;
class GridObject;

// The rabbit: steers its CharacterMotor while active, runs the boots' speed boost, drops meat
// on the board and plays the caught sequence. Its node carries the tag "Player", by which wolves
// and items recognise it.
//
// Created (Awake) with the scene settings in place, it takes the motor on its own node when
// none is set, the first sprite renderer on its node or below, and its node's local scale.
// Inactive until the first Reset() or SetActive(true).
class PlayerController final : public BoardPlayer {
  public:
    PlayerController() = default;

    // Scene settings
    engine::Ref<CharacterMotor> m_motor;
    // Seconds the caught fade-out takes once it begins.
    float m_caughtAnimationDuration = 1.0F;
    // Fade progress (0..1) to the amount faded: the sprite's alpha is 1 - value.
    engine::AnimationCurve m_caughtAnimationCurve =
        engine::AnimationCurve::Linear(0.0F, 0.0F, 1.0F, 1.0F);
    // Copied for each dropped piece of meat; its root (or a node below) carries the GridObject,
    // on the same node as an InteractableMeat.
    engine::Template m_meatTemplate;
    // Where dropped meat is attached; none puts it at the scene's root.
    engine::Ref<engine::Node> m_meatParent;
    // Raised once per catch, inside Caught().
    engine::Event<> OnCaught;

    bool Active() const { return m_Active; }
    void SetActive(bool active);
    CharacterMotor* Motor() const { return m_motor.Get(); }
    // The motor's grid object; null without a motor or when the motor has none.
    ::GridObject* GridObject() const override;

    // The direction held this frame, taken while the rabbit takes input: active, and the game's
    // clock running (not during a countdown, a pause or an end screen). A zero direction (a
    // stick whose every component is inside the dead zone) steers nowhere and is dropped.
    //
    // A hopping motor gets it at once. A gliding one is steered cell by cell at the end of the
    // frame (LateUpdate), so that no press is lost and the rabbit comes to rest on a cell
    // centre:
    // - a press of any length glides the rabbit on to the centre of the next cell; it goes on
    //   from centre to centre while the direction is held, and stops on the centre it reaches
    //   with nothing wanted;
    // - each further press in the direction of travel adds one cell;
    // - a press the other way turns back at once, to the centre the step came from;
    // - a press across the direction of travel is kept for kTurnWindow seconds after it (for
    //   as long as it is held) and taken at the first centre where that way is open; a later
    //   press replaces it.
    // A blocked way is pushed against, so that a cave there takes the rabbit in. A rabbit left
    // between cells (a continue after the clock ran out mid-step) first glides back onto the
    // centre of its cell.
    void Move(engine::Vector2 direction);
    // A one-cell hop (the cave's exit) while active.
    void Hop(CellIndex direction);
    // For a level start or a continue: scale and opaque white sprite back, the motor reset,
    // every routine of the player ended (boost, caught sequence), then active. The boost time
    // left over is kept for the next boost.
    void Reset();
    // A wolf reached the rabbit. Once per catch (ignored while inactive): the motor stops where
    // it is, the player turns inactive, OnCaught is raised, and the sprite stays as it is for
    // 0.6 x the motor's hop duration of engine time, then fades out over
    // m_caughtAnimationDuration of game time.
    void Caught();
    // A boost of multiplier for duration more seconds of game time: the seconds add to what is
    // left of a running (or cut-short) boost, the newest multiplier holds, and the motor's
    // multiplier returns to 1 when the time is used up.
    void SetSpeedMultiplier(float multiplier, float duration);
    // Seconds of game time the running boost has left; 0 when none runs.
    float BoostSecondsLeft() const;
    // Restores the motor's hop duration.
    void ResetSpeedMultiplier();
    // Drops one piece of meat, taken from the session's count, on the cell nearest the rabbit's
    // drawn position (mid-hop too). Nothing happens with no meat left, on a cell that already
    // holds dropped meat, or without a board under the rabbit. Throws std::runtime_error when
    // the scene has no GameplaySession.
    void PlaceMeat();

    // Seconds of engine time a press across the way of travel waits for a centre where it can
    // be taken: about one cell's glide.
    static constexpr float kTurnWindow = 0.25F;

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    static constexpr const char* kSpeedBoost = "SpeedBoost";

    // Idempotent: also runs when an operation comes before the node was ever active.
    void Capture();
    bool TakesInput() const;
    // The cell-by-cell steering of a gliding motor, once a frame.
    void Steer(CharacterMotor& motor, CellIndex held);
    void NotePress(CellIndex held, float seconds);
    void StartStep(CharacterMotor& motor, CellIndex held);
    void Glide(CharacterMotor& motor, CellIndex held);
    // On the centre of m_goal with past world units of this frame's glide left over.
    void Arrive(CharacterMotor& motor, CellIndex held, float past);
    CellIndex NextStep(CharacterMotor& motor, CellIndex held);
    void ForgetSteps();
    engine::Routine SpeedBoost(float multiplier, float duration);
    engine::Routine CaughtSequence(float wait);

    engine::Ref<engine::SpriteRenderer> m_renderer;
    bool m_Active = false;
    engine::Vector3 m_scale = engine::Vector3::One();
    // Seconds of game time left of the boosts given so far.
    float m_speedDuration = 0.0F;
    bool m_captured = false;

    // Steering of a gliding motor. Directions are unit cell steps; zero is none.
    // Raised this frame (Move) and last frame, to tell a press from a hold.
    CellIndex m_held;
    CellIndex m_lastHeld;
    // The step under way and the cell it ends on; m_travel is zero at rest.
    CellIndex m_travel;
    CellIndex m_goal;
    // Cells more to go straight on after m_goal, one per repeated press.
    int m_moreSteps = 0;
    // The last press not yet taken, and the seconds since it was let go.
    CellIndex m_wish;
    float m_wishAge = 0.0F;
};
