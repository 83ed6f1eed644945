/*
 * Checks playing sounds by index and scaling their volume. A test first calls Controller with one
 * scene volume per source, after which the static AudioController calls act on that controller;
 * sources lists its audio sources by the same index.
 */
#include "common/AudioController.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "actors/SoundFixture.h"
#include "engine/Log.h"

namespace {

using AudioControllerTest = actors_test::SoundFixture;

TEST_F(AudioControllerTest, PlaysAndRestartsTheSourceAtAnIndex) {
    Controller({1.0F, 1.0F, 1.0F});
    AudioController::PlaySFX(1);
    EXPECT_TRUE(sources[1]->IsPlaying());
    EXPECT_FALSE(sources[0]->IsPlaying());
    AudioController::PlaySFX(1);
    EXPECT_EQ(sources[1]->PlayCount(), 2U);
}

TEST_F(AudioControllerTest, ScalesEverySourceAgainstItsSceneVolume) {
    Controller({0.5F, 1.0F, 0.25F});
    EXPECT_FLOAT_EQ(AudioController::Volume(), 1.0F);
    sources[0]->volume = 0.9F;  // later changes do not move the scene volume
    AudioController::SetVolume(0.5F);
    EXPECT_FLOAT_EQ(AudioController::Volume(), 0.5F);
    // Scene volume times set volume: 0.5 x 0.5 is 0.25. Had the 0.9 become the base, this would
    // read 0.45.
    EXPECT_FLOAT_EQ(sources[0]->volume, 0.25F);
    EXPECT_FLOAT_EQ(sources[1]->volume, 0.5F);
    EXPECT_FLOAT_EQ(sources[2]->volume, 0.125F);
    AudioController::SetVolume(0.0F);
    AudioController::PlaySFX(2);
    EXPECT_TRUE(sources[2]->IsPlaying());
    EXPECT_EQ(sources[2]->EffectiveVolume(), 0.0F);
}

TEST_F(AudioControllerTest, AnIndexWithoutASourceIsLoggedAndPlaysNothing) {
    Controller({1.0F, 1.0F});
    // With two sources the valid indices are 0 and 1, so 2 is the first one past the end.
    for (const int id : {-1, 2, 5}) {
        engine::Log::Capture log;
        AudioController::PlaySFX(id);
        EXPECT_EQ(log.Count("AudioController has no source at index"), 1) << id;
    }
    // The index stays in range but its source is gone, which is reported like a bad index.
    engine.GetScene().Destroy(*sources[0]);
    engine::Log::Capture log;
    AudioController::PlaySFX(0);
    EXPECT_EQ(log.Count("AudioController has no source at index 0"), 1);
}

TEST_F(AudioControllerTest, ReadsTheIndicesOfTheOneControllerAndNeedsOne) {
    // Has to run before Controller, while no controller exists yet.
    EXPECT_THROW(AudioController::PlaySFX(0), std::runtime_error);
    AudioController& controller = Controller({});
    controller.m_wolfCatch = 7;
    EXPECT_EQ(AudioController::uiButton(), 2);
    EXPECT_EQ(AudioController::itemPick(), 3);
    EXPECT_EQ(AudioController::rabbitCarrot(), 4);
    EXPECT_EQ(AudioController::wolfCatch(), 7);
}

}  // namespace
