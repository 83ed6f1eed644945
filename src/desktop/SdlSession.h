#pragma once

// SDL and its font renderer, started for the life of this object. A headless session names the
// dummy video and audio drivers and the software renderer, so it never looks for a display.
// Throws StartupError when SDL cannot start or, with a window, when no display is available.
class SdlSession final {
  public:
    explicit SdlSession(bool headless);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};
