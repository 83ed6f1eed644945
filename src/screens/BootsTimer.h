#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}  // namespace engine

class ProgressBar;

// Shows how much of the rabbit's speed boost is left: m_shown is active while a boost runs and
// its bar shrinks from full to empty as the boost's seconds run out. More boots picked during a
// boost fill the bar again, with the longer time as the new full. Reads the time left each frame.
class BootsTimer final : public engine::Component {
  public:
    BootsTimer() = default;
    BootsTimer(const BootsTimer&) = delete;
    BootsTimer& operator=(const BootsTimer&) = delete;

    // Scene settings
    // Seconds the running boost has left, 0 when none runs.
    std::function<float()> m_secondsLeft;
    // Shown only while a boost runs; may be empty.
    engine::Ref<engine::Node> m_shown;
    // The share of the boost left; may be empty.
    engine::Ref<ProgressBar> m_bar;

    // The share of the boost left as last shown (0 with none).
    float Fraction() const { return m_fraction; }

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    void Refresh();

    float m_full = 0.0F;
    float m_fraction = 0.0F;
};
