#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Template.h"

namespace engine {
class Node;
class RectTransform;
}  // namespace engine

class ButtonLevelSelect;
class LevelController;
class LevelSelectBunny;
class LevelSelectScroll;

// The level map of one pack: builds a row of level buttons at varying heights, places the
// rabbit on the level to play next, pulses that level and scrolls the map to it. On the first
// showing after a new level was unlocked, the rabbit hops to it and its lock fades. Reports the
// chosen level through OnLevelSelect; the game's controller listens there.
//
// It drives the scroller, the rabbit and the buttons when it becomes active, so its node must
// become active after theirs: put it on a node that follows the map (the screen's last child,
// say), not on one of their ancestors, whose hooks run before their children are active.
class LevelSelect final : public engine::Component {
  public:
    // Carries the pack id (difficulty) and the level id, both 0-based.
    using LevelSelectEvent = engine::Event<int, int>;

    // The scene nodes that belong to one pack's look.
    class DifficultyPack final {
      public:
        std::vector<engine::Ref<engine::Node>> references;
    };

    // Prefix of the saved key (the pack id in decimal follows) that holds, per pack, the last
    // unlocked level this screen has already shown. Saved data depends on this text.
    static constexpr std::string_view LAST_SAVE_KEY = "((***X&&AJJKS";

    LevelSelect() = default;
    LevelSelect(const LevelSelect&) = delete;
    LevelSelect& operator=(const LevelSelect&) = delete;

    // Scene settings
    // Raised with (pack, level) when an unlocked level button is pressed.
    LevelSelectEvent OnLevelSelect;
    // Source of the packs and their level counts.
    engine::Ref<LevelController> m_levelController;
    // The map's scroller.
    engine::Ref<LevelSelectScroll> m_scroll;
    // Parent of the level buttons, and only of them: Populate destroys all its children. Its
    // width is set to fit the buttons.
    engine::Ref<engine::RectTransform> m_buttonsHolder;
    // Rects that take the holder's size at every Populate: the scroller's content, the rabbit's
    // layer.
    std::vector<engine::Ref<engine::RectTransform>> m_otherObjectsToResize;
    // A level button: a ButtonLevelSelect, a UI button and a UI rect, placed by the root's rect.
    engine::Template m_buttonTemplate;
    // The rabbit figure.
    engine::Ref<LevelSelectBunny> m_bunny;
    // Per pack id: shown while the pack shown is that pack or a harder one.
    std::vector<DifficultyPack> m_difficultyPacks;
    // Layout units: the first button stands at m_horizontalStartOffset + m_horizontalDistance.
    float m_horizontalStartOffset = 100.0F;
    float m_horizontalDistance = 100.0F;
    // Base heights (anchored y) that the buttons take in turn; must not be empty.
    std::vector<float> m_verticalPositions;
    // Largest random change, either way, to each button's base height at every Populate.
    float m_verticalPositionsRandom = 6.0F;

    // Rebuilds the buttons of pack Difficulty(): the old ones are destroyed (at the end of the
    // frame while one runs), level i is locked when the pack's last unlocked level is below i.
    // Throws std::runtime_error without a level controller, a holder or a button template, or
    // with no base heights, and std::out_of_range for a pack the controller does not hold;
    // nothing changes then.
    void Populate();
    // Sets the pack; nothing is built until the next Populate.
    void SelectDifficulty(int difficultyID);
    // The click target of every unlocked button: records the level and raises OnLevelSelect.
    void SelectLevel(int levelID);

    int Difficulty() const { return m_difficulty; }
    int LevelID() const { return m_levelID; }
    // The buttons of the last Populate in level order; empty before the first.
    const std::vector<engine::Ref<ButtonLevelSelect>>& Buttons() const { return m_buttons; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // The level the screen focuses on, where the rabbit is set, and whether it then hops to
    // the focused level.
    struct Focus {
        int level = 0;
        int rabbitStart = 0;
        bool hops = false;
    };

    // The pack's level count, after checking everything Populate needs.
    int CheckedLevelsCount() const;
    // The horizontal position of a level's button; the holder reaches to where one after the
    // last would stand.
    float ButtonX(int levelID) const;
    void ResizeHolder(int levelsCount);
    void CreateButton(int levelID, bool locked, int heightIndex);
    // Shows the looks of the packs up to the chosen one when active, hides all of them when not.
    void ShowPackLooks(bool active);
    // Places the rabbit, focuses the level to play next, plays the unlock and remembers it as
    // seen; nothing when the buttons or the saved progress give nothing to show.
    void ShowProgress();
    static std::optional<Focus> ChooseFocus(int unlocked, int played, bool seen);
    // Sets the rabbit on start and, when it hops, sends it on to goal after a second.
    void PlaceRabbit(const ButtonLevelSelect& start, const ButtonLevelSelect& goal, bool hops);
    ButtonLevelSelect* ButtonAt(int levelID) const;

    int m_difficulty = 0;
    int m_levelID = 0;
    std::vector<engine::Ref<ButtonLevelSelect>> m_buttons;
    // The pack the buttons were built for; none before the first Populate.
    std::optional<int> m_buttonsDifficulty;
};
