#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/SystemLanguage.h"

namespace GDPR::Localization::Exceptions {

// Raised when one of the consent panel's language files is not among the resources, or when a
// language has no tag. The messages are those of the game's own table.
class LanguageFileMissing final : public std::runtime_error {
  public:
    explicit LanguageFileMissing(const std::string& message) : std::runtime_error(message) {}

    // "Missing language: " + tag.
    static LanguageFileMissing ForTag(std::string_view tag);
    // "Missing language: " + the language's enumerator name + the advice to add it to the table.
    static LanguageFileMissing ForLanguage(engine::SystemLanguage language);
};

}  // namespace GDPR::Localization::Exceptions
