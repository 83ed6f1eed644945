#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SystemLanguage.h"
#include "services/FontCategory.h"

namespace Localization {

// The application's table of translations: chooses a language when it is created, reads that
// language's file ("Languages/values" + tag, lines of key=value) from the resources and answers
// Get(key). One per application: the first one created registers itself, survives scene loads
// and installs itself as the TextLookup that level-pack names go through; any later one
// destroys its own node. Main loop only.
//
// The scene settings must be in place before the component is created (add it to an inactive
// node or build it from a template): creation reads them.
class LanguageManager final : public engine::Component {
  public:
    using Table = std::map<std::string, std::string, std::less<>>;
    // The preference that holds the name (LanguagePair::LanguageName) of the language the
    // player chose; at creation it wins over the device's and the default language when it
    // names a supported one. Saved data depends on this text.
    static constexpr std::string_view LANGUAGE_KEY = "setting_language";

    // Scene settings
    // Used when the device's language is not supported, and to choose the font.
    engine::SystemLanguage defaultLanguage = engine::SystemLanguage::English;
    // Take the device's language instead of defaultLanguage.
    bool useDeviceLanguage = false;
    // The languages offered; each must have a tag in LanguagePair.
    std::vector<engine::SystemLanguage> supportedLanguages{engine::SystemLanguage::English};
    // Font of translated texts when no entry of specialFonts applies (a front-end font name).
    std::string defaultFont = "DejaVuSans";
    // Checked in order against defaultLanguage.
    std::vector<FontCategory> specialFonts;
    // Resource path of the language files without the tag.
    std::string fileLocation = "Languages/values";
    // Load the debugging file (fileLocation + debuggingTag) whatever the language.
    bool debugging = false;
    std::string debuggingTag = "_dbg";

    // The registered manager; null when there is none.
    static LanguageManager* Instance();
    // The translation of key in the loaded file. Throws Exceptions::NoInstance without a
    // manager, Exceptions::NoKeyFound ("Missing key: " + key) when the file lacks the key.
    static std::string Get(std::string_view key);
    // The font for translated texts: that of the first entry of specialFonts listing
    // defaultLanguage (the configured one, not the language in use), else defaultFont.
    // Throws Exceptions::NoInstance without a manager.
    static std::string GetFont();

    // Switches to a supported language and loads its file; ignored while debugging. Texts on
    // screen keep their old translation until they are next activated. Throws
    // std::invalid_argument, changing nothing, for a language outside supportedLanguages, and
    // Exceptions::LanguageFileMissing when its file is missing (the table is then empty).
    void SetLanguage(engine::SystemLanguage language);
    // Makes tag the one in use and replaces the table by the file fileLocation + tag. Throws
    // Exceptions::LanguageFileMissing ("Missing language: " + tag) when there is no such
    // resource; the table is then empty.
    void LoadLanguage(const std::string& tag);

    // The language chosen at creation or by SetLanguage; with useDeviceLanguage it is the
    // device's even when that is not supported (the default language's file is loaded then).
    engine::SystemLanguage Language() const { return m_language; }
    // The tag of the file in use.
    const std::string& LanguageTag() const { return m_languageTag; }
    const Table& Fields() const { return m_fields; }
    // The tag of each supported language.
    const std::map<engine::SystemLanguage, std::string>& LanguageTags() const {
        return m_languageTags;
    }

    // The entries of a language file. Lines end at "\n" ("\r\n" counts as one break; a lone
    // "\r" is text). Lines starting with "#" and lines without "=" are skipped; otherwise the
    // key is everything before the first "=" and the value everything after it, untrimmed,
    // with each backslash-n pair turned into a line break. A repeated key keeps its first
    // value and is logged as a warning.
    static Table Parse(std::string_view text);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::SystemLanguage m_language = engine::SystemLanguage::English;
    std::string m_languageTag;
    Table m_fields;
    std::map<engine::SystemLanguage, std::string> m_languageTags;
};

}  // namespace Localization
