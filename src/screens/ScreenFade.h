#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Image;
}  // namespace engine

// Softens a change of screen: at Play the veil, an image over the screens, shows at m_fromAlpha
// and fades to nothing within m_duration seconds of engine time. The new screen is already
// there underneath and the veil never takes a press, so its buttons answer at once.
class ScreenFade final : public engine::Component {
  public:
    ScreenFade() = default;
    ScreenFade(const ScreenFade&) = delete;
    ScreenFade& operator=(const ScreenFade&) = delete;

    // Scene settings
    engine::Ref<engine::Image> m_veil;
    engine::Color m_color = engine::Color::FromHex(0x1B3A0F);
    float m_fromAlpha = 0.6F;
    float m_duration = 0.25F;

    // Starts the fade again from the top; nothing while the component is inactive.
    void Play();
    bool Playing() const { return IsRoutineRunning(kFade); }

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    static constexpr const char* kFade = "Fade";

    engine::Routine Fade();
    void SetAlpha(float alpha);
};
