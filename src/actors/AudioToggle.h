#pragma once

#include <memory>
#include <string_view>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

// The sound button: switches all sound on or off through AudioController's global volume and
// remembers the choice in saved data. Sound is on until the player switches it off. The saved
// state is applied when the toggle is created, which sets the volume for the whole game, so the
// scene's AudioController must exist by then.
class AudioToggle final : public engine::Component {
  public:
    // Saved data depends on this text.
    static constexpr std::string_view m_saveKey = "setting_audio_off";

    // Scene settings
    std::shared_ptr<const engine::Sprite> m_spriteOn;
    std::shared_ptr<const engine::Sprite> m_spriteOff;
    // The global volume while sound is on.
    float m_maxVolume = 1.0F;

    // True while the saved value under m_saveKey is 0, which a key never saved reads as.
    static bool IsOn();
    // Saves 0 for on and 1 for off; the volume is not touched.
    static void SetIsOn(bool on);

    // Switches sound to the other state; bound to the button's click in the scene.
    void Toggle();

  protected:
    void Awake() override;

  private:
    void Apply(bool on);

    // The first image on the toggle's node or below it; may be empty.
    engine::Ref<engine::Image> m_image;
};
