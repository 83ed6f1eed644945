/*
 * Builds and presents the level map of one pack. SelectDifficulty picks the pack, Populate then
 * creates its buttons, and OnEnable shows the pack's looks and the player's progress on those
 * buttons, so Populate has to run before the screen is shown for progress to appear. Saved stats
 * decide which buttons are locked and where the rabbit stands, while a separate saved number per
 * pack tells whether the newest unlock has been shown. Button presses come back through
 * SelectLevel to the event's listeners.
 */
#include "screens/LevelSelect.h"

#include <cstddef>
#include <stdexcept>
#include <string>

#include "board/LevelController.h"
#include "common/MeadowdashUtils.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Vector3.h"
#include "screens/ButtonLevelSelect.h"
#include "screens/LevelSelectBunny.h"
#include "screens/LevelSelectScroll.h"
#include "services/GameStats.h"
#include "services/SaveManager.h"

namespace {

constexpr const char* kButtonNamePrefix = "button_select_level_";
constexpr float kFocusScale = 1.2F;
constexpr float kScrollSeconds = 0.5F;
constexpr float kHopDelaySeconds = 1.0F;
constexpr float kUnlockSeconds = 2.0F;

std::string LastSeenKey(int pack) {
    return std::string(LevelSelect::LAST_SAVE_KEY) + std::to_string(pack);
}

}  // namespace

void LevelSelect::SelectDifficulty(int difficultyID) {
    m_difficulty = difficultyID;
}

void LevelSelect::SelectLevel(int levelID) {
    // Stored before the event is raised, so a listener that reads LevelID() already gets the new
    // level.
    m_levelID = levelID;
    OnLevelSelect.Raise(m_difficulty, levelID);
}

int LevelSelect::CheckedLevelsCount() const {
    const LevelController* controller = m_levelController.Get();
    if (controller == nullptr) {
        throw std::runtime_error("LevelSelect has no level controller");
    }
    if (!m_buttonsHolder) {
        throw std::runtime_error("LevelSelect has no buttons holder");
    }
    if (!m_buttonTemplate) {
        throw std::runtime_error("LevelSelect has no button template");
    }
    // Populate takes the level id modulo this list's size, so an empty list would mean a division
    // by zero.
    if (m_verticalPositions.empty()) {
        throw std::runtime_error("LevelSelect has no vertical positions");
    }
    return controller->PackAt(m_difficulty).LevelsCount();
}

void LevelSelect::Populate() {
    // Checked before anything is destroyed, so a throw leaves the old buttons in place.
    const int levelsCount = CheckedLevelsCount();
    // The scroller has to record its content's width before ResizeHolder changes it, because the
    // scroll range is the growth since then. A content that starts at x 0 and grows from 1000 to
    // 2200 can move left to -1200; recorded after the resize, the range would be empty.
    if (LevelSelectScroll* scroll = m_scroll.Get()) {
        scroll->Init();
    }
    MeadowdashUtils::ClearChildren(m_buttonsHolder->GetNode());
    m_buttons.clear();
    m_buttonsDifficulty = m_difficulty;
    ResizeHolder(levelsCount);

    const int unlocked = GameStats::GetLastLevelUnlocked(m_difficulty);
    const int heights = static_cast<int>(m_verticalPositions.size());
    for (int i = 0; i < levelsCount; ++i) {
        // With three base heights, levels 0 to 5 take entries 0, 1, 2, 0, 1, 2. With 3 as the last
        // unlocked level, buttons 0 to 3 are open and 4 onwards are locked.
        CreateButton(i, unlocked < i, i % heights);
    }
}

// With the default offset and distance of 100, level 0 stands at 200 and level 1 at 300. For ten
// levels the holder becomes 1200 wide, one step past the last button at 1100.
float LevelSelect::ButtonX(int levelID) const {
    return m_horizontalDistance * static_cast<float>(levelID + 1) + m_horizontalStartOffset;
}

void LevelSelect::ResizeHolder(int levelsCount) {
    engine::RectTransform& holder = *m_buttonsHolder;
    holder.SetSize({ButtonX(levelsCount), holder.Size().y});
    for (const engine::Ref<engine::RectTransform>& other : m_otherObjectsToResize) {
        if (engine::RectTransform* rect = other.Get()) {
            rect->SetSize(holder.Size());
        }
    }
}

void LevelSelect::CreateButton(int levelID, bool locked, int heightIndex) {
    engine::Node& copy = GetScene().Instantiate(m_buttonTemplate, &m_buttonsHolder->GetNode());
    copy.SetName(kButtonNamePrefix + std::to_string(levelID));

    ButtonLevelSelect* button = copy.GetComponentInChildren<ButtonLevelSelect>(true);
    if (button == nullptr) {
        engine::Log::Error("LevelSelect button template holds no ButtonLevelSelect");
    } else {
        // The callback holds a Ref and tests it at the press, so it does not rely on this
        // component still being there.
        button->Set(levelID, locked, [self = engine::Ref<LevelSelect>(this)](int level) {
            if (self) {
                self->SelectLevel(level);
            }
        });
        button->ShowRecord(GameStats::GetLevelRecord(m_difficulty, levelID), locked);
    }
    // An empty entry keeps the list's index equal to the level id.
    m_buttons.emplace_back(button);

    if (auto* rect = copy.GetComponent<engine::RectTransform>()) {
        const float x = ButtonX(levelID);
        const float y =
            m_verticalPositions[static_cast<std::size_t>(heightIndex)] +
            engine::Random::Range(-m_verticalPositionsRandom, m_verticalPositionsRandom);
        rect->SetAnchoredPosition({x, y});
    }
}

