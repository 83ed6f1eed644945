#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Text;
class AudioSource;
}  // namespace engine

// Counts the clicks of the button on its node into a label, with a click sound.
class ClickCounter final : public engine::Component {
  public:
    // Scene settings
    engine::Ref<engine::Text> label;
    engine::Ref<engine::AudioSource> sound;
    std::string prefix = "Clicks: ";

    int Count() const { return m_count; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnClick();

    int m_count = 0;
};
