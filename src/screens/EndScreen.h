#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "session/EndGameReason.h"

namespace engine {
class Image;
class Node;
struct Sprite;
}  // namespace engine

// The end-of-level screen: one banner per reason, on a catch the picture of the one that
// caught the rabbit, and on a time-out the rewarded-video button when a video is ready.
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

    // Called right after the end screen has become current.
    void Show(EndGameReason reason);

  private:
    void ShowCatcher() const;
};