void LevelSelect::OnEnable() {
    if (LevelSelectScroll* scroll = m_scroll.Get()) {
        scroll->Init();
    }
    ShowPackLooks(true);
    ShowProgress();
}

void LevelSelect::OnDisable() {
    ShowPackLooks(false);
}

void LevelSelect::ShowPackLooks(bool active) {
    for (std::size_t i = 0; i < m_difficultyPacks.size(); ++i) {
        // Looks add up: with pack 1 chosen, those of packs 0 and 1 are shown and those of pack 2
        // hidden. A node listed under several packs keeps the state set by the last of them.
        const bool shown = active && m_difficulty >= static_cast<int>(i);
        for (const engine::Ref<engine::Node>& reference : m_difficultyPacks[i].references) {
            if (engine::Node* node = reference.Get()) {
                node->SetActive(shown);
            }
        }
    }
}

// With 6 unlocked, 5 played and the unlock not yet seen, the focus is level 6 and the rabbit hops
// there from 5. Once seen, it rests on 6. With 6 unlocked and 2 played, the focus is level 3.
std::optional<LevelSelect::Focus> LevelSelect::ChooseFocus(int unlocked, int played, bool seen) {
    if (unlocked == 0) {
        // Level 0 has no button before it to hop from, so the rabbit is simply set there, seen or
        // not.
        return Focus{0, 0, false};
    }
    if (unlocked < 0) {
        return std::nullopt;
    }
    // The furthest level while it is the last played, else the one after the last played.
    const int level = played == unlocked ? unlocked : played + 1;
    return Focus{level, seen ? level : level - 1, !seen};
}

// Null for an id outside the list, such as a rabbit start of -1, and for an entry whose copy held
// no button component.
ButtonLevelSelect* LevelSelect::ButtonAt(int levelID) const {
    if (levelID < 0 || levelID >= static_cast<int>(m_buttons.size())) {
        return nullptr;
    }
    return m_buttons[static_cast<std::size_t>(levelID)].Get();
}

void LevelSelect::ShowProgress() {
    // Buttons of another pack (a pack chosen since the last Populate) would take this pack's
    // progress and mark its newest unlock as seen without showing it.
    if (m_buttonsDifficulty != m_difficulty) {
        return;
    }
    const int count = static_cast<int>(m_buttons.size());
    const int unlocked = GameStats::GetLastLevelUnlocked(m_difficulty);
    const int played = GameStats::GetLastLevelPlayed(m_difficulty);
    const int lastSeen = SaveManager::LoadInt(LastSeenKey(m_difficulty));
    // The newest unlocked level needs a button of its own; this also covers an empty pack.
    if (count <= unlocked) {
        return;
    }
    const std::optional<Focus> focus = ChooseFocus(unlocked, played, lastSeen == unlocked);
    ButtonLevelSelect* focused = focus ? ButtonAt(focus->level) : nullptr;
    ButtonLevelSelect* start = focus ? ButtonAt(focus->rabbitStart) : nullptr;
    ButtonLevelSelect* newest = ButtonAt(unlocked);
    if (focused == nullptr || start == nullptr || newest == nullptr) {
        engine::Log::Warning("LevelSelect saved progress points outside the pack's buttons");
        return;
    }

    PlaceRabbit(*start, *focused, focus->hops);
    focused->GetNode().SetLocalScale(engine::Vector3(kFocusScale, kFocusScale, kFocusScale));
    focused->StartPulsing();
    if (LevelSelectScroll* scroll = m_scroll.Get()) {
        scroll->ScrollTo(focused->GetNode(), kScrollSeconds);
    }
    // Tied to the newest unlocked level, which need not be the focused one when the player last
    // played an earlier level.
    if (lastSeen != unlocked) {
        newest->UnlockAnimation(kUnlockSeconds);
    }
    // Saved last: each early return above leaves the unlock unseen, so its hop and animation are
    // still due at a later showing.
    SaveManager::SaveInt(LastSeenKey(m_difficulty), unlocked);
}

void LevelSelect::PlaceRabbit(const ButtonLevelSelect& start, const ButtonLevelSelect& goal,
                              bool hops) {
    LevelSelectBunny* bunny = m_bunny.Get();
    auto* startRect = start.GetNode().GetComponent<engine::RectTransform>();
    auto* goalRect = goal.GetNode().GetComponent<engine::RectTransform>();
    if (bunny == nullptr || startRect == nullptr || goalRect == nullptr) {
        return;
    }
    // Without a hop, start and goal are the same button, so setting the rabbit is enough. With
    // one, it waits on the start button until the delay has passed.
    bunny->Set(*startRect);
    if (hops) {
        bunny->Hop(*goalRect, kHopDelaySeconds);
    }
}
