#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>

#include "desktop/SdlHandle.h"
#include "engine/Input.h"

// Turns SDL's keyboard, mouse and gamepad events (and scripted ones) into the engine's input:
// the pointer, the back key and the "Horizontal" / "Vertical" device axes.
class SdlInput final {
  public:
    explicit SdlInput(engine::Input& input) : m_input(input) {}
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // True when the event was input (handled here).
    bool Handle(const SDL_Event& event, int windowHeight);
    // name as in input scripts ("left", "w", "escape", ...).
    void SetKey(const std::string& name, bool down);
    // Window pixels from the top-left corner.
    void Pointer(float x, float y, bool down, bool move, int windowHeight);
    // Recomputes the device axes from keys and the gamepad stick; once per frame.
    void UpdateAxes();

  private:
    void OpenGamepad(int index);

    engine::Input& m_input;
    std::unordered_map<std::string, bool> m_keys;
    SdlGamepadHandle m_gamepad;
    bool m_pointerDown = false;
};
