#pragma once

#include <stdexcept>

namespace GDPR::Localization::Exceptions {

// Raised when the consent panel's translations are asked for while no GDPRLocalization is
// registered. It carries no message of its own, so what() names the type.
class NoInstance final : public std::runtime_error {
  public:
    NoInstance() : std::runtime_error("GDPR::Localization::Exceptions::NoInstance") {}
};

}  // namespace GDPR::Localization::Exceptions
