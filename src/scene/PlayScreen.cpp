#include "scene/PlayScreen.h"

#include "engine/Node.h"
#include "scene/GameWiring.h"

void PlayScreen::Build(engine::Node& screen, GameWiring& wiring) {
    (void)screen;
    (void)wiring;
}
