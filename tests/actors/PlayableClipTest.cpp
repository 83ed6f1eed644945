/*
 * Checks a player that spreads repeated plays of one clip over several audio sources and varies
 * the pitch. The Player helper builds it with a chosen number of sources, and the tests then read
 * play counts and pitches from the fixture's list of sources, which is in the order the player
 * takes them.
 */
#include "actors/PlayableClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "actors/SoundFixture.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

class PlayableClipTest : public actors_test::SoundFixture {
  protected:
    PlayableClip& Player(int sourceCount) {
        engine::Node& node = engine.GetScene().CreateNode("Player");
        // The node stays inactive until the clip and the sources are set, because the player hands
        // its clip to the sources when it wakes, before any play.
        node.SetActive(false);
        auto& player = node.AddComponent<PlayableClip>();
        player.clip = clip;
        for (int i = 0; i < sourceCount; ++i) {
            auto& source =
                engine.GetScene().CreateNode("Voice", &node).AddComponent<engine::AudioSource>();
            player.sources.emplace_back(&source);
            sources.push_back(&source);
        }
        node.SetActive(true);
        return player;
    }

    std::shared_ptr<const engine::AudioClip> clip = Clip();
};

TEST_F(PlayableClipTest, TakesTheSourcesInTurnEachAtAPitchNearTheCentre) {
    engine::Random::Seed(7);
    PlayableClip& player = Player(3);
    for (const engine::AudioSource* source : sources) {
        EXPECT_EQ(source->clip, clip);
    }
    // With three sources the fourth play comes round to the first again.
    const std::vector<std::size_t> expected = {0, 1, 2, 0};
    std::vector<std::uint64_t> plays(3, 0);
    for (const std::size_t index : expected) {
        player.Play();
        ++plays[index];
        for (std::size_t i = 0; i < sources.size(); ++i) {
            EXPECT_EQ(sources[i]->PlayCount(), plays[i]) << "after a play on " << index;
        }
        EXPECT_GE(sources[index]->pitch, 0.8F);
        EXPECT_LE(sources[index]->pitch, 1.2F);
    }
    // Successive plays overlap instead of cutting each other off.
    EXPECT_TRUE(sources[1]->IsPlaying());
    EXPECT_TRUE(sources[2]->IsPlaying());
}

TEST_F(PlayableClipTest, ThePitchVariesAndStaysWithinTheDelta) {
    engine::Random::Seed(11);
    PlayableClip& player = Player(1);
    player.pitch = 2.0F;
    player.pitchDelta = 0.5F;
    // Both start values lie outside the possible range, so the first play replaces them.
    float lowest = 10.0F;
    float highest = 0.0F;
    for (int i = 0; i < 200; ++i) {
        player.Play();
        lowest = std::min(lowest, sources[0]->pitch);
        highest = std::max(highest, sources[0]->pitch);
    }
    EXPECT_GE(lowest, 1.5F);
    EXPECT_LE(highest, 2.5F);
    // The pitch may run from 2 - 0.5 to 2 + 0.5. Staying inside isn't enough: 200 plays must also
    // come within 0.1 of both ends, which a constant or barely changing pitch would fail.
    EXPECT_LT(lowest, 1.6F);
    EXPECT_GT(highest, 2.4F);
}

TEST_F(PlayableClipTest, WithoutSourcesNothingPlaysAndAGoneSourceKeepsItsTurn) {
    PlayableClip& empty = Player(0);
    engine::Log::Capture log;
    empty.Play();
    EXPECT_EQ(log.Count("PlayableClip has no sources"), 1);

    // The empty player added nothing to the list, so index 0 is this player's first source.
    PlayableClip& player = Player(2);
    engine.GetScene().Destroy(sources[0]->GetNode());
    // The first play falls to the destroyed source and is silent, the second goes to the other
    // one. Were the gone source skipped, the count would be 2.
    player.Play();
    player.Play();
    EXPECT_EQ(sources[1]->PlayCount(), 1U);
}

}  // namespace
