#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "session/EndGameReason.h"

namespace engine {
class Node;
}  // namespace engine

// The end-of-level screen: one banner per reason, and on a time-out the rewarded-video button
// when a video is ready.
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

    // Called right after the end screen has become current.
    void Show(EndGameReason reason);
};
