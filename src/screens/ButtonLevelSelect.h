#pragma once

#include <functional>
#include <optional>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"
#include "services/LevelRecord.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace Localization {
class TranslatedTextDynamic;
}  // namespace Localization

class StarRow;

// One level button of the level map: its number, its lock, the click relay to the map, the
// unlock animation (the lock fades while the button pops) and the pulse of the level to play
// next. Expects a UI button on its node or below it. Runs on engine time.
class ButtonLevelSelect final : public engine::Component {
  public:
    // Receives the button's level id (0-based).
    using ClickCallback = std::function<void(int)>;

    ButtonLevelSelect() = default;
    ButtonLevelSelect(const ButtonLevelSelect&) = delete;
    ButtonLevelSelect& operator=(const ButtonLevelSelect&) = delete;

    // Scene settings
    // The lock picture, with one or more UI images on it or below it.
    engine::Ref<engine::Node> m_lockedImage;
    // Shows the level number, counted from 1.
    engine::Ref<engine::Text> m_levelText;
    // Extra scale at curve value 1 during the unlock animation.
    float m_animationScale = 2.0F;
    // Unlock animation: elapsed fraction (0..1) to scale strength.
    engine::AnimationCurve m_animationCurve;
    // Pulse amplitude, in scale units.
    float m_Amplitude = 0.1F;
    // Pulse speed, in radians of the sine per second.
    float m_Frequency = 1.5F;
    // The level's stars, and its best time left: a text whose "<string0>" and "<string1>" take
    // the whole seconds and the tenth. Either may be missing.
    engine::Ref<StarRow> m_starRow;
    engine::Ref<Localization::TranslatedTextDynamic> m_bestTime;

    // Shows level levelID + 1 and the lock exactly when locked; the button is interactable
    // exactly when not locked. An unlocked button's click listeners are replaced by one that
    // calls onClick(levelID); a locked one keeps its listeners, which cannot fire.
    void Set(int levelID, bool locked, ClickCallback onClick);
    // Shows the lock and fades its images to transparent over duration seconds while the
    // button's scale follows m_animationCurve, then hides the lock. An animation in progress is
    // replaced. The images' opacity is left at 0: buttons are rebuilt at every layout.
    void UnlockAnimation(float duration);
    // The stars of the level's best win and its time left; an open level never won shows its
    // stars unlit and no time, a locked one neither. Call it before the button first shows, or
    // before it becomes active again, which is when the time's translation is written.
    void ShowRecord(const std::optional<LevelRecord>& record, bool locked);
    // From now on, every frame, the scale swings around the current local scale by m_Amplitude.
    void StartPulsing();

    int LevelID() const { return m_levelID; }
    bool IsPulsing() const { return m_pulsing; }

  protected:
    void Update() override;

  private:
    engine::Routine Unlock(float duration);

    bool m_pulsing = false;
    engine::Vector3 m_StartScale = engine::Vector3::One();
    float m_pulseCounter = 0.0F;
    int m_levelID = 0;
};
