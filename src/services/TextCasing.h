#pragma once

#include <string>
#include <string_view>

#include "services/TextFormatting.h"

namespace Localization {

// Letter-case changes of UTF-8 text by the casing rules of the current culture: the user's
// locale when it knows Unicode letters, otherwise the C.UTF-8 locale, and plain ASCII rules
// (with one warning) when neither is available. Mapping is character by character, so a text
// keeps its length in characters; bytes that are not valid UTF-8 pass through unchanged.
class TextCasing final {
  public:
    TextCasing() = delete;

    static std::string ToUpper(std::string_view text);
    static std::string ToLower(std::string_view text);
    // Each word's first letter upper case and its other letters lower case, except that a word
    // without a lower-case letter stays as written. Letters, digits and marks make up words,
    // and an apostrophe inside a word does not end it; spaces, punctuation and symbols do.
    static std::string ToTitle(std::string_view text);
    // The first character upper case, the rest as written.
    static std::string UpperFirst(std::string_view text);
    // The text with the case change that format names (Unchanged gives it back as written).
    static std::string Apply(TextFormatting format, std::string_view text);
};

}  // namespace Localization
