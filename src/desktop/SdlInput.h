#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>

#include "desktop/SdlHandle.h"
#include "desktop/StickNavigator.h"
#include "engine/Input.h"

// Turns SDL's keyboard, mouse and gamepad events (and scripted ones) into the engine's input:
// the pointer, the back key, the "Horizontal" / "Vertical" device axes and the actions:
//   arrow keys, the d-pad and the left stick     Navigate* (and they steer, as WASD do)
//   Enter, keypad Enter, Space, the pad's A      Submit
//   P, the pad's Start                           Pause
//   Escape, the Back key, the pad's Back and B   the back key
class SdlInput final {
  public:
    explicit SdlInput(engine::Input& input) : m_input(input) {}
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // True when the event was input (handled here).
    bool Handle(const SDL_Event& event, int windowHeight);
    // name as in input scripts ("left", "w", "escape", ...).
    void SetKey(const std::string& name, bool down);
    // A gamepad button by its input-script name: "a", "b", "back", "start", "dpup", "dpdown",
    // "dpleft", "dpright".
    void SetPadButton(const std::string& name, bool down);
    // Window pixels from the top-left corner.
    void Pointer(float x, float y, bool down, bool move, int windowHeight);
    // Recomputes the device axes from keys, the d-pad and the gamepad stick, and steps the
    // stick's navigation by seconds (the frame's step); once per frame.
    void UpdateAxes(float seconds);

  private:
    void OpenGamepad(int index);
    engine::Vector2 Stick() const;

    engine::Input& m_input;
    std::unordered_map<std::string, bool> m_keys;
    std::unordered_map<std::string, bool> m_padButtons;
    StickNavigator m_stickNavigator;
    SdlGamepadHandle m_gamepad;
    bool m_pointerDown = false;
};
