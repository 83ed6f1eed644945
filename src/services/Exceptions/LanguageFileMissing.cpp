/*
 * Builds the exception's text for its two cases, a tag whose file is absent and a language without
 * a tag; ForTag("_fr") reads "Missing language: _fr".
 */
#include "services/Exceptions/LanguageFileMissing.h"

#include "services/LanguagePair.h"

namespace Localization::Exceptions {

LanguageFileMissing LanguageFileMissing::ForTag(std::string_view tag) {
    return LanguageFileMissing("Missing language: " + std::string(tag));
}

LanguageFileMissing LanguageFileMissing::ForLanguage(engine::SystemLanguage language) {
    return LanguageFileMissing(
        "Missing language: " + std::string(LanguagePair::LanguageName(language)) +
        ". Consider adding it to the languages dictionary in LanguageManagerUtilities");
}

}  // namespace Localization::Exceptions
