#include "desktop/SdlInput.h"

#include <algorithm>
#include <cmath>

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
        case SDLK_m:
            return "m";
        case SDLK_p:
            return "p";
        default:
            return nullptr;
    }
}

float StickValue(Sint16 raw) {
    const float v = std::clamp(static_cast<float>(raw) / 32767.0F, -1.0F, 1.0F);
    return std::fabs(v) < kStickDeadZone ? 0.0F : v;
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
            if (event.key.repeat != 0) {
                return true;
            }
            if (const char* name = KeyName(event.key.keysym.sym)) {
                SetKey(name, event.type == SDL_KEYDOWN);
                return true;
            }
            return false;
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
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK ||
                event.cbutton.button == SDL_CONTROLLER_BUTTON_B) {
                m_input.QueueBackKey();
            }
            return true;
        default:
            return false;
    }
}

void SdlInput::SetKey(const std::string& name, bool down) {
    const bool was = m_keys[name];
    m_keys[name] = down;
    if (down && !was && (name == "escape" || name == "back")) {
        m_input.QueueBackKey();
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

void SdlInput::UpdateAxes() {
    const auto held = [this](const char* a, const char* b) {
        return (m_keys[a] || m_keys[b]) ? 1.0F : 0.0F;
    };
    float horizontal = held("right", "d") - held("left", "a");
    float vertical = held("up", "w") - held("down", "s");
    if (SDL_GameController* gamepad = m_gamepad.get()) {
        const float stickX =
            StickValue(SDL_GameControllerGetAxis(gamepad, SDL_CONTROLLER_AXIS_LEFTX));
        // SDL's stick y grows downwards; the game's grows upwards.
        const float stickY =
            -StickValue(SDL_GameControllerGetAxis(gamepad, SDL_CONTROLLER_AXIS_LEFTY));
        const float padX = static_cast<float>(
            SDL_GameControllerGetButton(gamepad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) -
            SDL_GameControllerGetButton(gamepad, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
        const float padY = static_cast<float>(
            SDL_GameControllerGetButton(gamepad, SDL_CONTROLLER_BUTTON_DPAD_UP) -
            SDL_GameControllerGetButton(gamepad, SDL_CONTROLLER_BUTTON_DPAD_DOWN));
        for (const float v : {stickX, padX}) {
            if (std::fabs(v) > std::fabs(horizontal)) {
                horizontal = v;
            }
        }
        for (const float v : {stickY, padY}) {
            if (std::fabs(v) > std::fabs(vertical)) {
                vertical = v;
            }
        }
    }
    m_input.SetDeviceAxis(engine::Input::kHorizontal, horizontal);
    m_input.SetDeviceAxis(engine::Input::kVertical, vertical);
}
