/*
 * Checks that the sound toggle keeps its saved setting, its picture and the volumes of the audio
 * sources in step. Each test sets up the sources through Controller with their scene volumes, then
 * creates the button with Toggle, and compares all three. The saved flag means "off", so sound on
 * is stored as 0 and sound off as 1, both encrypted.
 */
#include "actors/AudioToggle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/SoundFixture.h"
#include "engine/Image.h"
#include "services/SaveManager.h"

namespace {

std::shared_ptr<const engine::Sprite> Icon(std::string name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = std::move(name);
    return sprite;
}

// A sound button whose picture sits on a child, as the toggle's own nodes allow.
class AudioToggleTest : public actors_test::SoundFixture {
  protected:
    // The node stays inactive until the sprites and the maximum volume are set, so the toggle
    // first becomes active fully configured.
    AudioToggle& Toggle(float maxVolume = 0.8F) {
        engine::Node& node = engine.GetScene().CreateNode("Sound Button");
        node.SetActive(false);
        image = &engine.GetScene().CreateNode("Icon", &node).AddComponent<engine::Image>();
        auto& toggle = node.AddComponent<AudioToggle>();
        toggle.m_spriteOn = on;
        toggle.m_spriteOff = off;
        toggle.m_maxVolume = maxVolume;
        node.SetActive(true);
        return toggle;
    }
    // Reads the raw preference without SaveManager, which is why the tests compare it with
    // encrypted values; -1 is the fallback for a missing key.
    int StoredValue() {
        return engine.GetPreferences().GetInt(std::string(AudioToggle::m_saveKey), -1);
    }

    std::shared_ptr<const engine::Sprite> on = Icon("icon_sound_on");
    std::shared_ptr<const engine::Sprite> off = Icon("icon_sound_off");
    engine::Image* image = nullptr;
};

TEST_F(AudioToggleTest, AFirstStartTurnsSoundOnAndSavesIt) {
    Controller({0.5F, 1.0F});
    EXPECT_FALSE(engine.GetPreferences().HasKey("setting_audio_off"));
    Toggle(0.8F);
    EXPECT_TRUE(AudioToggle::IsOn());
    EXPECT_EQ(image->sprite, on);
    EXPECT_FLOAT_EQ(AudioController::Volume(), 0.8F);
    // Scene volume times maximum: 0.5 * 0.8 = 0.4, and 1.0 * 0.8 = 0.8 for the second source.
    EXPECT_FLOAT_EQ(sources[0]->volume, 0.4F);
    EXPECT_FLOAT_EQ(sources[1]->volume, 0.8F);
    EXPECT_EQ(StoredValue(), SaveManager::encrypt(0));
}

TEST_F(AudioToggleTest, ASavedOffStartsSilent) {
    Controller({0.5F});
    // Saved before the button exists, so that the toggle finds it on starting.
    SaveManager::SaveInt("setting_audio_off", 1);
    Toggle();
    EXPECT_FALSE(AudioToggle::IsOn());
    EXPECT_EQ(image->sprite, off);
    EXPECT_EQ(sources[0]->volume, 0.0F);
    EXPECT_EQ(StoredValue(), SaveManager::encrypt(1));
}

TEST_F(AudioToggleTest, TogglingTwiceComesBackToTheSceneVolumes) {
    Controller({0.5F, 0.25F});
    AudioToggle& toggle = Toggle(0.8F);

    toggle.Toggle();
    EXPECT_FALSE(AudioToggle::IsOn());
    EXPECT_EQ(StoredValue(), SaveManager::encrypt(1));
    EXPECT_EQ(image->sprite, off);
    EXPECT_EQ(sources[0]->volume, 0.0F);
    EXPECT_EQ(sources[1]->volume, 0.0F);
    // Off is silence, not a stop: the sources still play.
    AudioController::PlaySFX(0);
    EXPECT_TRUE(sources[0]->IsPlaying());

    toggle.Toggle();
    EXPECT_TRUE(AudioToggle::IsOn());
    EXPECT_EQ(StoredValue(), SaveManager::encrypt(0));
    EXPECT_EQ(image->sprite, on);
    // The volumes come from the scene values again, not from the silenced 0: 0.5 * 0.8 = 0.4 and
    // 0.25 * 0.8 = 0.2.
    EXPECT_FLOAT_EQ(sources[0]->volume, 0.4F);
    EXPECT_FLOAT_EQ(sources[1]->volume, 0.2F);
}

}  // namespace
