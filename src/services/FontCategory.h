#pragma once

#include <string>
#include <vector>

#include "engine/SystemLanguage.h"

namespace Localization {

// A font that translated texts use when the configured default language is one of languages.
struct FontCategory {
    // The font's name as the front end knows it (see engine::Text::font).
    std::string font;
    std::vector<engine::SystemLanguage> languages;
};

}  // namespace Localization
