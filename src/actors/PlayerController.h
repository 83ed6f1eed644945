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

    // Passed to the motor while active. A zero direction (a stick whose every component is
    // inside the dead zone) steers nowhere and is dropped.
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
    // Restores the motor's hop duration.
    void ResetSpeedMultiplier();
    // Drops one piece of meat, taken from the session's count, on the cell nearest the rabbit's
    // drawn position (mid-hop too). Nothing happens with no meat left, on a cell that already
    // holds dropped meat, or without a board under the rabbit. Throws std::runtime_error when
    // the scene has no GameplaySession.
    void PlaceMeat();

  protected:
    void Awake() override;

  private:
    static constexpr const char* kSpeedBoost = "SpeedBoost";

    // Idempotent: also runs when an operation comes before the node was ever active.
    void Capture();
    engine::Routine SpeedBoost(float multiplier, float duration);
    engine::Routine CaughtSequence(float wait);

    engine::Ref<engine::SpriteRenderer> m_renderer;
    bool m_Active = false;
    engine::Vector3 m_scale = engine::Vector3::One();
    // Seconds of game time left of the boosts given so far.
    float m_speedDuration = 0.0F;
    bool m_captured = false;
};
