#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "desktop/FramePacer.h"
#include "desktop/SdlInput.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace e2e_test {

// A player who presses anything a keyboard, a gamepad, a mouse or a touch screen can press, at
// random, fed to the engine through the desktop front end's own input layer (no window: the
// events arrive by name, as a script's would) and ticked as the front end's loop ticks it:
// a frame step of at most FramePacer::kMaxStep, the window's size and focus kept current, and no
// frame while the window is minimised unless a focus change is still to be announced.
// Every draw comes from one generator seeded by the caller, so a run is reproducible.
class RandomPlayer final {
  public:
    // How often each kind of press comes, per thousand presses, and how many of the key
    // presses are steering keys.
    struct Mix {
        int keys;
        int steeringPercent;
        int padButtons;
        int buttonClicks;
        int pointer;
        int stick;
        int back;
        int focus;
        int minimise;
        int resize;
    };
    // Anything, anywhere: for the screens.
    static constexpr Mix kAnything{300, 50, 150, 250, 180, 60, 30, 20, 5, 5};
    // Mostly steering (keys, d-pad, stick, drags), with now and then anything else, so that a
    // level gets played for long stretches and still sees pauses, focus changes and menus.
    static constexpr Mix kMostlyPlay{600, 97, 10, 30, 190, 165, 1, 1, 1, 2};

    RandomPlayer(engine::Engine& engine, std::uint32_t seed, const Mix& mix)
        : m_engine(engine),
          m_input(engine.GetInput(), engine.GetKeyBindings()),
          m_random(seed),
          m_mix(mix) {}
    RandomPlayer(const RandomPlayer&) = delete;
    RandomPlayer& operator=(const RandomPlayer&) = delete;

    // Presses what this frame's draws say, then runs the frame (unless minimised).
    void PlayFrame() {
        const int events = Below(100) < 35 ? 1 + Below(2) : 0;
        for (int i = 0; i < events; ++i) {
            OneEvent();
        }
        // A held key's auto-repeat walks through a menu as a held arrow does.
        if (!m_keys.empty() && Below(100) < 5) {
            auto held = m_keys.begin();
            std::advance(held, Below(static_cast<int>(m_keys.size())));
            m_input.RepeatKey(*held);
        }
        FollowPointer();
        Tick(Below(100) < 90 ? FramePacer::kFixedStep : Uniform(0.0F, FramePacer::kMaxStep));
    }

    // One frame as the front end's loop runs it; called alone, a frame in which nothing new is
    // pressed (what is held stays held), for the steps that bring the game to a screen.
    void Tick(float step) {
        engine::Application& app = m_engine.GetApplication();
        m_input.UpdateAxes(step);
        if (app.IsPaused() && !app.FocusChangePending()) {
            return;
        }
        app.SetScreenSize(m_width, m_height);
        m_engine.Tick(step);
        m_releaseSeen = !m_pointerDown;
    }

    // The pointer is up and a frame has run since it was let go.
    bool PointerReleased() const { return m_releaseSeen; }

  private:
    static constexpr std::array kSizes{
        std::pair{1600, 900}, std::pair{1280, 720},  std::pair{900, 1600}, std::pair{1024, 1024},
        std::pair{640, 360},  std::pair{2560, 1440}, std::pair{700, 1500}};
    // Steering and menu keys come up most; the rest covers every name the front end knows
    // (the player's bindings, the reserved keys and keys that mean nothing).
    static constexpr std::array kSteering{"left", "right", "up", "down", "w", "a", "s", "d"};
    static constexpr std::array kOtherKeys{
        "escape", "back",   "space", "return", "enter",    "tab",   "backspace",
        "insert", "delete", "home",  "end",    "pageup",   "shift", "ctrl",
        "alt",    "p",      "m",     "q",      "z",        "0",     "7",
        "f1",     "f5",     "f11",   "f12",    "pagedown", "x",     "b"};
    static constexpr std::array kPadButtons{"a",    "b",      "x",      "back",   "start",
                                            "dpup", "dpdown", "dpleft", "dpright"};

