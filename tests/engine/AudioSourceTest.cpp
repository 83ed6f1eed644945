/*
 * Checks when a source counts as playing, where its play position stands and which sources a scene
 * lists, with no sound device involved. Time moves only through engine ticks of a quarter second,
 * each advancing playback by the step times the pitch. Play counts and one-shot serials let a
 * reader such as the mixer notice a restart or a new sound that the playing state alone would not
 * reveal.
 */
#include "engine/AudioSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {

using testing::ElementsAre;

constexpr float kStep = 0.25F;

std::shared_ptr<const AudioClip> ClipOfSeconds(float seconds) {
    AudioClip clip;
    clip.name = "beep";
    // The samples are all zero; only their number matters, since it sets the length of the clip.
    clip.samples.resize(static_cast<std::size_t>(seconds * AudioClip::kSampleRate));
    return std::make_shared<const AudioClip>(std::move(clip));
}

class AudioSourceTest : public testing::Test {
  protected:
    Engine engine;
    Node& node = engine.GetScene().CreateNode("sfx");
    AudioSource& source = node.AddComponent<AudioSource>();

    void SetUp() override { source.clip = ClipOfSeconds(1.0F); }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(kStep);
        }
    }
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthOverPitch) {
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // Three ticks reach 0.75 of the one-second clip, and the fourth reaches its end. At pitch 2
    // below, each tick covers 0.5, so two are enough.
    Ticks(3);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.PlayPosition(), 0.75F);
    Ticks(1);
    EXPECT_FALSE(source.IsPlaying());

    source.pitch = 2.0F;
    source.Play();
    Ticks(1);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.PlayPosition(), 0.5F);
    Ticks(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, AClipWithoutSamplesIsTimedByItsSilentLength) {
    AudioClip silent;
    // Half a second's worth of samples, so playback ends on the second tick.
    silent.silentLength = AudioClip::kSampleRate / 2;
    source.clip = std::make_shared<const AudioClip>(std::move(silent));
    source.Play();
    Ticks(1);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.PlayPosition(), 0.25F);
    Ticks(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndIsCountedSoTheMixerSeesIt) {
    source.Play();
    Ticks(3);
    source.Play();
    EXPECT_EQ(source.PlayCount(), 2U);
    EXPECT_EQ(source.PlayPosition(), 0.0F);
    // Had Play not rewound, only 0.25 seconds would be left and the source would stop on the first
    // of these ticks.
    Ticks(3);
    EXPECT_TRUE(source.IsPlaying()) << "the restart runs its full length";
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());

    source.clip = nullptr;
    source.Play();
    EXPECT_EQ(source.PlayCount(), 3U) << "a source without a clip still counts its plays";
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, LoopingKeepsPlayingAndWraps) {
    source.loop = true;
    source.Play();
    // Five ticks make 1.25 seconds, which wraps to 0.25 in a one-second clip.
    Ticks(5);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.PlayPosition(), 0.25F);
}

TEST_F(AudioSourceTest, DisabledOrInactiveSourcesAreSilentAndRefusePlays) {
    Log::Capture capture;
    // A looping clip does not end by itself, so any silence below comes from disabling or
    // deactivating.
    source.loop = true;
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    // The refused play leaves the count at 1 and logs one message.
    source.Play();
    EXPECT_EQ(source.PlayCount(), 1U);
    EXPECT_EQ(capture.Count("AudioSource not played"), 1);
    EXPECT_TRUE(AudioSource::All(engine.GetScene()).empty());

    source.SetEnabled(true);
    source.Play();
    node.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWheneverEnabled) {
    Node& other = engine.GetScene().CreateNode("music");
    // The node is inactive while the source is set up, so the clip and the flag are in place
    // before it first becomes enabled.
    other.SetActive(false);
    auto& music = other.AddComponent<AudioSource>();
    music.clip = ClipOfSeconds(1.0F);
    music.playOnAwake = true;
    other.SetActive(true);
    EXPECT_TRUE(music.IsPlaying());
    music.SetEnabled(false);
    music.SetEnabled(true);
    EXPECT_EQ(music.PlayCount(), 2U);
    // The first source was never played, yet it is listed: being enabled on an active node is
    // enough.
    EXPECT_THAT(AudioSource::All(engine.GetScene()), ElementsAre(&source, &music));
}

TEST_F(AudioSourceTest, OneShotsOverlapAndLapseAfterTheirClip) {
    source.Play();
    source.PlayOneShot(ClipOfSeconds(0.5F), 0.5F);
    Ticks(1);
    // The first shot starts at 0 and lapses at 0.5; this one starts at 0.25, so it alone is left
    // after the next tick. Its serial stays 2 even though it moves to the front.
    source.PlayOneShot(ClipOfSeconds(0.5F));
    auto shots = source.OneShots();
    ASSERT_EQ(shots.size(), 2U);
    EXPECT_EQ(shots[0].serial, 1U);
    EXPECT_EQ(shots[0].volumeScale, 0.5F);
    EXPECT_EQ(shots[1].serial, 2U);
    EXPECT_EQ(source.PlayCount(), 1U) << "one-shots leave the main clip alone";
    Ticks(1);
    shots = source.OneShots();
    ASSERT_EQ(shots.size(), 1U);
    EXPECT_EQ(shots[0].serial, 2U);
}

TEST_F(AudioSourceTest, EffectiveVolumeIsClampedAndMuted) {
    source.volume = 1.5F;
    EXPECT_EQ(source.EffectiveVolume(), 1.0F);
    source.volume = 0.3F;
    EXPECT_EQ(source.EffectiveVolume(), 0.3F);
    // Mute wins over the volume of 0.3 set above.
    source.mute = true;
    EXPECT_EQ(source.EffectiveVolume(), 0.0F);
}

}  // namespace
}  // namespace engine
