/*
 * Pauses a level of the built game and checks that the hint line there names the keys bound to
 * pause and back.
 */
#include "flow/PauseKeysHint.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/KeyBindings.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "flow/GameController.h"
#include "support/ShippedGame.h"

namespace {

using Action = engine::KeyBindings::Action;

class PauseKeysHintTest : public testing_support::ShippedGame {
  protected:
    // Gives "none" when the hint or its text is missing, so that the comparison fails with a
    // readable value.
    std::string LineOnPause() {
        auto* game = engine.GetScene().FindObjectOfType<GameController>();
        game->StartLevel(0, 0);
        Frames(kPastCountdown);
        game->Pause();
        Frames(1);
        const PauseKeysHint* hint = engine.GetScene().FindObjectOfType<PauseKeysHint>();
        return hint != nullptr && hint->text ? hint->text->text : "none";
    }
};

TEST_F(PauseKeysHintTest, NamesTheDefaultKeys) {
    BuildGame();
    EXPECT_EQ(LineOnPause(), "P to play on, Esc for the main menu");
}

TEST_F(PauseKeysHintTest, NamesTheKeysThePlayerBound) {
    // Bound before the game is built, so the hint meets them from the start. Names appear with a
    // capital: "tab" becomes "Tab".
    engine.GetKeyBindings().Bind(Action::Pause, "q");
    engine.GetKeyBindings().Bind(Action::Back, "tab");
    BuildGame();
    EXPECT_EQ(LineOnPause(), "Q to play on, Tab for the main menu");
}

}  // namespace