    int Below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }
    template <class List>
    const char* Any(const List& list) {
        return list[static_cast<std::size_t>(Below(static_cast<int>(list.size())))];
    }
    float Uniform(float from, float to) {
        return std::uniform_real_distribution<float>(from, to)(m_random);
    }

    void OneEvent() {
        int roll = Below(1000);
        const auto take = [&roll](int share) {
            roll -= share;
            return roll < 0;
        };
        if (take(m_mix.keys)) {
            ToggleKey(Below(100) < m_mix.steeringPercent ? Any(kSteering) : Any(kOtherKeys));
        } else if (take(m_mix.padButtons)) {
            TogglePadButton(Any(kPadButtons));
        } else if (take(m_mix.buttonClicks)) {
            ClickAButton();
        } else if (take(m_mix.pointer)) {
            TogglePointer(RandomPoint());
        } else if (take(m_mix.stick)) {
            m_input.SetScriptedStick(
                Below(3) == 0 ? engine::Vector2{}
                              : engine::Vector2{Uniform(-1.0F, 1.0F), Uniform(-1.0F, 1.0F)});
        } else if (take(m_mix.back)) {
            m_input.PressBack();
        } else if (take(m_mix.focus)) {
            engine::Application& app = m_engine.GetApplication();
            app.SetFocused(!app.IsFocused());
        } else if (take(m_mix.minimise)) {
            Minimise();
        } else if (take(m_mix.resize)) {
            const auto& size =
                kSizes[static_cast<std::size_t>(Below(static_cast<int>(kSizes.size())))];
            m_width = size.first;
            m_height = size.second;
        }
    }

    void ToggleKey(const std::string& name) { Toggle(m_keys, name, true); }
    void TogglePadButton(const std::string& name) { Toggle(m_padButtons, name, false); }
    void Toggle(std::set<std::string>& held, const std::string& name, bool key) {
        const bool down = held.insert(name).second;
        if (!down) {
            held.erase(name);
        }
        if (key) {
            m_input.SetKey(name, down);
        } else {
            m_input.SetPadButton(name, down);
        }
    }

    // As the front end does for a window that is minimised and shown again.
    void Minimise() {
        engine::Application& app = m_engine.GetApplication();
        const bool minimise = !app.IsPaused();
        app.SetFocused(!minimise);
        app.SetPaused(minimise);
    }

    // Screen pixels, origin at the bottom-left corner.
    engine::Vector2 RandomPoint() {
        return {Uniform(0.0F, static_cast<float>(m_width)),
                Uniform(0.0F, static_cast<float>(m_height))};
    }

    // Most buttons are small: a press aimed at one of those that keys could reach finds the
    // screens' paths far more often than presses anywhere.
    void ClickAButton() {
        const std::vector<engine::Button*> buttons =
            engine::EventSystem::FocusCandidates(m_engine.GetScene());
        if (buttons.empty()) {
            return;
        }
        const engine::Rect rect = engine::EventSystem::FocusRectOf(
            *buttons[static_cast<std::size_t>(Below(static_cast<int>(buttons.size())))]);
        const engine::Vector2 centre = rect.Center();
        if (m_pointerDown) {
            TogglePointer(centre);
        }
        TogglePointer(centre);
        m_releaseIn = Below(3) == 0 ? 0 : 1 + Below(20);
        m_target = centre;
    }

    void TogglePointer(const engine::Vector2& at) {
        m_pointerDown = !m_pointerDown;
        m_releaseSeen = false;
        m_pointer = at;
        m_target = Below(2) == 0 ? at : RandomPoint();
        m_releaseIn = m_pointerDown ? Below(90) : -1;
        PointerEvent(m_pointerDown, false);
    }

    // A held pointer drifts towards its target (a drag on the joystick or the map) and lets
    // go when its time is up.
    void FollowPointer() {
        if (!m_pointerDown) {
            return;
        }
        if (m_releaseIn <= 0) {
            TogglePointer(m_pointer);
            return;
        }
        --m_releaseIn;
        const engine::Vector2 step = (m_target - m_pointer) * 0.2F;
        if (step.x != 0.0F || step.y != 0.0F) {
            m_pointer = m_pointer + step;
            PointerEvent(false, true);
        }
    }

    void PointerEvent(bool down, bool move) {
        // The front end hands over window pixels from the top-left corner.
        m_input.Pointer(m_pointer.x, static_cast<float>(m_height) - m_pointer.y, down, move,
                        m_height);
    }

    engine::Engine& m_engine;
    SdlInput m_input;
    std::mt19937 m_random;
    Mix m_mix;
    std::set<std::string> m_keys;
    std::set<std::string> m_padButtons;
    engine::Vector2 m_pointer;
    engine::Vector2 m_target;
    bool m_pointerDown = false;
    bool m_releaseSeen = true;
    int m_releaseIn = -1;
    int m_width = engine::Application::kReferenceWidth;
    int m_height = engine::Application::kReferenceHeight;
};

}  // namespace e2e_test
