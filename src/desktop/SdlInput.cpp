/*
 * Turns SDL events, and the same input given by name, into queued actions, pointer events and two
 * steering axes for the engine. Handle translates an event into a name or position and passes it
 * to SetKey, SetPadButton or Pointer, which also tell the recorder. A press queues its action at
 * once, while the held state waits for UpdateAxes to turn it into an axis value. UpdateAxes has to
 * run once per frame, after that frame's events, because it also empties the sets of keys and
 * buttons pressed since its last run.
 */
#include "desktop/SdlInput.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_set>

using engine::InputAction;
using Action = engine::KeyBindings::Action;

namespace {

// Applied to each stick axis by itself, without rescaling the rest: a raw 6000 (0.18) reads as 0,
// while 8000 (0.24) stays 0.24.
constexpr float kStickDeadZone = 0.2F;

// Null for a key without a name here. The left and right shift, ctrl and alt keys share one name
// each, so a binding cannot tell them apart.
const char* KeyName(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
            return "left";
        case SDLK_RIGHT:
            return "right";
        case SDLK_UP:
            return "up";
        case SDLK_DOWN:
            return "down";
        case SDLK_w:
            return "w";
        case SDLK_a:
            return "a";
        case SDLK_s:
            return "s";
        case SDLK_d:
            return "d";
        case SDLK_ESCAPE:
            return "escape";
        case SDLK_AC_BACK:
            return "back";
        case SDLK_SPACE:
            return "space";
        case SDLK_RETURN:
            return "return";
        case SDLK_KP_ENTER:
            return "enter";
        case SDLK_TAB:
            return "tab";
        case SDLK_BACKSPACE:
            return "backspace";
        case SDLK_INSERT:
            return "insert";
        case SDLK_DELETE:
            return "delete";
        case SDLK_HOME:
            return "home";
        case SDLK_END:
            return "end";
        case SDLK_PAGEUP:
            return "pageup";
        case SDLK_PAGEDOWN:
            return "pagedown";
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return "shift";
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return "ctrl";
        case SDLK_LALT:
        case SDLK_RALT:
            return "alt";
        default:
            return nullptr;
    }
}

// Letters, digits and function keys by their own name ("q", "7", "f5"); others by KeyName.
std::string NameOf(SDL_Keycode key) {
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) {
        // SDL's codes for these keys are their ASCII characters, so the cast gives the name.
        return std::string(1, static_cast<char>(key));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        // The codes of F1 to F12 follow one another: F5 is 4 past F1, which gives "f5".
        return "f" + std::to_string(key - SDLK_F1 + 1);
    }
    const char* name = KeyName(key);
    return name != nullptr ? name : "";
}

// Null for a button without a use here; Handle then swallows the event without setting any state.
const char* PadButtonName(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "a";
        case SDL_CONTROLLER_BUTTON_B:
            return "b";
        case SDL_CONTROLLER_BUTTON_X:
            return "x";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "back";
        case SDL_CONTROLLER_BUTTON_START:
            return "start";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "dpup";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "dpdown";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "dpleft";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "dpright";
        default:
            return nullptr;
    }
}

// Serves keys and pad buttons alike; the d-pad's names begin with "dp", so the two sets do not
// clash.
std::optional<InputAction> Navigation(const std::string& name) {
    if (name == "up" || name == "dpup") {
        return InputAction::NavigateUp;
    }
    if (name == "down" || name == "dpdown") {
        return InputAction::NavigateDown;
    }
    if (name == "left" || name == "dpleft") {
        return InputAction::NavigateLeft;
    }
    if (name == "right" || name == "dpright") {
        return InputAction::NavigateRight;
    }
    return std::nullopt;
}

// The keys that are not the player's to bind.
std::optional<InputAction> FixedKeyAction(const std::string& name) {
    if (name == "return" || name == "enter" || name == "space") {
        return InputAction::Submit;
    }
    return Navigation(name);
}

// "back" and "b" are missing because SetPadButton turns them into the back key before it asks
// here.
std::optional<InputAction> PadAction(const std::string& name) {
    if (name == "a") {
        return InputAction::Submit;
    }
    if (name == "start") {
        return InputAction::Pause;
    }
    if (name == "x") {
        return InputAction::DropMeat;
    }
    return Navigation(name);
}

float StickValue(Sint16 raw) {
    // The raw range is lopsided: -32768 / 32767 falls just below -1, which the clamp takes back.
    const float v = std::clamp(static_cast<float>(raw) / 32767.0F, -1.0F, 1.0F);
    return std::fabs(v) < kStickDeadZone ? 0.0F : v;
}

// The value furthest from rest; the first of equals.
float Strongest(std::initializer_list<float> values) {
    float strongest = 0.0F;
    for (const float v : values) {
        // Strictly greater, so of 0.5 and -0.5 the one listed first wins and the order of the
        // callers' lists matters.
        if (std::fabs(v) > std::fabs(strongest)) {
            strongest = v;
        }
    }
    return strongest;
}

}  // namespace

