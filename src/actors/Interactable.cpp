/*
 * By default an interaction ignores its caller and destroys the node through the virtual
 * Dismiss().
 */
#include "actors/Interactable.h"

#include "engine/Node.h"
#include "engine/Scene.h"

void Interactable::Interact(engine::Node& /*caller*/) {
    Dismiss();
}

void Interactable::Dismiss() {
    GetScene().Destroy(GetNode());
}
