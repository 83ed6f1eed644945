#pragma once

namespace Localization {

// The change of letter case that a translated text applies to its translation.
enum class TextFormatting {
    Unchanged = 0,
    UpperCase = 1,
    LowerCase = 2,
    // Each word's first letter upper case and the rest lower case; all-capital words stay.
    TitleCase = 3,
    // The first character upper case, the rest as written.
    SentenceCase = 4,
};

}  // namespace Localization
