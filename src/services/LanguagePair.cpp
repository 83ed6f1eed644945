/*
 * Maps the platform's languages to the tags that end language file names, and to their enumerator
 * names. GetTag and HasTag go through Table(), which writes a log line on its first call and then
 * returns the map that Entries() gives without logging. LanguageName does not use the map, so it
 * can also name a language that has no tag, for instance in an error message.
 */
#include "services/LanguagePair.h"

#include "engine/Log.h"
#include "services/Exceptions/LanguageFileMissing.h"

namespace Localization {

using engine::SystemLanguage;

// The map is a local static: it is built on the first call, even when that comes from another
// file's static initialiser, and the returned reference stays valid between calls because the map
// is neither rebuilt nor changed.
const std::map<SystemLanguage, std::string>& LanguagePair::Entries() {
    // Two languages may share a tag, as Chinese and ChineseTraditional do. A language left out,
    // such as Polish, has no fallback here: HasTag gives false and GetTag throws. LanguageManager
    // appends the tag to its file location, so changing a tag means renaming the file too. List a
    // language once, since std::map drops a repeated key silently.
    static const std::map<SystemLanguage, std::string> table{
        {SystemLanguage::English, ""},
        {SystemLanguage::Romanian, "_ro"},
        {SystemLanguage::German, "_de"},
        {SystemLanguage::French, "_fr"},
        {SystemLanguage::Spanish, "_es"},
        {SystemLanguage::Portuguese, "_pt"},
        {SystemLanguage::Turkish, "_tr"},
        {SystemLanguage::Russian, "_ru"},
        // A device that reports Chinese without a script gets the traditional file.
        {SystemLanguage::Chinese, "_cn_tr"},
        {SystemLanguage::ChineseTraditional, "_cn_tr"},
        {SystemLanguage::ChineseSimplified, "_zh_cn"},
        {SystemLanguage::Japanese, "_ja"},
        {SystemLanguage::Korean, "_kr"},
        {SystemLanguage::Italian, "_it"},
        {SystemLanguage::Dutch, "_nl"},
        {SystemLanguage::Unknown, ""},
        {SystemLanguage::Arabic, "_ar"},
        {SystemLanguage::Norwegian, "_no"},
    };
    return table;
}

const std::map<SystemLanguage, std::string>& LanguagePair::Table() {
    // The lambda runs as the initialiser of a local static, so the line is logged once per run,
    // even if several threads make the first call together. The stored value itself carries no
    // meaning.
    static const bool warned = [] {
        // A fact about the build rather than something a player can act on, so it stays out of
        // a player's quiet run (the information level shows with --verbose).
        engine::Log::Info("LANGUAGE MANAGER: Some languages tags are not added");
        return true;
    }();
    // Marks the variable as used, for compilers that warn about unused ones.
    static_cast<void>(warned);
    return Entries();
}

std::string LanguagePair::GetTag(SystemLanguage language) {
    const auto& table = Table();
    // Uses find because the map is const and has no operator[], and because at() would throw
    // std::out_of_range, which does not name the language.
    const auto it = table.find(language);
    if (it == table.end()) {
        throw Exceptions::LanguageFileMissing::ForLanguage(language);
    }
    return it->second;
}

// Lets a caller check first and avoid the exception: when this is true, GetTag returns a tag for
// the same language.
bool LanguagePair::HasTag(SystemLanguage language) {
    return Table().contains(language);
}

// The views point at string literals, so they stay valid for the whole run. LanguageManager::Awake
// compares these names with the saved preference: if one is altered, a choice saved under the old
// name no longer matches and the device or default language is used.
std::string_view LanguagePair::LanguageName(SystemLanguage language) {
    // There is no default label, so a compiler that checks switches over enums can report an
    // enumerator added without a name.
    switch (language) {
        case SystemLanguage::Afrikaans:
            return "Afrikaans";
        case SystemLanguage::Arabic:
            return "Arabic";
        case SystemLanguage::Basque:
            return "Basque";
        case SystemLanguage::Belarusian:
            return "Belarusian";
        case SystemLanguage::Bulgarian:
            return "Bulgarian";
        case SystemLanguage::Catalan:
            return "Catalan";
        case SystemLanguage::Chinese:
            return "Chinese";
        case SystemLanguage::Czech:
            return "Czech";
        case SystemLanguage::Danish:
            return "Danish";
        case SystemLanguage::Dutch:
            return "Dutch";
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::Estonian:
            return "Estonian";
        case SystemLanguage::Faroese:
            return "Faroese";
        case SystemLanguage::Finnish:
            return "Finnish";
        case SystemLanguage::French:
            return "French";
        case SystemLanguage::German:
            return "German";
        case SystemLanguage::Greek:
            return "Greek";
        case SystemLanguage::Hebrew:
            return "Hebrew";
        case SystemLanguage::Hungarian:
            return "Hungarian";
        case SystemLanguage::Icelandic:
            return "Icelandic";
        case SystemLanguage::Indonesian:
            return "Indonesian";
        case SystemLanguage::Italian:
            return "Italian";
        case SystemLanguage::Japanese:
            return "Japanese";
        case SystemLanguage::Korean:
            return "Korean";
        case SystemLanguage::Latvian:
            return "Latvian";
        case SystemLanguage::Lithuanian:
            return "Lithuanian";
        case SystemLanguage::Norwegian:
            return "Norwegian";
        case SystemLanguage::Polish:
            return "Polish";
        case SystemLanguage::Portuguese:
            return "Portuguese";
        case SystemLanguage::Romanian:
            return "Romanian";
        case SystemLanguage::Russian:
            return "Russian";
        case SystemLanguage::SerboCroatian:
            return "SerboCroatian";
        case SystemLanguage::Slovak:
            return "Slovak";
        case SystemLanguage::Slovenian:
            return "Slovenian";
        case SystemLanguage::Spanish:
            return "Spanish";
        case SystemLanguage::Swedish:
            return "Swedish";
        case SystemLanguage::Thai:
            return "Thai";
        case SystemLanguage::Turkish:
            return "Turkish";
        case SystemLanguage::Ukrainian:
            return "Ukrainian";
        case SystemLanguage::Vietnamese:
            return "Vietnamese";
        // Chinese, ChineseSimplified and ChineseTraditional keep separate names although two of
        // them share a tag, so a saved name still tells which one was chosen.
        case SystemLanguage::ChineseSimplified:
            return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional:
            return "ChineseTraditional";
        case SystemLanguage::Unknown:
            return "Unknown";
    }
    // Reached only by a value that matches no case above, such as an integer cast to the enum. The
    // function thus has a result for any input, but the text does not tell such a value from
    // Unknown itself.
    return "Unknown";
}

}  // namespace Localization
