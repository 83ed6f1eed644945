#pragma once

#include <string_view>

#include "services/BasicLanguageManager.h"
#include "services/GDPR/Localization/Exceptions/LanguageFileMissing.h"
#include "services/GDPR/Localization/Exceptions/NoInstance.h"
#include "services/GDPR/Localization/Exceptions/NoKeyFound.h"
#include "services/GDPR/Localization/FontCategory.h"
#include "services/GDPR/Localization/LanguagePair.h"
#include "services/LanguageManager.h"

namespace GDPR::Localization {

// The consent panel's own table of translations, registered apart from the game's and loaded
// from its own files (see ::Localization::BasicLanguageManager for the settings and lookups).
// Here debugging changes no file: it makes Get append debuggingTag to every translation, so
// untranslated panel texts stand out, and SetLanguage always switches. Errors are those of
// GDPR::Localization::Exceptions.
class GDPRLocalization final : public ::Localization::BasicLanguageManager<GDPRLocalization> {
  private:
    friend class ::Localization::BasicLanguageManager<GDPRLocalization>;

    using NoInstance = Exceptions::NoInstance;
    using NoKeyFound = Exceptions::NoKeyFound;
    using LanguageFileMissing = Exceptions::LanguageFileMissing;
    using Pair = LanguagePair;
    static constexpr bool kDebuggingLoadsDebugFile = false;
    static constexpr bool kSetLanguageIgnoredWhileDebugging = false;
    static constexpr bool kGetMarksDebugging = true;
    // The language the player chose for the game is the panel's too.
    static constexpr std::string_view kChosenLanguageKey =
        ::Localization::LanguageManager::LANGUAGE_KEY;

    static void OnRegistered() {}
    static void OnForgotten() {}
};

}  // namespace GDPR::Localization
