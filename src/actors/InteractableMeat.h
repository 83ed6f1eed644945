#pragma once

#include "actors/Interactable.h"

// A piece of meat the rabbit dropped on the board. Its presence on a cell is what keeps the
// rabbit from dropping a second piece there; a wolf stepping onto it eats it and is held up.
class InteractableMeat final : public Interactable {
  public:
    InteractableMeat() = default;

    // Scene settings
    // Seconds a wolf that eats the meat is held up.
    float m_extraDelay = 2.0F;

    // wolf is the node of the wolf stepping onto the meat's cell: its EnemyWolfBase (if any) is
    // held up by m_extraDelay, and the meat is dismissed.
    void Interact(engine::Node& wolf) override;
};