// The members are initialised in the order the header declares them, so the store exists before
// the bindings that refer to it. The lambda holds the store's heap address, which stays the same
// for the life of this object.
SdlInput::SdlInput(engine::Input& input)
    : m_input(input),
      m_ownStore(std::make_unique<engine::PreferenceStore>()),
      m_ownBindings(std::make_unique<engine::KeyBindings>(
          [store = m_ownStore.get()]() -> engine::PreferenceStore& { return *store; })),
      m_bindings(m_ownBindings.get()) {}

// One pad is used at a time: another one is passed over while the first is open. A failed open
// leaves the handle null, so the next pad added is tried.
void SdlInput::OpenGamepad(int index) {
    if (!m_gamepad && SDL_IsGameController(index) == SDL_TRUE) {
        m_gamepad.reset(SDL_GameControllerOpen(index));
    }
}

bool SdlInput::Handle(const SDL_Event& event, int windowHeight) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const std::string name = NameOf(event.key.keysym.sym);
            if (name.empty()) {
                // A key without a name is reported as not handled when it is pressed or released,
                // but its repeats are reported as handled.
                return event.key.repeat != 0;
            }
            if (event.key.repeat == 0) {
                SetKey(name, event.type == SDL_KEYDOWN);
            } else {
                // Repeats keep out of SetKey, which would take them for a key already down and
                // queue nothing.
                RepeatKey(name);
            }
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The other mouse buttons count as handled but do nothing.
            if (event.button.button == SDL_BUTTON_LEFT) {
                Pointer(static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                        event.type == SDL_MOUSEBUTTONDOWN, false, windowHeight);
            }
            return true;
        case SDL_MOUSEMOTION:
            Pointer(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), false,
                    true, windowHeight);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            if (m_touches) {
                Touch(event.tfinger, windowHeight);
            }
            // Unless touches were asked for, fingers are left unhandled here, and the mouse events
            // SDL makes of them do the work.
            return m_touches;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device SDL gives an index, for a removed one an instance id, which is
            // why the removal below compares ids.
            OpenGamepad(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (m_gamepad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(
                                 m_gamepad.get())) == event.cdevice.which) {
                m_gamepad.reset();
                // No button-up will come from a pad that is gone; without this a held d-pad would
                // go on steering.
                m_padButtons.clear();
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* name = PadButtonName(event.cbutton.button)) {
                SetPadButton(name, event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            return true;
        default:
            return false;
    }
}

// Notes the held state for UpdateAxes first, then queues an action only when the key goes from up
// to down. The state is kept even when a capture takes the key.
void SdlInput::SetKey(const std::string& name, bool down) {
    if (m_recorder != nullptr) {
        m_recorder->Key(name, down);
    }
    const bool was = m_keys[name];
    m_keys[name] = down;
    if (down) {
        // Kept apart from m_keys, where a release before the next UpdateAxes would wipe out the
        // press.
        m_keysDownSinceAxes.insert(name);
    }
    // A release queues nothing, and neither does a second down without a release between.
    if (!down || was) {
        return;
    }
    // The back key is never captured: the game gives it to the capture, which it cancels.
    const bool back = name == "back" || m_bindings->ActionFor(name) == Action::Back;
    if (!back && m_bindings->OfferKey(name)) {
        return;
    }
    // Bindings are asked before the fixed keys, so a player who binds "space" to an action gets
    // that action and not Submit.
    if (name == "back") {
        m_input.QueueBackKey();
    } else if (const auto bound = m_bindings->ActionFor(name)) {
        QueueBound(*bound);
    } else if (const auto action = FixedKeyAction(name)) {
        m_input.QueueAction(*action);
    }
}

// Repeats matter only for the four arrows here; others are dropped before the recorder hears of
// them.
void SdlInput::RepeatKey(const std::string& name) {
    const auto step = Navigation(name);
    if (!step) {
        return;
    }
    if (m_recorder != nullptr) {
        m_recorder->KeyRepeat(name);
    }
    m_input.QueueActionRepeat(*step);
}

void SdlInput::PressBack() {
    if (m_recorder != nullptr) {
        m_recorder->Back();
    }
    m_input.QueueBackKey();
}

void SdlInput::QueueBound(Action action) {
    switch (action) {
        case Action::Back:
            m_input.QueueBackKey();
            break;
        case Action::Pause:
            m_input.QueueAction(InputAction::Pause);
            break;
        case Action::DropMeat:
            m_input.QueueAction(InputAction::DropMeat);
            break;
        default:
            // The move keys only steer (UpdateAxes); the arrows walk the menus.
            break;
    }
}

// The key is looked up on each call, so a changed binding steers from the next frame. The index
// adds a key not seen before as up.
bool SdlInput::BoundHeld(Action action) {
    const std::string& key = m_bindings->KeyFor(action);
    return m_keys[key] || m_keysDownSinceAxes.contains(key);
}

