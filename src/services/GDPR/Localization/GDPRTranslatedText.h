#pragma once

#include <string>

#include "services/GDPR/Localization/TextFormatting.h"
#include "services/TranslatedText.h"

namespace GDPR::Localization {

// A translated text of the consent panel: the same fields and behaviour as the game's
// TranslatedText, reading the translation and the font from GDPRLocalization (and raising its
// errors).
class GDPRTranslatedText final : public ::Localization::TranslatedText {
  protected:
    std::string Translation(const std::string& translationKey) const override;
    std::string TranslationFont() const override;
    bool HasTable() const override;
};

}  // namespace GDPR::Localization
