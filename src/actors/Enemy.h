#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"

namespace engine {
class Collider2D;
struct Sprite;
}  // namespace engine

// A creature on the board that catches the rabbit when its trigger area meets the rabbit's
// (the node tagged "Player"): it plays its catch sound, calls the rabbit's Caught() and stops.
// When that touch is the catch (the rabbit was still free), it becomes the LastCatcher and
// pounces: for POUNCE_DURATION seconds of engine time it leaps a little towards the rabbit and
// swells, then settles where it stood.
class Enemy : public engine::Component {
  public:
    static constexpr float POUNCE_DURATION = 0.3F;

    // Scene settings
    // The sound played on a catch (AudioController index); the wolf-catch sound by default.
    int sfxID = 5;
    // The picture that stands for this enemy (the end screen's catch banner); when empty, the
    // picture of the first sprite renderer on its node or below.
    std::shared_ptr<const engine::Sprite> portrait;

    // The enemy whose catch came last; null once it is gone.
    static Enemy* LastCatcher();
    std::shared_ptr<const engine::Sprite> Portrait() const;
    bool Pouncing() const { return IsRoutineRunning(kPounce); }

    // Disables the component, so that its per-frame step stops.
    virtual void Stop();
    // Enables the component again, settled from any pounce; the game controller calls it when a
    // lost level is continued.
    virtual void Continue();

    // "<node name> (<class>)", the form used in log lines about this enemy.
    std::string Description() const;

  protected:
    // className names the concrete class in Description().
    explicit Enemy(const char* className) : m_className(className) {}

    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    static constexpr const char* kPounce = "Pounce";

    engine::Routine Pounce(engine::Vector3 towards);
    // Puts back what a pounce cut off (a continue) changed.
    void SettlePounce();

    const char* m_className;
    engine::Vector3 m_pounceFrom;
    engine::Vector3 m_pounceScale;
};
