/*
 * Replays a recorded script by feeding its events to the input and the application as its clock
 * passes their times. Play is meant to be called once per frame with that frame's length; it adds
 * to m_time, takes the events now due and dispatches them by kind. SavedStore builds the
 * preferences the script begins with, and FramesToFinish tells how many steps the whole script
 * needs.
 */
#include "desktop/ScriptPlayer.h"

#include <cmath>
#include <type_traits>
#include <utility>
#include <variant>

#include "desktop/SdlDisplay.h"
#include "desktop/SdlInput.h"
#include "engine/Application.h"
#include "engine/PreferenceStore.h"

ScriptPlayer::ScriptPlayer(InputScript script, SdlInput& input, engine::Application& app,
                           const SdlDisplay& display)
    : m_script(std::move(script)), m_input(input), m_app(app), m_display(display) {}

std::unique_ptr<engine::PreferenceStore> ScriptPlayer::SavedStore(const InputScript& script) {
    // Null means the script carries no saved entries at all, as opposed to an empty set, which
    // gives an empty store.
    if (!script.Saved()) {
        return nullptr;
    }
    auto store = std::make_unique<engine::PreferenceStore>();
    // Named pairs rather than a structured binding, which the web build's compiler cannot
    // capture.
    for (const auto& entry : *script.Saved()) {
        const auto& key = entry.first;
        std::visit(
            [&store, &key](const auto& held) {
                using Held = std::decay_t<decltype(held)>;
                // The choice is made at compile time for each type the variant can hold; whatever
                // is neither int nor float is stored as a string.
                if constexpr (std::is_same_v<Held, int>) {
                    store->SetInt(key, held);
                } else if constexpr (std::is_same_v<Held, float>) {
                    store->SetFloat(key, held);
                } else {
                    store->SetString(key, held);
                }
            },
            entry.second);
    }
    // The entries are where the session started, not changes of the replay's own.
    store->Commit();
    return store;
}

long ScriptPlayer::FramesToFinish(float step) const {
    const std::vector<InputScript::Event>& events = m_script.Events();
    if (events.empty() || step <= 0.0F) {
        return 0;
    }
    // Times are at most a day, so the count fits; the extra frame also absorbs the rounding
    // of a clock that adds its steps up.
    const double frames = std::ceil(events.back().time / static_cast<double>(step));
    return static_cast<long>(frames) + 1;
}

bool ScriptPlayer::Play(float step) {
    // The clock moves first, so events that fall within this step are played in this frame, not
    // the next.
    m_time += step;
    bool quit = false;
    for (const InputScript::Event& event : m_script.Take(m_time)) {
        switch (event.kind) {
            case InputScript::Event::Kind::Key:
                if (event.repeat) {
                    m_input.RepeatKey(event.key);
                } else {
                    m_input.SetKey(event.key, event.down);
                }
                break;
            case InputScript::Event::Kind::Pad:
                m_input.SetPadButton(event.key, event.down);
                break;
            case InputScript::Event::Kind::Pointer:
                PlayPointer(event);
                break;
            case InputScript::Event::Kind::Stick:
                m_input.SetScriptedStick(event.position);
                break;
            case InputScript::Event::Kind::Focus:
                m_app.SetFocused(event.down);
                break;
            case InputScript::Event::Kind::Back:
                m_input.PressBack();
                break;
            case InputScript::Event::Kind::Quit:
                // Only noted, so the other events taken in this step are still played before the
                // caller learns of it.
                quit = true;
                break;
        }
    }
    return quit;
}

void ScriptPlayer::PlayPointer(const InputScript::Event& event) {
    const engine::Vector2 scale = m_display.InputScale();
    int width = 0;
    int height = 0;
    m_display.DrawableSize(width, height);
    // Script positions are scaled on each axis: with a scale of 2, (100, 50) arrives as (200,
    // 100). Of the drawable size only the height is passed on.
    m_input.Pointer(event.position.x * scale.x, event.position.y * scale.y, event.down, event.move,
                    height);
}
