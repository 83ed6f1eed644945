/*
 * Supplies the language tag for the consent panel's pictures from the registered GDPRLocalization,
 * which is looked up anew and checked for null on each call.
 */
#include "services/GDPR/Localization/GDPRTranslatedImage.h"

#include "services/GDPR/Localization/Exceptions/NoInstance.h"
#include "services/GDPR/Localization/GDPRLocalization.h"

namespace GDPR::Localization {

std::string GDPRTranslatedImage::LanguageTagInUse() const {
    const GDPRLocalization* manager = GDPRLocalization::Instance();
    if (manager == nullptr) {
        throw Exceptions::NoInstance();
    }
    return manager->LanguageTag();
}

}  // namespace GDPR::Localization
