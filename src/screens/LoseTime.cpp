/*
 * Reads the gold carrot total as the panel wakes and switches the two fragments by it: zero shows
 * the first, a positive total the second. The unneeded fragment's call only switches it off and
 * refreshes nothing.
 */
#include "screens/LoseTime.h"

#include <string>

#include "engine/Node.h"
#include "screens/ButtonUseCarrot.h"
#include "screens/ButtonUseCarrotDynamic.h"
#include "services/GameStats.h"
#include "services/TranslatedTextDynamic.h"

void LoseTime::OnEnable() {
    const int total = GameStats::CarrotsGold();
    SetNoCarrots(total == 0);
    SetHasCarrots(total > 0);
}

void LoseTime::SetNoCarrots(bool state) {
    SetFragment(FRAGMENT_NO_CARROTS, state);
}

void LoseTime::SetHasCarrots(bool state) {
    // Before the fragment shows, so that the translation its activation writes has the number.
    if (auto* held = m_carrotsHeldText.Get(); held != nullptr && state) {
        held->toReplace = {"<string0>"};
        held->valuesToReplaceWith = {std::to_string(GameStats::CarrotsGold())};
    }
    SetFragment(FRAGMENT_HAS_CARROTS, state);
    if (!state) {
        return;
    }
    // These follow the activation above, so Set runs on the buttons after their fragment has been
    // switched on.
    for (const engine::Ref<ButtonUseCarrot>& button : m_useButtons) {
        if (ButtonUseCarrot* use = button.Get()) {
            use->Set();
        }
    }
    for (const engine::Ref<ButtonUseCarrotDynamic>& button : m_useButtonsDynamic) {
        if (ButtonUseCarrotDynamic* use = button.Get()) {
            use->Set();
        }
    }
}

void LoseTime::SetFragment(int index, bool state) {
    // at() throws for an index outside the two fragments; an empty reference is passed over.
    if (engine::Node* fragment = m_fragments.at(static_cast<std::size_t>(index)).Get()) {
        fragment->SetActive(state);
    }
}
