#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Event.h"

namespace engine {

class PreferenceStore;

// Which keyboard key does what in play, by key name (the names of input scripts: "w", "m",
// "escape", "f5", ...), kept in the preference store so that a player's choice outlives the run.
// The front end asks it what a key means; the game's settings screen changes it. The arrows,
// Enter, the keypad's Enter, Space, F11 and the Back key are not bindable: they always steer
// and walk the menus (and F11 switches fullscreen), so a menu can never become unreachable.
// Gamepad buttons are fixed. Main loop only.
class KeyBindings final {
  public:
    enum class Action {
        MoveUp,
        MoveDown,
        MoveLeft,
        MoveRight,
        DropMeat,
        Pause,
        Back,
    };
    static constexpr std::size_t kActionCount = 7;
    static constexpr std::array<Action, kActionCount> kActions{
        Action::MoveUp,   Action::MoveDown, Action::MoveLeft, Action::MoveRight,
        Action::DropMeat, Action::Pause,    Action::Back};

    // store answers the store in use at each call (the engine may replace it).
    explicit KeyBindings(std::function<PreferenceStore&()> store);

    static std::string_view DefaultKey(Action action);
    // The preference key that holds the action's key name.
    static std::string_view SaveKey(Action action);
    // A key name the front end knows that is not reserved for the menus.
    static bool IsBindable(std::string_view key);

    // The saved key, or the default when none is saved or the saved one cannot be used (bound
    // twice, not bindable).
    std::string KeyFor(Action action) const;
    // The action bound to key; none for an unbound or reserved key.
    std::optional<Action> ActionFor(std::string_view key) const;
    // Gives the action key; an action that held key takes the action's old key, so every key
    // stays bound to one action at most. Throws std::invalid_argument for a key that is not
    // bindable, changing nothing. Raises OnChanged.
    void Bind(Action action, std::string_view key);
    // Forgets every saved choice. Raises OnChanged.
    void RestoreDefaults();

    // Until the next key the front end offers, that key goes to the action instead of play.
    void BeginCapture(Action action);
    void CancelCapture();
    std::optional<Action> Capturing() const { return m_capturing; }
    // Called by the front end with every key that goes down. While capturing, a bindable key is
    // bound to the captured action and a reserved one ends the capture unchanged; either way
    // the key is used up and true returned. False when nothing is being captured.
    bool OfferKey(std::string_view key);

    // Raised after every change of a binding and at the end of every capture.
    Event<> OnChanged;

  private:
    std::array<std::string, kActionCount> Current() const;
    void Save(const std::array<std::string, kActionCount>& keys);

    std::function<PreferenceStore&()> m_store;
    std::optional<Action> m_capturing;
};

}  // namespace engine
