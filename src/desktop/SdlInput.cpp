#include "desktop/SdlInput.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

using engine::InputAction;

namespace {

constexpr float kStickDeadZone = 0.2F;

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
        case SDLK_m:
            return "m";
        case SDLK_p:
            return "p";
        default:
            return nullptr;
    }
}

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

std::optional<InputAction> KeyAction(const std::string& name) {
    if (name == "return" || name == "enter" || name == "space") {
        return InputAction::Submit;
    }
    if (name == "p") {
        return InputAction::Pause;
    }
    if (name == "m") {
        return InputAction::DropMeat;
    }
    return Navigation(name);
}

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
    const float v = std::clamp(static_cast<float>(raw) / 32767.0F, -1.0F, 1.0F);
    return std::fabs(v) < kStickDeadZone ? 0.0F : v;
}

// The value furthest from rest; the first of equals.
float Strongest(std::initializer_list<float> values) {
    float strongest = 0.0F;
    for (const float v : values) {
        if (std::fabs(v) > std::fabs(strongest)) {
            strongest = v;
        }
    }
    return strongest;
}

}  // namespace

void SdlInput::OpenGamepad(int index) {
    if (!m_gamepad && SDL_IsGameController(index) == SDL_TRUE) {
        m_gamepad.reset(SDL_GameControllerOpen(index));
    }
}

bool SdlInput::Handle(const SDL_Event& event, int windowHeight) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const char* name = KeyName(event.key.keysym.sym);
            if (name == nullptr) {
                return event.key.repeat != 0;
            }
            if (event.key.repeat == 0) {
                SetKey(name, event.type == SDL_KEYDOWN);
            } else if (const auto step = Navigation(name)) {
                // A held arrow key walks through a menu at the keyboard's repeat rate.
                m_input.QueueAction(*step);
            }
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                Pointer(static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                        event.type == SDL_MOUSEBUTTONDOWN, false, windowHeight);
            }
            return true;
        case SDL_MOUSEMOTION:
            Pointer(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), false,
                    true, windowHeight);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            OpenGamepad(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (m_gamepad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(
                                 m_gamepad.get())) == event.cdevice.which) {
                m_gamepad.reset();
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

void SdlInput::SetKey(const std::string& name, bool down) {
    const bool was = m_keys[name];
    m_keys[name] = down;
    if (!down || was) {
        return;
    }
    if (name == "escape" || name == "back") {
        m_input.QueueBackKey();
    } else if (const auto action = KeyAction(name)) {
        m_input.QueueAction(*action);
    }
}

void SdlInput::SetPadButton(const std::string& name, bool down) {
    const bool was = m_padButtons[name];
    m_padButtons[name] = down;
    if (!down || was) {
        return;
    }
    if (name == "back" || name == "b") {
        m_input.QueueBackKey();
    } else if (const auto action = PadAction(name)) {
        m_input.QueueAction(*action);
    }
}

void SdlInput::Pointer(float x, float y, bool down, bool move, int windowHeight) {
    const engine::Vector2 position{x, static_cast<float>(windowHeight) - y};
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
    if (gamepad == nullptr) {
        return {};
    }
    // SDL's stick y grows downwards; the game's grows upwards.
    return {StickValue(SDL_GameControllerGetAxis(gamepad, SDL_CONTROLLER_AXIS_LEFTX)),
            -StickValue(SDL_GameControllerGetAxis(gamepad, SDL_CONTROLLER_AXIS_LEFTY))};
}

void SdlInput::UpdateAxes(float seconds) {
    const auto held = [](std::unordered_map<std::string, bool>& buttons,
                         std::initializer_list<const char*> names) {
        return std::any_of(names.begin(), names.end(), [&](const char* n) { return buttons[n]; })
                   ? 1.0F
                   : 0.0F;
    };
    const float keysX = held(m_keys, {"right", "d"}) - held(m_keys, {"left", "a"});
    const float keysY = held(m_keys, {"up", "w"}) - held(m_keys, {"down", "s"});
    const float padX = held(m_padButtons, {"dpright"}) - held(m_padButtons, {"dpleft"});
    const float padY = held(m_padButtons, {"dpup"}) - held(m_padButtons, {"dpdown"});
    const engine::Vector2 stick = Stick();
    m_input.SetDeviceAxis(engine::Input::kHorizontal, Strongest({keysX, stick.x, padX}));
    m_input.SetDeviceAxis(engine::Input::kVertical, Strongest({keysY, stick.y, padY}));
    if (const auto step = m_stickNavigator.Step(stick, seconds)) {
        m_input.QueueAction(*step);
    }
}
