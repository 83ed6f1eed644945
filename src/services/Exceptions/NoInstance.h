#pragma once

#include <stdexcept>

namespace Localization::Exceptions {

// Raised when translations are asked for while no LanguageManager is registered. It carries no
// message of its own, so what() names the type.
class NoInstance final : public std::runtime_error {
  public:
    NoInstance() : std::runtime_error("Localization::Exceptions::NoInstance") {}
};

}  // namespace Localization::Exceptions
