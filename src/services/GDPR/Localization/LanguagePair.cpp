/*
 * Answers the consent panel's tag questions from the game's table, taking it from Entries()
 * because the game's own GetTag and HasTag write a log line on first use.
 */
#include "services/GDPR/Localization/LanguagePair.h"

#include "services/GDPR/Localization/Exceptions/LanguageFileMissing.h"
#include "services/LanguagePair.h"

namespace GDPR::Localization {

std::string LanguagePair::GetTag(engine::SystemLanguage language) {
    // The search is done here instead of calling the game's GetTag, so that a missing language
    // raises the panel's own exception type.
    const auto& table = ::Localization::LanguagePair::Entries();
    const auto it = table.find(language);
    if (it == table.end()) {
        throw Exceptions::LanguageFileMissing::ForLanguage(language);
    }
    return it->second;
}

bool LanguagePair::HasTag(engine::SystemLanguage language) {
    return ::Localization::LanguagePair::Entries().contains(language);
}

std::string_view LanguagePair::LanguageName(engine::SystemLanguage language) {
    return ::Localization::LanguagePair::LanguageName(language);
}

}  // namespace GDPR::Localization
