/*
 * Maps a locale name to a SystemLanguage by normalising its spelling, splitting it into language
 * and region, and looking the language up. The region matters only for Chinese, which is decided
 * before the table is searched.
 */
#include "engine/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine {

SystemLanguage LanguageFromLocale(std::string_view locale) {
    // Cuts off the encoding and modifier, so "de_DE.UTF-8" becomes "de_DE". When neither is
    // present the search yields npos, and substr keeps the whole name.
    std::string name(locale.substr(0, locale.find_first_of(".@")));
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // With one separator left, "pt-BR" and "pt_BR" both arrive at the split as "pt_br".
    std::replace(name.begin(), name.end(), '-', '_');
    const std::string language = name.substr(0, name.find('_'));
    const std::string region =
        name.find('_') == std::string::npos ? "" : name.substr(name.find('_') + 1);

    if (language == "zh") {
        if (region == "tw" || region == "hk" || region == "mo" || region == "hant") {
            return SystemLanguage::ChineseTraditional;
        }
        if (region == "cn" || region == "sg" || region == "hans") {
            return SystemLanguage::ChineseSimplified;
        }
        // Reached by a bare "zh" and by regions not listed above, where the script is left open.
        return SystemLanguage::Chinese;
    }
    // Keep the array size equal to the number of entries. Extra entries fail to compile, but an
    // unfilled slot would pair an empty code with the first enumerator, so an empty locale name
    // would come back as Afrikaans.
    static constexpr std::array<std::pair<std::string_view, SystemLanguage>, 40> kTable{{
        {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
        {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
        {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
        {"he", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
        {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
        {"lt", SystemLanguage::Lithuanian},    {"nb", SystemLanguage::Norwegian},
        {"nn", SystemLanguage::Norwegian},     {"no", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
        {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
        {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
        {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
        {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
        {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    }};
    for (const auto& [code, value] : kTable) {
        // Whole codes are compared, so a longer code such as "fil" does not match "fi".
        if (language == code) {
            return value;
        }
    }
    if (language == "vi") {
        return SystemLanguage::Vietnamese;
    }
    return SystemLanguage::Unknown;
}

}  // namespace engine
