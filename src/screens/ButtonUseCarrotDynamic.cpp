/*
 * Puts a capped gold-carrot count on a button's label and passes the count to the time continuer
 * on a press. Both go through Amount, so they follow one rule.
 */
#include "screens/ButtonUseCarrotDynamic.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "screens/TimeContinuer.h"
#include "services/GameStats.h"

// With 5 carrots this gives 3, with 2 it gives 2.
int ButtonUseCarrotDynamic::Amount() {
    return std::min(MAX_CARROTS, GameStats::CarrotsGold());
}

void ButtonUseCarrotDynamic::Set() {
    // The error does not end the call; the label is still written.
    if (GameStats::CarrotsGold() == 0) {
        engine::Log::Error(
            "You displayed the dynamic carrot button when you have no golden carrots. Fix this!");
    }
    if (auto* label = GetNode().GetComponentInChildren<engine::Text>(true)) {
        label->text = std::to_string(Amount());
    }
}

void ButtonUseCarrotDynamic::Apply() {
    if (TimeContinuer* controller = gameController.Get()) {
        controller->ContinueAfterTime(Amount());
    } else {
        engine::Log::Error("ButtonUseCarrotDynamic has no game controller");
    }
}
