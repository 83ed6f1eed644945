#include "desktop/SoundLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "desktop/AssetCache.h"
#include "engine/AssetLibrary.h"
#include "engine/TempFolder.h"

namespace {

// Together these lists must name every clip the library makes; the length test compares their
// total with what SynthesizeAll returns.
const std::vector<std::string> kEffects = {"button", "item", "carrot", "wolf_catch"};
const std::vector<std::string> kTunes = {"music_menu", "music_play"};

// Returns the largest absolute sample in the window. A window running past the end is cut short,
// and an empty one gives 0.
float Peak(const std::vector<float>& samples, std::size_t from, std::size_t count) {
    float peak = 0.0F;
    for (std::size_t i = from; i < from + count && i < samples.size(); ++i) {
        peak = std::max(peak, std::fabs(samples[i]));
    }
    return peak;
}

class SoundLibraryTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::AssetLibrary::Clear();
        SoundLibrary::RegisterAll();
    }
    static void TearDownTestSuite() { engine::AssetLibrary::Clear(); }
};

TEST_F(SoundLibraryTest, EveryClipIsAudibleBoundedAndStartsAndEndsInSilence) {
    std::vector<std::string> names = kEffects;
    names.insert(names.end(), kTunes.begin(), kTunes.end());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto clip = engine::AssetLibrary::GetClip(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(clip->sampleRate, engine::AudioClip::kSampleRate);
        const std::vector<float>& s = clip->samples;
        // This check ends the test on failure, because front() and back() below need at least one
        // sample.
        ASSERT_GT(s.size(), 100U);
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); }));
        const float peak = Peak(s, 0, s.size());
        // The small allowance covers float rounding at the limit.
        EXPECT_LE(peak, SoundLibrary::kPeak + 1e-6F);
        EXPECT_GT(peak, 0.1F) << "too quiet to hear";
        // The first and last millisecond ramp from and to zero: no click on start, stop or loop.
        constexpr std::size_t kMillisecond = engine::AudioClip::kSampleRate / 1000;
        EXPECT_LT(std::fabs(s.front()), 1e-3F);
        EXPECT_LT(std::fabs(s.back()), 1e-3F);
        // The limit scales with the clip's own loudness: a clip peaking at 0.5 may reach just
        // under 0.15 in its first millisecond.
        EXPECT_LT(Peak(s, 0, kMillisecond), 0.3F * peak);
        EXPECT_LT(Peak(s, s.size() - kMillisecond, kMillisecond), 0.3F * peak);
    }
}

TEST_F(SoundLibraryTest, EffectsAreShortAndTunesLastSeconds) {
    for (const std::string& name : kEffects) {
        SCOPED_TRACE(name);
        EXPECT_LE(engine::AssetLibrary::GetClip(name)->LengthSeconds(),
                  SoundLibrary::kMaxEffectSeconds);
    }
    for (const std::string& name : kTunes) {
        SCOPED_TRACE(name);
        const auto clip = engine::AssetLibrary::GetClip(name);
        EXPECT_GE(clip->LengthSeconds(), 4.0F);
        EXPECT_LE(clip->LengthSeconds(), 20.0F);
    }
    EXPECT_EQ(SoundLibrary::SynthesizeAll().size(), kEffects.size() + kTunes.size())
        << "a clip the test does not know";
}

TEST_F(SoundLibraryTest, CachedAndSilentClipsMatchTheSynthesizedOnes) {
    const std::vector<engine::AudioClip> synthesized = SoundLibrary::SynthesizeAll();
    const engine_test::TempFolder folder;
    // The first pass starts with an empty folder, so nothing is found and Save stores the clips.
    // The second opens a new cache on the same folder and must find every one, with samples equal
    // to the synthesized ones.
    for (const int expectedHits : {0, static_cast<int>(synthesized.size())}) {
        AssetCache cache(folder.Path(), "sound", "test");
        SoundLibrary::RegisterAll(cache);
        cache.Save();
        EXPECT_EQ(cache.Hits(), expectedHits);
        for (const engine::AudioClip& clip : synthesized) {
            EXPECT_EQ(engine::AssetLibrary::GetClip(clip.name)->samples, clip.samples) << clip.name;
        }
    }
    SoundLibrary::RegisterSilent();
    for (const engine::AudioClip& clip : synthesized) {
        SCOPED_TRACE(clip.name);
        const auto silent = engine::AssetLibrary::GetClip(clip.name);
        EXPECT_TRUE(silent->samples.empty());
        // A silent clip has no samples but still reports the real length, so timing based on it
        // stays the same.
        EXPECT_EQ(silent->Length(), clip.samples.size());
        EXPECT_EQ(silent->LengthSeconds(), clip.LengthSeconds());
    }
    // Later tests in the suite read samples from the shared library, so the audible clips have to
    // be restored.
    SoundLibrary::RegisterAll();
}

TEST_F(SoundLibraryTest, ChimeRisesAndGrowlFalls) {
    // Zero crossings per second in the first and last quarter track the pitch.
    const auto crossingRate = [](const std::vector<float>& s, std::size_t from, std::size_t to) {
        int crossings = 0;
        for (std::size_t i = from + 1; i < to; ++i) {
            // Counts a change of sign between neighbours, with zero taken as positive: -0.1, 0,
            // 0.2 is one crossing.
            crossings += (s[i - 1] < 0.0F) != (s[i] < 0.0F) ? 1 : 0;
        }
        // Dividing by the window's length lets a fifth of the chime be compared with a quarter of
        // it.
        return static_cast<float>(crossings) / static_cast<float>(to - from);
    };
    const auto& chime = engine::AssetLibrary::GetClip("item")->samples;
    const std::size_t c = chime.size();
    // The later window stops at three quarters of the clip, leaving out its end.
    EXPECT_GT(crossingRate(chime, c / 2, c * 3 / 4), crossingRate(chime, 0, c / 5));
    const auto& growl = engine::AssetLibrary::GetClip("wolf_catch")->samples;
    const std::size_t g = growl.size();
    EXPECT_LT(crossingRate(growl, g / 2, g * 3 / 4), crossingRate(growl, 0, g / 4));
}

}  // namespace
