/*
 * Holds the game's translations for one language and answers lookups by key through a single
 * registered instance. Awake registers the manager, chooses the language and loads its file;
 * SetLanguage later swaps the file through the same LoadLanguage. Get and GetFont are static and
 * look up the instance on each call, so they throw NoInstance before registration. OnDestroy
 * undoes what Awake registered.
 */
#include "services/LanguageManager.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <stdexcept>

#include "common/TextLookup.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneInstance.h"
#include "services/Exceptions/LanguageFileMissing.h"
#include "services/Exceptions/NoInstance.h"
#include "services/Exceptions/NoKeyFound.h"
#include "services/LanguagePair.h"

namespace Localization {

LanguageManager* LanguageManager::Instance() {
    return engine::SceneInstance<LanguageManager>::Registered();
}

std::string LanguageManager::Get(std::string_view key) {
    const LanguageManager* manager = Instance();
    if (manager == nullptr) {
        throw Exceptions::NoInstance();
    }
    const auto it = manager->m_fields.find(key);
    if (it == manager->m_fields.end()) {
        throw Exceptions::NoKeyFound(key);
    }
    return it->second;
}

std::string LanguageManager::GetFont() {
    const LanguageManager* manager = Instance();
    if (manager == nullptr) {
        throw Exceptions::NoInstance();
    }
    // The first category that matches wins, so the order of specialFonts decides when two of them
    // match.
    for (const FontCategory& category : manager->specialFonts) {
        if (std::ranges::find(category.languages, manager->defaultLanguage) !=
            category.languages.end()) {
            return category.font;
        }
    }
    return manager->defaultFont;
}

void LanguageManager::Awake() {
    // A second manager, such as one from a scene loaded again, destroys its own node and returns
    // before it can touch the registration or the text lookup of the first.
    if (const LanguageManager* registered = Instance();
        registered != nullptr && registered != this) {
        GetScene().Destroy(GetNode());
        return;
    }
    engine::SceneInstance<LanguageManager>::Register(*this);
    GetScene().KeepAcrossLoads(GetNode());
    // The lambda captures nothing and goes through the static Get, so it finds the registered
    // manager at the time of each lookup and holds no pointer to this one.
    TextLookup::Set([](std::string_view key) { return Get(key); });

    // The language is settled by overwriting, weakest source first: default, device, saved choice.
    // With debugging off, default English, device German and a saved "French", all supported,
    // m_language goes English, German, French and the "_fr" file is loaded.
    m_language = defaultLanguage;
    m_fields.clear();
    m_languageTags.clear();
    for (const engine::SystemLanguage language : supportedLanguages) {
        // GetTag throws for a language without a tag, so each entry of supportedLanguages needs
        // one in LanguagePair's table.
        m_languageTags[language] = LanguagePair::GetTag(language);
    }
    if (useDeviceLanguage) {
        m_language = GetEngine().GetApplication().GetSystemLanguage();
    }
    const std::string chosen = GetEngine().GetPreferences().GetString(LANGUAGE_KEY);
    // A saved name that matches no supported language changes nothing, and the device or default
    // language stands.
    for (const engine::SystemLanguage language : supportedLanguages) {
        if (LanguagePair::LanguageName(language) == chosen) {
            m_language = language;
        }
    }
    // The device may report a language outside supportedLanguages; the file is then that of
    // defaultLanguage, whose tag comes from LanguagePair and so need not be among the supported
    // ones.
    const auto supported = m_languageTags.find(m_language);
    const std::string tag = supported != m_languageTags.end()
                                ? supported->second
                                : LanguagePair::GetTag(defaultLanguage);
    LoadLanguage(debugging ? debuggingTag : tag);
}

void LanguageManager::OnDestroy() {
    // A duplicate discarded in Awake is not the registered instance, and this test keeps its
    // destruction from removing the first manager's registration and lookup.
    if (Instance() == this) {
        engine::SceneInstance<LanguageManager>::Forget(*this);
        TextLookup::Reset();
    }
}

void LanguageManager::SetLanguage(engine::SystemLanguage language) {
    if (debugging) {
        return;
    }
    // Only languages that Awake entered in m_languageTags are accepted. The throw comes before any
    // change, so a refused language leaves the current translations in place.
    const auto it = m_languageTags.find(language);
    if (it == m_languageTags.end()) {
        throw std::invalid_argument("Language not supported: " +
                                    std::string(LanguagePair::LanguageName(language)));
    }
    m_language = language;
    LoadLanguage(it->second);
}

void LanguageManager::LoadLanguage(const std::string& tag) {
    m_languageTag = tag;
    // Emptied before the file is read, so after a missing file Get throws NoKeyFound instead of
    // answering in the previous language. A file that exists but is empty is no error and gives an
    // empty table.
    m_fields.clear();
    const std::optional<std::string> text = engine::Resources::LoadText(fileLocation + tag);
    if (!text) {
        throw Exceptions::LanguageFileMissing::ForTag(tag);
    }
    m_fields = Parse(*text);
}

LanguageManager::Table LanguageManager::Parse(std::string_view text) {
    Table table;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? text.size() : end + 1;
        // Only a carriage return that comes before a line feed belongs to the break.
        if (end != std::string_view::npos && line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        const std::size_t equals = line.find('=');
        // The "#" must be the line's very first character: after a space, or inside a value, it is
        // ordinary text.
        if (line.starts_with('#') || equals == std::string_view::npos) {
            continue;
        }
        std::string key(line.substr(0, equals));
        std::string value;
        // Later "=" signs stay in the value: "sum=a=b" gives the key "sum" and the value "a=b".
        const std::string_view raw = line.substr(equals + 1);
        value.reserve(raw.size());
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
                value.push_back('\n');
                ++i;
            } else {
                value.push_back(raw[i]);
            }
        }
        // The key is copied into the table, not moved, because the warning still needs it.
        if (!table.emplace(key, std::move(value)).second) {
            engine::Log::Warning("LANGUAGE MANAGER: Repeated key ignored: " + key);
        }
    }
    return table;
}

}  // namespace Localization
