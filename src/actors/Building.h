#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class GridObject;

// A structure standing on a board cell that reacts when a gliding character pushes into it.
// The base reacts to nothing; variants (the cave) override Interact.
class Building : public engine::Component {
  public:
    Building() = default;

    // Called by the character's motor on every frame that it tests the building's cell and finds
    // it blocked; obj is that character's grid object.
    virtual void Interact(::GridObject& obj);

    // The grid object on the building's own node, taken when the building is created; null
    // before that, without one, or once it is gone.
    ::GridObject* GridObject() const { return m_gridObject.Get(); }

  protected:
    void Awake() override;

  private:
    engine::Ref<::GridObject> m_gridObject;
};
