#include "scene/LevelMapScreen.h"

#include "engine/Node.h"
#include "scene/GameWiring.h"

void LevelMapScreen::Build(engine::Node& screen, GameWiring& wiring) {
    (void)screen;
    (void)wiring;
}
