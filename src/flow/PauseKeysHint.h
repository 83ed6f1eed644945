#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"

// The pause screen's line that names the keys the player has bound: the pause key, which plays
// on, and the back key, which leaves for the main menu. Written whenever the screen is shown,
// so a key changed in the settings and the language chosen there are the ones it names.
class PauseKeysHint final : public engine::Component {
  public:
    // Scene settings
    engine::Ref<engine::Text> text;
    // The translation, with <string0> for the pause key and <string1> for the back key.
    std::string key = "label_pause_keys";

  protected:
    void OnEnable() override;
};
