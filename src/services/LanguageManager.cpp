#include "services/LanguageManager.h"

#include <string_view>

#include "common/TextLookup.h"

namespace Localization {

void LanguageManager::OnRegistered() {
    TextLookup::Set([](std::string_view key) { return Get(key); });
}

void LanguageManager::OnForgotten() {
    TextLookup::Reset();
}

}  // namespace Localization
