/*
 * Maps each action to a key name and keeps the choices in the preference store, one entry per
 * action. The table is not cached: KeyFor, ActionFor and Bind rebuild it through Current, which
 * fills in defaults for unusable entries, and Bind writes it back through Save. A capture started
 * by BeginCapture lives in memory until OfferKey or CancelCapture ends it, and OfferKey hands a
 * bindable key on to Bind.
 */
#include "engine/KeyBindings.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/PreferenceStore.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 7> kReserved{"left",   "right", "up",   "down",
                                                    "return", "enter", "space"};
constexpr std::array<std::string_view, 12> kNamed{"escape", "tab", "backspace", "shift",
                                                  "ctrl",   "alt", "insert",    "delete",
                                                  "home",   "end", "pageup",    "pagedown"};

// The enumerator's value is the array index, so Action must number from 0 without gaps and
// kActionCount must match it.
std::size_t IndexOf(KeyBindings::Action action) {
    return static_cast<std::size_t>(action);
}

bool IsFunctionKey(std::string_view key) {
    // f1 .. f12 but F11, which always switches fullscreen.
    if (key.size() < 2 || key.size() > 3 || key[0] != 'f') {
        return false;
    }
    const std::string_view digits = key.substr(1);
    // What passes is one or two digits without a leading zero, so stoi below cannot throw and
    // "f01" is no second name for "f1".
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        digits[0] == '0') {
        return false;
    }
    const int number = std::stoi(std::string(digits));
    return number >= 1 && number <= 12 && number != 11;
}

}  // namespace

KeyBindings::KeyBindings(std::function<PreferenceStore&()> store) : m_store(std::move(store)) {}

std::string_view KeyBindings::DefaultKey(Action action) {
    switch (action) {
        case Action::MoveUp:
            return "w";
        case Action::MoveDown:
            return "s";
        case Action::MoveLeft:
            return "a";
        case Action::MoveRight:
            return "d";
        case Action::DropMeat:
            return "m";
        case Action::Pause:
            return "p";
        case Action::Back:
            return "escape";
    }
    return {};
}

// These strings name entries in players' stores; changing one loses sight of the choice saved
// under the old name.
std::string_view KeyBindings::SaveKey(Action action) {
    switch (action) {
        case Action::MoveUp:
            return "setting_key_move_up";
        case Action::MoveDown:
            return "setting_key_move_down";
        case Action::MoveLeft:
            return "setting_key_move_left";
        case Action::MoveRight:
            return "setting_key_move_right";
        case Action::DropMeat:
            return "setting_key_drop_meat";
        case Action::Pause:
            return "setting_key_pause";
        case Action::Back:
            return "setting_key_back";
    }
    return {};
}

// Matching is exact and in lower case: "w" and "7" pass, "W" and "-" do not. A name found in none
// of the lists is refused.
bool KeyBindings::IsBindable(std::string_view key) {
    if (std::find(kReserved.begin(), kReserved.end(), key) != kReserved.end()) {
        return false;
    }
    if (key.size() == 1) {
        const char c = key[0];
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    }
    return std::find(kNamed.begin(), kNamed.end(), key) != kNamed.end() || IsFunctionKey(key);
}

std::array<std::string, KeyBindings::kActionCount> KeyBindings::Current() const {
    const PreferenceStore& store = m_store();
    std::array<std::string, kActionCount> keys;
    for (const Action action : kActions) {
        std::string saved = store.GetString(SaveKey(action));
        keys[IndexOf(action)] =
            IsBindable(saved) ? std::move(saved) : std::string(DefaultKey(action));
    }
    // A damaged table (one key twice) is no use to the player: the defaults stand in.
    for (std::size_t i = 0; i < kActionCount; ++i) {
        for (std::size_t j = i + 1; j < kActionCount; ++j) {
            // Defaults filled in above count too: if only MoveUp is saved, as "s", MoveDown falls
            // back to "s" and the clash resets the whole table.
            if (keys[i] == keys[j]) {
                for (const Action action : kActions) {
                    keys[IndexOf(action)] = std::string(DefaultKey(action));
                }
                return keys;
            }
        }
    }
    return keys;
}

void KeyBindings::Save(const std::array<std::string, kActionCount>& keys) {
    PreferenceStore& store = m_store();
    for (const Action action : kActions) {
        store.SetString(SaveKey(action), keys[IndexOf(action)]);
    }
}

std::string KeyBindings::KeyFor(Action action) const {
    return Current()[IndexOf(action)];
}

std::optional<KeyBindings::Action> KeyBindings::ActionFor(std::string_view key) const {
    // Current yields bindable keys only, so a reserved key finds no match here.
    const auto keys = Current();
    for (const Action action : kActions) {
        if (keys[IndexOf(action)] == key) {
            return action;
        }
    }
    return std::nullopt;
}

void KeyBindings::Bind(Action action, std::string_view key) {
    if (!IsBindable(key)) {
        throw std::invalid_argument("Key cannot be bound: " + std::string(key));
    }
    auto keys = Current();
    std::string& own = keys[IndexOf(action)];
    // The swap must come before own is overwritten, because it needs the old key. From the
    // defaults, binding "s" to MoveUp first gives MoveDown "w", then MoveUp "s".
    for (std::string& other : keys) {
        if (&other != &own && other == key) {
            other = own;
        }
    }
    own = std::string(key);
    // Saves the whole table, including defaults that Current filled in, and does so before the
    // event so that handlers read the new keys.
    Save(keys);
    OnChanged.Raise();
}

void KeyBindings::RestoreDefaults() {
    PreferenceStore& store = m_store();
    for (const Action action : kActions) {
        store.DeleteKey(SaveKey(action));
    }
    OnChanged.Raise();
}

void KeyBindings::BeginCapture(Action action) {
    m_capturing = action;
    OnChanged.Raise();
}

void KeyBindings::CancelCapture() {
    if (m_capturing) {
        m_capturing.reset();
        OnChanged.Raise();
    }
}

bool KeyBindings::OfferKey(std::string_view key) {
    if (!m_capturing) {
        return false;
    }
    const Action action = *m_capturing;
    // Cleared before the event is raised, so that handlers see the capture as over. Bind raises
    // OnChanged itself, hence the separate raise for a key that cannot be bound.
    m_capturing.reset();
    if (IsBindable(key)) {
        Bind(action, key);
    } else {
        OnChanged.Raise();
    }
    return true;
}

}  // namespace engine
