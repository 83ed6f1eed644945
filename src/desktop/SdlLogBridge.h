#pragma once

#include <SDL.h>

// While alive, SDL's own log lines go through engine::Log instead of straight to standard
// error, so the print level and the tests' captures apply to them too: SDL's verbose, debug
// and info lines become Info, warnings Warning, errors and critical lines Error.
class SdlLogBridge final {
  public:
    SdlLogBridge();
    ~SdlLogBridge();
    SdlLogBridge(const SdlLogBridge&) = delete;
    SdlLogBridge& operator=(const SdlLogBridge&) = delete;

  private:
    SDL_LogOutputFunction m_previous = nullptr;
    void* m_previousData = nullptr;
};
