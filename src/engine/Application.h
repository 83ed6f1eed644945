#pragma once

#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/ShareBridge.h"
#include "engine/SystemLanguage.h"
#include "engine/UrlOpener.h"
#include "engine/Vector2.h"

namespace engine {

// The application and the device it runs on, as far as the game needs to know.
class Application final {
  public:
    static constexpr int kReferenceWidth = 1600;
    static constexpr int kReferenceHeight = 900;

    Application();

    // Drawable size in pixels; the front end keeps it current.
    int ScreenWidth() const { return m_screenWidth; }
    int ScreenHeight() const { return m_screenHeight; }
    Vector2 ScreenSize() const;
    void SetScreenSize(int width, int height);

    // Taken from the locale (LC_ALL, LC_MESSAGES, LANG) at start-up.
    SystemLanguage GetSystemLanguage() const { return m_language; }
    void SetSystemLanguage(SystemLanguage language) { m_language = language; }
    static SystemLanguage DetectSystemLanguage();

    const std::string& ProductName() const { return m_productName; }
    const std::string& Version() const { return m_version; }
    // The running platform's name, e.g. "Linux".
    const std::string& Platform() const { return m_platform; }

    // Asks the front end to close the application after the current frame; does nothing where
    // the game may not close itself (a page in a browser, which only its tab closes).
    void Quit() { m_quitRequested = m_canQuit; }
    bool QuitRequested() const { return m_quitRequested; }
    void SetCanQuit(bool canQuit) { m_canQuit = canQuit; }

    // While paused (window minimised or hidden) the front end stops ticking the engine, after
    // one more frame when a focus change is still to be announced.
    bool IsPaused() const { return m_paused; }
    void SetPaused(bool paused) { m_paused = paused; }

    // Whether the window has the input focus; the front end keeps it current. A window that
    // loses it keeps running, so that the game can open its pause screen.
    bool IsFocused() const { return m_focused; }
    void SetFocused(bool focused) { m_focused = focused; }
    // Raised with IsFocused() inside the next frame, before Start and Update, when it differs
    // from what was last announced (a focus lost and regained between two frames says nothing).
    Event<bool> OnFocusChanged;
    bool FocusChangePending() const { return m_focused != m_announcedFocus; }
    // Raises OnFocusChanged when a change is pending. Called by Engine::Tick.
    void AnnounceFocusChange();

    // The preference under which the front end remembers fullscreen (1) or a window (0).
    static constexpr const char* kFullscreenSaveKey = "setting_fullscreen";
    // Whether the window covers the screen. The front end sets it at start-up (as remembered,
    // or from its command line), follows and remembers the value after each frame; F11
    // switches it.
    bool IsFullscreen() const { return m_fullscreen; }
    void SetFullscreen(bool fullscreen) { m_fullscreen = fullscreen; }

    UrlOpener& GetUrlOpener() { return m_urlOpener; }
    // A RecordingShareBridge until the front end puts the platform's own in its place.
    ShareBridge& GetShareBridge() { return *m_shareBridge; }
    // Takes over bridge; a null one is ignored.
    void UseShareBridge(std::unique_ptr<ShareBridge> bridge);

  private:
    int m_screenWidth = kReferenceWidth;
    int m_screenHeight = kReferenceHeight;
    SystemLanguage m_language;
    std::string m_productName;
    std::string m_version;
    std::string m_platform;
    bool m_quitRequested = false;
    bool m_canQuit = true;
    bool m_paused = false;
    bool m_focused = true;
    bool m_announcedFocus = true;
    bool m_fullscreen = false;
    UrlOpener m_urlOpener;
    std::unique_ptr<ShareBridge> m_shareBridge;
};

}  // namespace engine
