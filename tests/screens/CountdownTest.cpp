/*
 * Checks a countdown that stops the game's clock, shows its numbers one after another and then
 * starts the clock again. StartCountdown fires the begin event and sets UpdateManager::timeScale
 * to 0; engine frames then move the count on, and its end hides the label, restores the scale to 1
 * and fires the end event. The journal records both events in order, so the tests can tell a
 * finished count from one that was cut short.
 */
#include "screens/Countdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/UpdateManager.h"
#include "engine/Text.h"
#include "screens/DecorationFixture.h"

namespace {

class CountdownTest : public testing_support::DecorationFixture {
  protected:
    void SetUp() override {
        DecorationFixture::SetUp();
        engine::Node& node = scene.CreateNode("Countdown");
        label = &scene.CreateNode("Number", &node).AddComponent<engine::Text>();
        // Starts hidden, so that Showing() proves the countdown itself turned the label on.
        label->GetNode().SetActive(false);
        countdown = &node.AddComponent<Countdown>();
        countdown->text = label;
        countdown->OnBeginCountdown.Add([this] { journal.push_back("begin"); });
        countdown->OnEndCountdown.Add([this] { journal.push_back("end"); });
    }

    bool Showing() const { return label->GetNode().ActiveSelf(); }

    engine::Text* label = nullptr;
    Countdown* countdown = nullptr;
    std::vector<std::string> journal;
};

TEST_F(CountdownTest, CountsThreeTwoOneInEngineTimeWhileTheGameStandsStill) {
    countdown->StartCountdown();
    EXPECT_EQ(journal, std::vector<std::string>{"begin"});
    EXPECT_EQ(UpdateManager::timeScale, 0.0F);
    EXPECT_TRUE(Showing());

    // Each number holds for just over a second: four quarter frames reach 1.0, not past it.
    const std::vector<std::string> shown = {"3", "2", "1"};
    for (const std::string& number : shown) {
        EXPECT_EQ(label->text, number);
        Frames(4, 0.25F);
        EXPECT_EQ(label->text, number);
        EXPECT_EQ(UpdateManager::timeScale, 0.0F);
        // The fifth quarter frame takes the time to 1.25, past one second, and moves to the next
        // number.
        Frames(1, 0.25F);
    }
    EXPECT_EQ(label->text, "1") << "0 is never shown";
    // The end comes one frame after the last step, so a count of three takes 3 x 5 + 1 = 16 of
    // these frames.
    Frames(1, 0.25F);
    EXPECT_EQ(UpdateManager::timeScale, 1.0F);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(journal, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(CountdownTest, ShortDurationsAndLongFrames) {
    struct Case {
        int duration;
        float frame;
        int frames;
        std::string text;
        bool ended;
    };
    const std::vector<Case> cases = {
        {0, 0.0F, 0, "0", true},   // begins and ends inside the call
        {1, 0.5F, 2, "1", false},  // one second exactly is not past the step
        {1, 0.5F, 4, "1", true},  {3, 5.0F, 1, "2", false},  // a long frame moves one step only
        {3, 5.0F, 2, "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("duration " + std::to_string(c.duration) + ", " + std::to_string(c.frames) +
                     " frames of " + std::to_string(c.frame));
        journal.clear();
        UpdateManager::timeScale = 1.0F;
        countdown->duration = c.duration;
        countdown->StartCountdown();
        Frames(c.frames, c.frame);
        EXPECT_EQ(label->text, c.text);
        EXPECT_EQ(UpdateManager::timeScale, c.ended ? 1.0F : 0.0F);
        EXPECT_EQ(journal.back(), c.ended ? "end" : "begin");
        countdown->StartCountdown();  // leaves nothing running for the next case
        // A zero duration finishes inside the call, so this start replaces the count begun above
        // and needs no frame to end.
        countdown->duration = 0;
        countdown->StartCountdown();
    }
}

TEST_F(CountdownTest, ARestartCountsAgainWithoutEndingTheCutCount) {
    countdown->StartCountdown();
    Frames(5, 0.25F);
    ASSERT_EQ(label->text, "2");
    countdown->StartCountdown();
    EXPECT_EQ(label->text, "3");
    // Exactly one full count from the restart. The journal has two begins and one end, so the cut
    // count never reported an end.
    Frames(16, 0.25F);
    EXPECT_EQ(journal, (std::vector<std::string>{"begin", "begin", "end"}));
}

TEST_F(CountdownTest, DeactivatedWhileCountingLeavesTheGameFrozen) {
    countdown->StartCountdown();
    Frames(2, 0.25F);
    countdown->GetNode().SetActive(false);
    // More than the 16 frames of a full count, so it is the deactivation that keeps the end event
    // from firing and the clock from restarting.
    Frames(20, 0.25F);
    EXPECT_EQ(UpdateManager::timeScale, 0.0F);
    EXPECT_EQ(journal, std::vector<std::string>{"begin"});
}

}  // namespace
