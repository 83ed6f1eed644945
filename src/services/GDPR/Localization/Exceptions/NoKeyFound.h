#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace GDPR::Localization::Exceptions {

// Raised when the consent panel's language file has no entry for a key; what() is
// "Missing key: " + key.
class NoKeyFound final : public std::runtime_error {
  public:
    explicit NoKeyFound(std::string_view key)
        : std::runtime_error("Missing key: " + std::string(key)) {}
};

}  // namespace GDPR::Localization::Exceptions
