#pragma once

#include <array>

#include "engine/SystemLanguage.h"

// The languages the game's texts come in, in the order the settings screen offers them: the
// language manager follows the device only into one of these.
class GameLanguages final {
  public:
    GameLanguages() = delete;

    static constexpr std::array<engine::SystemLanguage, 11> kAll = {
        engine::SystemLanguage::English,    engine::SystemLanguage::German,
        engine::SystemLanguage::French,     engine::SystemLanguage::Spanish,
        engine::SystemLanguage::Portuguese, engine::SystemLanguage::Italian,
        engine::SystemLanguage::Russian,    engine::SystemLanguage::Dutch,
        engine::SystemLanguage::Turkish,    engine::SystemLanguage::Romanian,
        engine::SystemLanguage::Norwegian};
};
