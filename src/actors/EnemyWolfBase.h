#pragma once

#include <string>
#include <vector>

#include "actors/Enemy.h"
#include "common/CellIndex.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace engine {
class Node;
}  // namespace engine

class CharacterMotor;
class ProgressBar;

// A wolf driven by a timer brain on the game's clock: it idles for a random time, then takes
// one hop with the CharacterMotor on its own node (which should be in Hop mode). A tethered
// wolf (m_fixed) alternates between its starting cell and a random free neighbour; an untethered
// one wanders from wherever it stands. A wolf that is about to hop onto an Interactable makes it
// act first (dropped meat holds the wolf up through AddDelay, showing the hold-up bar).
//
// On its first frame it takes its motor, its starting cell and the bar, and hides the bar's
// holder. The first step comes on the first frame with a positive game frame time.
class EnemyWolfBase : public Enemy {
  public:
    EnemyWolfBase() : EnemyWolfBase("EnemyWolfBase") {}

    // Scene settings
    // Seconds (min, max) of the random wait between steps, on top of the hop's own duration.
    engine::Vector2 m_idleTime{1.0F, 2.0F};
    // Objects with these tags do not block the wolf's steps.
    std::vector<std::string> m_canHopOnTags;
    // Random steps may also be diagonal (the motor turns them into vertical hops).
    bool m_canTravelOnAll8Directions = false;
    // Tethered to the starting cell.
    bool m_fixed = true;
    // Holds the hold-up bar (a ProgressBar at or below it); shown only while held up.
    engine::Ref<engine::Node> m_idleBarParent;

    // Stops the motor, then disables the brain.
    void Stop() override;
    // Resets the motor, then enables the brain; the counters keep their values.
    void Continue() override;

    // Holds the wolf up by delay seconds of game time and shows the bar full; it empties until
    // the next step.
    void AddDelay(float delay);

    // Seconds of game time since the last step.
    float IdleCounter() const { return m_counter; }
    void SetIdleCounter(float seconds) { m_counter = seconds; }
    // Seconds to wait before the next step, counted from the last one; 0 before the first.
    float CurrentIdle() const { return m_currentIdle; }
    // The cell the wolf stood on at its first frame.
    const CellIndex& InitIndex() const { return m_initIndex; }

  protected:
    explicit EnemyWolfBase(const char* className) : Enemy(className) {}

    // Makes the Interactables on the cell at direction act (in registry order, with this wolf's
    // node), then hands direction to the motor. A zero direction stays put.
    virtual void MoveTowards(CellIndex direction);
    // Draws the next idle time: a random value in m_idleTime plus the motor's hop duration.
    virtual void PrepareMove();
    // One step of the brain, taken each time the idle time has passed.
    virtual void Move();

    void Start() override;
    void Update() override;

    CharacterMotor* Motor() const;
    // The wolf's registered cell (already the target cell during a hop); (0, 0) without a motor
    // or grid object.
    CellIndex CurrentIndex() const;

  private:
    engine::Ref<CharacterMotor> m_motor;
    CellIndex m_initIndex;
    float m_counter = 0.0F;
    float m_currentIdle = 0.0F;
    engine::Ref<ProgressBar> m_idleBar;
    float m_maxDelay = 0.0F;
    float m_extraDelayCounter = 0.0F;
};
