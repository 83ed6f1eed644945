#pragma once

#include <string_view>

#include "engine/Component.h"
#include "services/BasicLanguageManager.h"
#include "services/Exceptions/LanguageFileMissing.h"
#include "services/Exceptions/NoInstance.h"
#include "services/Exceptions/NoKeyFound.h"
#include "services/LanguagePair.h"

namespace Localization {

// The application's table of translations (see BasicLanguageManager for the settings and the
// lookups). The registered manager also installs itself as the TextLookup that level-pack names
// go through. The debugging setting loads the debugging file (fileLocation + debuggingTag)
// whatever the language, and SetLanguage is then ignored. Errors are those of
// Localization::Exceptions.
class LanguageManager final : public BasicLanguageManager<LanguageManager> {
  public:
    // The preference that holds the name (LanguagePair::LanguageName) of the language the
    // player chose; at creation it wins over the device's and the default language when it
    // names a supported one. Saved data depends on this text.
    static constexpr std::string_view LANGUAGE_KEY = "setting_language";

  private:
    friend class BasicLanguageManager<LanguageManager>;

    using NoInstance = Exceptions::NoInstance;
    using NoKeyFound = Exceptions::NoKeyFound;
    using LanguageFileMissing = Exceptions::LanguageFileMissing;
    using Pair = LanguagePair;
    static constexpr bool kDebuggingLoadsDebugFile = true;
    static constexpr bool kSetLanguageIgnoredWhileDebugging = true;
    static constexpr bool kGetMarksDebugging = false;
    static constexpr std::string_view kChosenLanguageKey = LANGUAGE_KEY;

    static void OnRegistered();
    static void OnForgotten();
};

}  // namespace Localization
