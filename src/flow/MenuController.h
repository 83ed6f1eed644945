#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}  // namespace engine

// Shows exactly one of the game's screens at a time, remembers the screens left behind so that
// the player can go back, and turns the back key into a notification. What "back" means on each
// screen is the listener's decision; Back() is plain history navigation.
class MenuController final : public engine::Component {
  public:
    // The game's screens; the value is also the screen's index in m_menus.
    enum class MenuID : std::int32_t {
        Main = 0,
        DifficultySelect = 1,
        LevelSelect = 2,
        Gameplay = 3,
        End = 4,
        Pause = 5,
        BuyCarrots = 6,
        Settings = 7,
    };

    // Scene settings
    // Raised at the end of every SetMenu (Back included), after the screens have been switched,
    // with the screen now shown.
    engine::Event<MenuID> OnMenuSet;
    // Raised in Update, at most once per frame, when the back key went down in that frame, with
    // the screen shown at that moment. Only while this component is enabled on an active node.
    engine::Event<MenuID> OnBack;
    // Screen i belongs to the MenuID of value i. Empty entries are skipped; an id without a
    // screen leaves every screen inactive.
    std::vector<engine::Ref<engine::Node>> m_menus;

    MenuID CurrentMenu() const { return m_currentMenu; }
    // The screen Back() would return to. Throws std::out_of_range "No previous menu!" when
    // nothing is recorded.
    MenuID PreviousMenu() const;
    // The recorded screens, oldest first (empty also before the first recorded move).
    std::vector<MenuID> History() const;

    // Plays the button sound, records the current screen when addToHistory is set and the
    // history exists (the first recorded move only creates it, so it leaves no way back),
    // activates screen id and deactivates every other in index order, then raises
    // OnMenuSet(id). Setting the screen already shown does all of it. Without an
    // AudioController in the scene it throws std::runtime_error before changing anything.
    void SetMenu(MenuID id, bool addToHistory);
    // Shows the most recently recorded screen without recording (sound and OnMenuSet included),
    // then forgets that entry. Does nothing when nothing is recorded.
    void Back();

  protected:
    void Update() override;

  private:
    std::optional<std::vector<MenuID>> m_menuHistory;
    MenuID m_currentMenu = MenuID::Main;
};
