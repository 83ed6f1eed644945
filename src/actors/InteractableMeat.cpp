/*
 * Delays the wolf if its node has an EnemyWolfBase, and is used up either way.
 */
#include "actors/InteractableMeat.h"

#include "actors/EnemyWolfBase.h"
#include "engine/Node.h"

void InteractableMeat::Interact(engine::Node& wolf) {
    if (EnemyWolfBase* brain = wolf.GetComponent<EnemyWolfBase>()) {
        brain->AddDelay(m_extraDelay);
    }
    Dismiss();
}
