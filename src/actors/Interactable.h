#pragma once

#include "engine/Component.h"

namespace engine {
class Node;
}  // namespace engine

// Something on a board cell that reacts when a wolf steps onto that cell. The base only
// dismisses itself; variants (the dropped meat) override Interact.
class Interactable : public engine::Component {
  public:
    Interactable() = default;

    // Called by a wolf just before it hops onto this object's cell; caller is the wolf's node,
    // valid for the call only.
    virtual void Interact(engine::Node& caller);
    // Destroys this interactable's node (at the end of the frame while one runs).
    virtual void Dismiss();
};
