#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneInstance.h"
#include "engine/SystemLanguage.h"
#include "services/FontCategory.h"
#include "services/LanguageFile.h"

namespace Localization {

// The machinery of a table of translations, shared by the game's LanguageManager and the
// consent panel's own table: chooses a language when it is created, reads that language's file
// (fileLocation + tag) from the resources and answers Get(key). One per application and per
// Derived: the first one created registers itself and survives scene loads; any later one
// destroys its own node. Main loop only.
//
// Derived (a final component deriving from BasicLanguageManager<Derived>, which it befriends)
// supplies, as private members:
//   - the error types NoInstance, NoKeyFound (built from the key) and LanguageFileMissing (with
//     ForTag(tag)), and Pair, its language-to-tag table (GetTag, LanguageName);
//   - kDebuggingLoadsDebugFile: whether debugging makes creation load fileLocation +
//     debuggingTag instead of the language's file;
//   - kSetLanguageIgnoredWhileDebugging: whether SetLanguage does nothing while debugging;
//   - kGetMarksDebugging: whether Get appends debuggingTag to every translation while debugging;
//   - OnRegistered() and OnForgotten(), run when the instance takes and leaves the slot.
//
// The scene settings must be in place before the component is created (add it to an inactive
// node or build it from a template): creation reads them.
template <class Derived>
class BasicLanguageManager : public engine::Component {
  public:
    using Table = LanguageFile::Table;

    // Scene settings
    // Used when the device's language is not supported, and to choose the font.
    engine::SystemLanguage defaultLanguage = engine::SystemLanguage::English;
    // Take the device's language instead of defaultLanguage.
    bool useDeviceLanguage = false;
    // The languages offered; each must have a tag in the language table.
    std::vector<engine::SystemLanguage> supportedLanguages{engine::SystemLanguage::English};
    // Font of translated texts when no entry of specialFonts applies (a front-end font name).
    std::string defaultFont = "DejaVuSans";
    // Checked in order against defaultLanguage.
    std::vector<FontCategory> specialFonts;
    // Resource path of the language files without the tag.
    std::string fileLocation = "Languages/values";
    bool debugging = false;
    std::string debuggingTag = "_dbg";

    // The registered manager; null when there is none.
    static Derived* Instance() { return engine::SceneInstance<Derived>::Registered(); }

    // The translation of key in the loaded file. Throws NoInstance without a manager,
    // NoKeyFound ("Missing key: " + key) when the file lacks the key.
    static std::string Get(std::string_view key) {
        const Derived& manager = Require();
        const auto it = manager.m_fields.find(key);
        if (it == manager.m_fields.end()) {
            throw typename Derived::NoKeyFound(key);
        }
        if constexpr (Derived::kGetMarksDebugging) {
            if (manager.debugging) {
                return it->second + manager.debuggingTag;
            }
        }
        return it->second;
    }

    // The font for translated texts: that of the first entry of specialFonts listing
    // defaultLanguage (the configured one, not the language in use), else defaultFont.
    // Throws NoInstance without a manager.
    static std::string GetFont() {
        const Derived& manager = Require();
        for (const FontCategory& category : manager.specialFonts) {
            if (std::find(category.languages.begin(), category.languages.end(),
                          manager.defaultLanguage) != category.languages.end()) {
                return category.font;
            }
        }
        return manager.defaultFont;
    }

    // Switches to a supported language and loads its file. Texts on screen keep their old
    // translation until they are next activated. Throws std::invalid_argument, changing
    // nothing, for a language outside supportedLanguages, and LanguageFileMissing when its file
    // is missing (the table is then empty).
    void SetLanguage(engine::SystemLanguage language) {
        if constexpr (Derived::kSetLanguageIgnoredWhileDebugging) {
            if (debugging) {
                return;
            }
        }
        const auto it = m_languageTags.find(language);
        if (it == m_languageTags.end()) {
            throw std::invalid_argument("Language not supported: " +
                                        std::string(Derived::Pair::LanguageName(language)));
        }
        m_language = language;
        LoadLanguage(it->second);
    }

    // Makes tag the one in use and replaces the table by the file fileLocation + tag. Throws
    // LanguageFileMissing ("Missing language: " + tag) when there is no such resource; the
    // table is then empty.
    void LoadLanguage(const std::string& tag) {
        m_languageTag = tag;
        m_fields.clear();
        const std::optional<std::string> text = engine::Resources::LoadText(fileLocation + tag);
        if (!text) {
            throw Derived::LanguageFileMissing::ForTag(tag);
        }
        m_fields = LanguageFile::Parse(*text);
    }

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

    // See LanguageFile::Parse.
    static Table Parse(std::string_view text) { return LanguageFile::Parse(text); }

  protected:
    BasicLanguageManager() = default;

    void Awake() override {
        if (const Derived* registered = Instance();
            registered != nullptr && registered != &Self()) {
            GetScene().Destroy(GetNode());
            return;
        }
        engine::SceneInstance<Derived>::Register(Self());
        GetScene().KeepAcrossLoads(GetNode());
        Derived::OnRegistered();
        ChooseLanguage();
    }

    void OnDestroy() override {
        if (Instance() == &Self()) {
            engine::SceneInstance<Derived>::Forget(Self());
            Derived::OnForgotten();
        }
    }

  private:
    static const Derived& Require() {
        const Derived* manager = Instance();
        if (manager == nullptr) {
            throw typename Derived::NoInstance();
        }
        return *manager;
    }

    Derived& Self() { return static_cast<Derived&>(*this); }

    void ChooseLanguage() {
        m_language = defaultLanguage;
        m_fields.clear();
        m_languageTags.clear();
        for (const engine::SystemLanguage language : supportedLanguages) {
            m_languageTags[language] = Derived::Pair::GetTag(language);
        }
        if (useDeviceLanguage) {
            m_language = GetEngine().GetApplication().GetSystemLanguage();
        }
        // A language the player chose (saved by name) wins over the device's.
        if constexpr (requires { Derived::kChosenLanguageKey; }) {
            const std::string chosen =
                GetEngine().GetPreferences().GetString(Derived::kChosenLanguageKey);
            for (const engine::SystemLanguage language : supportedLanguages) {
                if (Derived::Pair::LanguageName(language) == chosen) {
                    m_language = language;
                }
            }
        }
        const auto supported = m_languageTags.find(m_language);
        const std::string tag = supported != m_languageTags.end()
                                    ? supported->second
                                    : Derived::Pair::GetTag(defaultLanguage);
        LoadLanguage(Derived::kDebuggingLoadsDebugFile && debugging ? debuggingTag : tag);
    }

    engine::SystemLanguage m_language = engine::SystemLanguage::English;
    std::string m_languageTag;
    Table m_fields;
    std::map<engine::SystemLanguage, std::string> m_languageTags;
};

}  // namespace Localization
