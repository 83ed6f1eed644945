#pragma once

#include "engine/Component.h"

namespace engine {
class Collider2D;
}  // namespace engine

// An item lying on a board cell, picked when the rabbit's trigger area (the node tagged
// "Player") enters the item's. Its node carries a GridObject, a trigger area and a
// PickupAnimation. An item reacts to its first pick only, though its area stays in place while
// it disappears.
class Pickup : public engine::Component {
  public:
    Pickup() = default;
    Pickup(const Pickup&) = delete;
    Pickup& operator=(const Pickup&) = delete;

    // Scene settings
    // The sound played on a pick (AudioController index); the item-pick sound by default.
    int sfxID = 3;

    // The item's effect; every kind ends by playing sfxID and calling Dismiss().
    virtual void Pick();
    // Takes the item off the board's registry at once (its cell is free from then on) by
    // disabling the GridObject on its node, and plays the disappearing animation, at whose end
    // the item's node is destroyed. Without a PickupAnimation the node is destroyed at once;
    // both faults are logged.
    virtual void Dismiss();

    bool Picked() const { return m_picked; }

  protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // Plays sfxID; a scene without a sound controller only logs a warning, so that the item is
    // still dismissed.
    void PlaySound() const;

  private:
    bool m_picked = false;
};
