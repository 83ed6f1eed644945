/*
 * Compares the saved total with amount and switches the node accordingly.
 */
#include "screens/ButtonUseCarrot.h"

#include "engine/Node.h"
#include "services/GameStats.h"

void ButtonUseCarrot::Set() {
    GetNode().SetActive(GameStats::CarrotsGold() >= amount);
}
