#pragma once

#include <string>

#include "services/TranslatedImage.h"

namespace GDPR::Localization {

// A picture of the consent panel chosen by language: as TranslatedImage, with the tag of the
// registered GDPRLocalization.
class GDPRTranslatedImage final : public TranslatedImage {
  protected:
    // Throws Exceptions::NoInstance without a registered GDPRLocalization.
    std::string LanguageTagInUse() const override;
};

}  // namespace GDPR::Localization
