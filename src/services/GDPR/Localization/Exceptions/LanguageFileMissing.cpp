/*
 * Uses the game's exception only for its wording: each factory builds one as a temporary and
 * copies its what() text into the panel's own type before the temporary is destroyed.
 */
#include "services/GDPR/Localization/Exceptions/LanguageFileMissing.h"

#include "services/Exceptions/LanguageFileMissing.h"

namespace GDPR::Localization::Exceptions {

LanguageFileMissing LanguageFileMissing::ForTag(std::string_view tag) {
    return LanguageFileMissing(::Localization::Exceptions::LanguageFileMissing::ForTag(tag).what());
}

LanguageFileMissing LanguageFileMissing::ForLanguage(engine::SystemLanguage language) {
    return LanguageFileMissing(
        ::Localization::Exceptions::LanguageFileMissing::ForLanguage(language).what());
}

}  // namespace GDPR::Localization::Exceptions
