#include "scene/SoundSetup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/AudioController.h"
#include "engine/AssetLibrary.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"

namespace {

// The name is what the checks go by; the 100 samples just keep the clip from being empty.
engine::AudioClip Named(const std::string& name) {
    engine::AudioClip clip;
    clip.name = name;
    clip.samples.resize(100);
    return clip;
}

// The order matters: a clip's position here must be its index in the controller's list, with the
// two music tracks first.
const std::vector<std::string> kClips = {"music_menu", "music_play", "button",
                                         "item",       "carrot",     "wolf_catch"};

class SoundSetupTest : public testing::Test {
  protected:
    void SetUp() override {
        for (const std::string& name : kClips) {
            engine::AssetLibrary::AddClip(name, Named(name));
        }
    }
    void TearDown() override { engine::AssetLibrary::Clear(); }

    engine::Engine engine;
};

TEST_F(SoundSetupTest, ListsEverySoundAtTheIndexTheControllerNames) {
    const std::vector<std::string>& clips = kClips;
    engine::Node& parent = engine.GetScene().CreateNode("Systems");
    AudioController& controller = SoundSetup::Build(engine.GetScene(), &parent);
    EXPECT_EQ(&AudioController::Instance(), &controller);
    EXPECT_TRUE(controller.GetNode().IsChildOf(parent));

    ASSERT_EQ(controller.m_audioSources.size(), clips.size());
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const engine::AudioSource* source = controller.m_audioSources[i].Get();
        ASSERT_NE(source, nullptr);
        ASSERT_NE(source->clip, nullptr);
        EXPECT_EQ(source->clip->name, clips[i]);
        // Indices 0 and 1 are the music, which loops; the sounds after them play once.
        EXPECT_EQ(source->loop, i < 2) << clips[i];
        EXPECT_FALSE(source->IsPlaying()) << clips[i];
    }
    const auto clipAt = [&](int index) {
        // An index outside the list throws here instead of reading past its end.
        return controller.m_audioSources.at(static_cast<std::size_t>(index))->clip->name;
    };
    EXPECT_EQ(clipAt(AudioController::uiButton()), "button");
    EXPECT_EQ(clipAt(AudioController::itemPick()), "item");
    EXPECT_EQ(clipAt(AudioController::rabbitCarrot()), "carrot");
    EXPECT_EQ(clipAt(AudioController::wolfCatch()), "wolf_catch");

    // The scene volumes were taken with the list in place.
    const float buttonVolume = controller.m_audioSources[2]->volume;
    // The set volume scales the scene's volume and does not replace it: a source at 0.8 would go
    // to 0.4.
    AudioController::SetVolume(0.5F);
    EXPECT_FLOAT_EQ(controller.m_audioSources[2]->volume, buttonVolume * 0.5F);
}

}  // namespace
