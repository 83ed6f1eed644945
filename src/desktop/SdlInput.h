#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "desktop/InputRecorder.h"
#include "desktop/SdlHandle.h"
#include "desktop/StickNavigator.h"
#include "engine/Input.h"
#include "engine/KeyBindings.h"
#include "engine/PreferenceStore.h"

// Turns SDL's keyboard, mouse and gamepad events (and scripted ones) into the engine's input:
// the pointer, the back key, the "Horizontal" / "Vertical" device axes and the actions:
//   arrow keys, the d-pad and the left stick     Navigate* (and they steer, as the move keys do)
//   Enter, keypad Enter, Space, the pad's A      Submit
//   the pause key (P), the pad's Start           Pause
//   the meat key (M), the pad's X                DropMeat
//   the back key (Escape), the Back key, the pad's Back and B   the back key
// The keyboard's move, meat, pause and back keys are the player's bindings; while the bindings
// capture a key, the next key down goes to them instead, but the back key stays the back key
// (the game's back-key rule cancels the capture with it).
class SdlInput final {
  public:
    // With the default keys, kept in a store of its own.
    explicit SdlInput(engine::Input& input);
    SdlInput(engine::Input& input, engine::KeyBindings& bindings)
        : m_input(input), m_bindings(&bindings) {}
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // True when the event was input (handled here).
    bool Handle(const SDL_Event& event, int windowHeight);
    // Reads fingers as touches of their own (engine::Input shares them out between the
    // on-screen stick and the pointer) instead of as the mouse SDL would make of the first one.
    // For the web; the desktop records and replays the mouse, so it keeps SDL's.
    void UseTouches();
    // name as in input scripts ("left", "w", "escape", ...).
    void SetKey(const std::string& name, bool down);
    // A held key's auto-repeat: a held arrow walks through a menu at the keyboard's rate (as
    // repeats, which a panel that appeared since the press ignores); other keys ignore it.
    void RepeatKey(const std::string& name);
    // The back key, pressed once.
    void PressBack();
    // A gamepad button by its input-script name: "a", "b", "back", "start", "dpup", "dpdown",
    // "dpleft", "dpright".
    void SetPadButton(const std::string& name, bool down);
    // Window pixels from the top-left corner.
    void Pointer(float x, float y, bool down, bool move, int windowHeight);
    void Touch(const SDL_TouchFingerEvent& finger, int windowHeight);
    // Holds the gamepad's stick at position (dead zone applied, y up) as if a pad held it, until
    // the next call; a live pad's stick counts where it is further from rest.
    void SetScriptedStick(engine::Vector2 position) { m_scriptedStick = position; }
    // Notes every key, button, stick, pointer and back event from now on; null stops. The recorder
    // must outlive its use.
    void RecordTo(InputRecorder* recorder) { m_recorder = recorder; }
    // Recomputes the device axes from keys, the d-pad and the gamepad stick, and steps the
    // stick's navigation by seconds (the frame's step); once per frame. A key or button pressed
    // since the last call steers for this frame even when it is already up again.
    void UpdateAxes(float seconds);

  private:
    void OpenGamepad(int index);
    engine::Vector2 Stick() const;

    void QueueBound(engine::KeyBindings::Action action);
    bool BoundHeld(engine::KeyBindings::Action action);

    engine::Input& m_input;
    // Only for the constructor without bindings.
    std::unique_ptr<engine::PreferenceStore> m_ownStore;
    std::unique_ptr<engine::KeyBindings> m_ownBindings;
    engine::KeyBindings* m_bindings = nullptr;
    InputRecorder* m_recorder = nullptr;
    std::unordered_map<std::string, bool> m_keys;
    std::unordered_map<std::string, bool> m_padButtons;
    // Pressed since the last UpdateAxes, held or not.
    std::unordered_set<std::string> m_keysDownSinceAxes;
    std::unordered_set<std::string> m_padDownSinceAxes;
    StickNavigator m_stickNavigator;
    SdlGamepadHandle m_gamepad;
    bool m_touches = false;
    engine::Vector2 m_scriptedStick;
    // The stick as last recorded.
    engine::Vector2 m_recordedStick;
    bool m_pointerDown = false;
};
