#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/SystemLanguage.h"

namespace Localization::Exceptions {

// Raised when a language file is not among the resources, or when a language has no tag.
class LanguageFileMissing final : public std::runtime_error {
  public:
    explicit LanguageFileMissing(const std::string& message) : std::runtime_error(message) {}

    // "Missing language: " + tag.
    static LanguageFileMissing ForTag(std::string_view tag);
    // "Missing language: " + the language's enumerator name + the advice to add it to the table.
    static LanguageFileMissing ForLanguage(engine::SystemLanguage language);
};

}  // namespace Localization::Exceptions
