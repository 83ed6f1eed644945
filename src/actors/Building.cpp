/*
 * Gives buildings a do-nothing interaction and looks up their grid object once.
 */
#include "actors/Building.h"

#include "board/GridObject.h"
#include "engine/Node.h"

void Building::Interact(::GridObject& /*obj*/) {}

void Building::Awake() {
    m_gridObject = GetComponent<::GridObject>();
}
