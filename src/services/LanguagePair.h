#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/SystemLanguage.h"

namespace Localization {

// The fixed table from a device language to the tag that names its language file
// ("Languages/values" + tag). The table is built on first use, which logs one warning that it
// does not cover every language the platform can report.
class LanguagePair final {
  public:
    LanguagePair() = delete;

    // Throws Exceptions::LanguageFileMissing (naming the language) for a language with no tag.
    static std::string GetTag(engine::SystemLanguage language);
    // Whether the table holds a tag for language.
    static bool HasTag(engine::SystemLanguage language);
    // The enumerator's name as written in engine::SystemLanguage, e.g. "ChineseSimplified".
    static std::string_view LanguageName(engine::SystemLanguage language);
    // The table itself, read without the first-use warning (for tables of other services).
    static const std::map<engine::SystemLanguage, std::string>& Entries();

  private:
    static const std::map<engine::SystemLanguage, std::string>& Table();
};

}  // namespace Localization
