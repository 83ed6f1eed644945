#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Localization {

// The format of a language file, shared by every table of translations.
class LanguageFile final {
  public:
    using Table = std::map<std::string, std::string, std::less<>>;

    LanguageFile() = delete;

    // The entries of a language file. Lines end at "\n" ("\r\n" counts as one break; a lone
    // "\r" is text). Lines starting with "#" and lines without "=" are skipped; otherwise the
    // key is everything before the first "=" and the value everything after it, untrimmed,
    // with each backslash-n pair turned into a line break. A repeated key keeps its first
    // value and is logged as a warning.
    static Table Parse(std::string_view text);
};

}  // namespace Localization
