#pragma once

#include <string>
#include <string_view>

#include "engine/SystemLanguage.h"

namespace GDPR::Localization {

// The consent panel's language-to-tag table: the same tags as the game's
// (::Localization::LanguagePair), read without any warning.
class LanguagePair final {
  public:
    LanguagePair() = delete;

    // Throws Exceptions::LanguageFileMissing (naming the language) for a language with no tag.
    static std::string GetTag(engine::SystemLanguage language);
    static bool HasTag(engine::SystemLanguage language);
    // The enumerator's name as written in engine::SystemLanguage.
    static std::string_view LanguageName(engine::SystemLanguage language);
};

}  // namespace GDPR::Localization
