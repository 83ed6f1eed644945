/*
 * Holds the application state shared between the front end and the game: screen size, language,
 * focus and the share bridge. The constructor fills in the language, the platform name and a
 * recording bridge, so GetShareBridge has an object to return from the start.
 */
#include "engine/Application.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/RecordingShareBridge.h"
#include "engine/Version.h"

namespace engine {

Application::Application()
    : m_language(DetectSystemLanguage()),
      m_productName(kProductName),
      m_version(kVersion),
#if defined(__ANDROID__)
      m_platform("Android")
#elif defined(__APPLE__)
      m_platform("macOS")
#elif defined(_WIN32)
      m_platform("Windows")
#else
      m_platform("Linux")
#endif
      ,
      m_shareBridge(std::make_unique<RecordingShareBridge>()) {
}

Vector2 Application::ScreenSize() const {
    return {static_cast<float>(m_screenWidth), static_cast<float>(m_screenHeight)};
}

void Application::SetScreenSize(int width, int height) {
    // A width or height of zero or less becomes 1, so aspect ratios never divide by zero.
    m_screenWidth = std::max(1, width);
    m_screenHeight = std::max(1, height);
}

void Application::UseShareBridge(std::unique_ptr<ShareBridge> bridge) {
    if (bridge) {
        m_shareBridge = std::move(bridge);
    }
}

void Application::AnnounceFocusChange() {
    if (!FocusChangePending()) {
        return;
    }
    // Recorded before raising, so a handler that calls back into this method finds nothing
    // pending.
    m_announcedFocus = m_focused;
    OnFocusChanged.Raise(m_focused);
}

SystemLanguage Application::DetectSystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);  // NOLINT(concurrency-mt-unsafe): start-up only
        // An empty variable counts as unset, but the first non-empty one decides, even if its
        // language is not recognised.
        if (value != nullptr && *value != '\0') {
            return LanguageFromLocale(value);
        }
    }
    return SystemLanguage::Unknown;
}

}  // namespace engine
