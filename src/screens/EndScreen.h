#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "services/LevelRecord.h"
#include "session/EndGameReason.h"

namespace engine {
class Image;
class Node;
struct Sprite;
}  // namespace engine

namespace Localization {
class TranslatedTextDynamic;
}  // namespace Localization

class StarRow;

// The end-of-level screen: one banner per reason, on a win its stars, time left and best, on a
// catch the picture of the one that caught the rabbit, and on a time-out the rewarded-video
// button when a video is ready.
class EndScreen final : public engine::Component {
  public:
    EndScreen() = default;
    EndScreen(const EndScreen&) = delete;
    EndScreen& operator=(const EndScreen&) = delete;

    // Scene settings
    // Indexed by EndGameReason.
    std::vector<engine::Ref<engine::Node>> m_banners;
    // Only the first is used, on a time-out.
    std::vector<engine::Ref<engine::Node>> m_rewardedButtons;
    // The catch banner's picture, and what it is asked to show on a catch: the catcher's
    // picture, or null to leave it as it is. Either may be empty.
    engine::Ref<engine::Image> m_catcherPicture;
    std::function<std::shared_ptr<const engine::Sprite>()> m_catcherPortrait;
    // The won banner's account of the win, each optional: its stars; the seconds it left and
    // the best time, texts whose "<string0>" and "<string1>" take the whole seconds and the
    // tenth; and the "new best" line, shown in the best time's place when the win is one.
    engine::Ref<StarRow> m_winStars;
    engine::Ref<Localization::TranslatedTextDynamic> m_timeLeft;
    engine::Ref<Localization::TranslatedTextDynamic> m_bestTime;
    engine::Ref<engine::Node> m_newBest;

    // Puts a win on the won banner. Call it before the screen becomes current: the texts write
    // their translations when they become active.
    void SetWin(const LevelRecord& win, const LevelRecord& best, bool newBest);

    // Called right after the end screen has become current.
    void Show(EndGameReason reason);

  private:
    void ShowCatcher() const;
};
