/*
 * Overrides the lookups of the game's translated text so that wording and font come from
 * GDPRLocalization, while HasTable tells whether such a table is registered.
 */
#include "services/GDPR/Localization/GDPRTranslatedText.h"

#include "services/GDPR/Localization/GDPRLocalization.h"

namespace GDPR::Localization {

std::string GDPRTranslatedText::Translation(const std::string& translationKey) const {
    return GDPRLocalization::Get(translationKey);
}

std::string GDPRTranslatedText::TranslationFont() const {
    return GDPRLocalization::GetFont();
}

bool GDPRTranslatedText::HasTable() const {
    return GDPRLocalization::Instance() != nullptr;
}

}  // namespace GDPR::Localization
