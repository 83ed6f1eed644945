#pragma once

#include <functional>
#include <string>
#include <string_view>

// Turns a localization key into the text shown to the player. Localization installs its lookup
// at start-up; until then, and after Reset, a key reads as itself.
class TextLookup final {
  public:
    using Function = std::function<std::string(std::string_view key)>;

    TextLookup() = delete;

    // An empty function restores the identity lookup.
    static void Set(Function lookup);
    static void Reset() { Set(nullptr); }
    static std::string Get(std::string_view key);
};
