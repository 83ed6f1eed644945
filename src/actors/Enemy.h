#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {
class Collider2D;
}  // namespace engine

// A creature on the board that catches the rabbit when its trigger area meets the rabbit's
// (the node tagged "Player"): it plays its catch sound, calls the rabbit's Caught() and stops.
class Enemy : public engine::Component {
  public:
    // Scene settings
    // The sound played on a catch (AudioController index); the wolf-catch sound by default.
    int sfxID = 5;

    // Disables the component, so that its per-frame step stops.
    virtual void Stop();
    // Enables the component again; the game controller calls it when a lost level is continued.
    virtual void Continue();

    // "<node name> (<class>)", the form used in log lines about this enemy.
    std::string Description() const;

  protected:
    // className names the concrete class in Description().
    explicit Enemy(const char* className) : m_className(className) {}

    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    const char* m_className;
};