// Follows the same up-to-down rule as SetKey, but pad buttons are neither bound nor offered to a
// capture.
void SdlInput::SetPadButton(const std::string& name, bool down) {
    if (m_recorder != nullptr) {
        m_recorder->PadButton(name, down);
    }
    const bool was = m_padButtons[name];
    m_padButtons[name] = down;
    if (down) {
        m_padDownSinceAxes.insert(name);
    }
    if (!down || was) {
        return;
    }
    if (name == "back" || name == "b") {
        m_input.QueueBackKey();
    } else if (const auto action = PadAction(name)) {
        m_input.QueueAction(*action);
    }
}

void SdlInput::UseTouches() {
    // Otherwise a finger would arrive twice, as a touch and as a mouse made from it.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    m_touches = true;
}

void SdlInput::Touch(const SDL_TouchFingerEvent& finger, int windowHeight) {
    using Phase = engine::Input::TouchPhase;
    const Phase phase = finger.type == SDL_FINGERDOWN ? Phase::Down
                        : finger.type == SDL_FINGERUP ? Phase::Up
                                                      : Phase::Move;
    // The finger's id goes along so that the engine can tell several fingers apart.
    m_input.QueueTouch(finger.fingerId, phase,
                       {finger.x, static_cast<float>(windowHeight) - finger.y});
}

void SdlInput::Pointer(float x, float y, bool down, bool move, int windowHeight) {
    if (m_recorder != nullptr) {
        // Recorded before y is turned over, so a replay can pass the same numbers through this
        // method again.
        m_recorder->Pointer({x, y}, down, move);
    }
    // The engine's y grows upwards: y 100 in a window 720 high becomes 620.
    const engine::Vector2 position{x, static_cast<float>(windowHeight) - y};
    // A move is tested first, so down has no say in it.
    if (move) {
        m_input.QueuePointerMove(position);
    } else if (down) {
        m_pointerDown = true;
        m_input.QueuePointerDown(position);
    } else {
        m_pointerDown = false;
        m_input.QueuePointerUp(position);
    }
}

engine::Vector2 SdlInput::Stick() const {
    SDL_GameController* gamepad = m_gamepad.get();
    // Without a pad the scripted position counts alone; with one, each axis takes whichever of the
    // two is further from rest.
    if (gamepad == nullptr) {
        return m_scriptedStick;
    }
    // SDL's stick y grows downwards; the game's grows upwards.
    return {Strongest({StickValue(SDL_GameControllerGetAxis(gamepad, SDL_CONTROLLER_AXIS_LEFTX)),
                       m_scriptedStick.x}),
            Strongest({-StickValue(SDL_GameControllerGetAxis(gamepad, SDL_CONTROLLER_AXIS_LEFTY)),
                       m_scriptedStick.y})};
}

void SdlInput::UpdateAxes(float seconds) {
    // A press that came and went since the last frame counts as held for this one, so that a
    // tap shorter than a frame still steers.
    const auto held = [](std::unordered_map<std::string, bool>& buttons,
                         const std::unordered_set<std::string>& pressed, const char* name) {
        // Takes the button map as it is, so a name not seen before is added as up.
        return buttons[name] || pressed.contains(name) ? 1.0F : 0.0F;
    };
    const auto either = [&](const char* arrow, Action action) {
        // An arrow and the key bound to the same direction count once, giving 1 and not 2.
        return held(m_keys, m_keysDownSinceAxes, arrow) > 0.0F || BoundHeld(action) ? 1.0F : 0.0F;
    };
    const auto pad = [&](const char* name) { return held(m_padButtons, m_padDownSinceAxes, name); };
    // Opposite keys cancel out: left and right together give 0.
    const float keysX = either("right", Action::MoveRight) - either("left", Action::MoveLeft);
    const float keysY = either("up", Action::MoveUp) - either("down", Action::MoveDown);
    const float padX = pad("dpright") - pad("dpleft");
    const float padY = pad("dpup") - pad("dpdown");
    // Emptied only after both axes are read; any earlier, and a short tap would be lost.
    m_keysDownSinceAxes.clear();
    m_padDownSinceAxes.clear();
    const engine::Vector2 stick = Stick();
    // Exactly: the engine's vectors compare equal within a tolerance, and a replay must not
    // lose even a small change.
    if (m_recorder != nullptr && (stick.x != m_recordedStick.x || stick.y != m_recordedStick.y)) {
        m_recorder->Stick(stick);
        m_recordedStick = stick;
    }
    // The strongest device wins instead of a sum, so the axis stays within -1 to 1. Keys come
    // first and win a tie: key right against a stick held fully left gives 1.
    m_input.SetDeviceAxis(engine::Input::kHorizontal, Strongest({keysX, stick.x, padX}));
    m_input.SetDeviceAxis(engine::Input::kVertical, Strongest({keysY, stick.y, padY}));
    // Only the stick is stepped here, since arrows and d-pad buttons queue their own navigation
    // when pressed.
    if (const auto step = m_stickNavigator.Step(stick, seconds)) {
        if (step->repeat) {
            m_input.QueueActionRepeat(step->action);
        } else {
            m_input.QueueAction(step->action);
        }
    }
}
