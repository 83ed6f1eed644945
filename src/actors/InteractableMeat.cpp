#include "actors/InteractableMeat.h"

void InteractableMeat::Interact(engine::Node& /*wolf*/) {
    // Holding the wolf up needs the wolf's brain; until it exists the meat is only eaten.
    Dismiss();
}
