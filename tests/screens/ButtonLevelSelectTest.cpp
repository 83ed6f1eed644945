/*
 * Checks a level button copied from the map's template: what Set shows and relays, and how the
 * pulse and the unlock animation change its scale and lock. Clicks pass through the callback made
 * by Record into a list that the tests read back. The animations advance as Frames runs the
 * engine, so the expected values follow from the number of frames.
 */
#include "screens/ButtonLevelSelect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "screens/LevelMapFixture.h"

namespace {

using testing_support::LevelMapFixture;

constexpr float kTolerance = 1e-4F;

// One button from the map's template, on a live node of its own.
class ButtonLevelSelectTest : public LevelMapFixture {
  protected:
    void SetUp() override {
        LevelMapFixture::SetUp();
        engine::Node& copy = scene.Instantiate(ButtonTemplate(), &scene.CreateNode("Stage"));
        button = copy.GetComponent<ButtonLevelSelect>();
        pressable = copy.GetComponent<engine::Button>();
        lock = button->m_lockedImage.Get();
        lockImages = lock->GetComponentsInChildren<engine::Image>(true);
    }

    ButtonLevelSelect::ClickCallback Record() {
        return [this](int level) { clicks.push_back(level); };
    }
    float Scale() const { return button->GetNode().LocalScale().x; }

    ButtonLevelSelect* button = nullptr;
    engine::Button* pressable = nullptr;
    engine::Node* lock = nullptr;
    std::vector<engine::Image*> lockImages;
    std::vector<int> clicks;
};

// Levels count from zero but are shown from one, so 4 reads "5". Set drops the listeners already
// on the button, the stray one included, so a second Set does not make one click report twice.
TEST_F(ButtonLevelSelectTest, AnUnlockedButtonRelaysItsLevelThroughTheLatestCallbackOnly) {
    int stray = 0;
    pressable->onClick.Add([&stray] { ++stray; });
    button->Set(4, false, Record());
    EXPECT_EQ(button->m_levelText->text, "5");
    EXPECT_FALSE(lock->ActiveSelf());
    pressable->Click();
    button->Set(2, false, Record());
    pressable->Click();
    EXPECT_EQ(clicks, (std::vector<int>{4, 2}));
    EXPECT_EQ(stray, 0);
}

TEST_F(ButtonLevelSelectTest, ALockedButtonShowsItsLockAndCannotFire) {
    // The unlocked Set comes first to leave a listener behind: the later silence then comes from
    // the button not being interactable, not from an empty list.
    button->Set(1, false, Record());
    button->Set(5, true, Record());
    EXPECT_TRUE(lock->ActiveSelf());
    EXPECT_FALSE(pressable->Interactable());
    EXPECT_EQ(button->m_levelText->text, "6");
    pressable->Click();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(pressable->onClick.Count(), 1U);  // kept, not replaced
}

TEST_F(ButtonLevelSelectTest, PulseSwingsAroundTheScaleItStartedFrom) {
    button->GetNode().SetLocalScale({1.2F, 1.2F, 1.2F});
    button->StartPulsing();
    Frames(30);  // smoothed frame time 1/60 s at 1.5 radians a second
    // The swing is added to the starting scale, not multiplied by it: sin(0.75) is about 0.682, so
    // 1.2 becomes about 1.268.
    const float expected = 1.2F + std::sin(30.0F / 60.0F * 1.5F) * 0.1F;
    EXPECT_NEAR(Scale(), expected, kTolerance);
    EXPECT_NEAR(button->GetNode().LocalScale().z, expected, kTolerance);
}

TEST_F(ButtonLevelSelectTest, UnlockFadesEveryLockImageWhileTheButtonPops) {
    button->Set(0, false, Record());
    button->UnlockAnimation(1.0F);
    EXPECT_TRUE(lock->ActiveSelf());
    ASSERT_EQ(lockImages.size(), 2U);

    Frames(15);  // a quarter
    // Each image fades from its own alpha, 0.8 to 0.6 and 1 to 0.75, and the colour itself stays.
    EXPECT_NEAR(lockImages[0]->color.a, 0.8F * 0.75F, kTolerance);
    EXPECT_NEAR(lockImages[1]->color.a, 0.75F, kTolerance);
    EXPECT_FLOAT_EQ(lockImages[0]->color.r, 0.5F);
    EXPECT_NEAR(Scale(), 1.0F + 2.0F * Arc().Evaluate(0.25F), kTolerance);
    pressable->Click();  // clicking works throughout
    EXPECT_EQ(clicks.size(), 1U);

    // With the 15 before, 65 frames pass the 60 that one second takes.
    Frames(50);
    EXPECT_FALSE(lock->ActiveSelf());
    EXPECT_FALSE(button->IsRoutineRunning("Unlock"));
    EXPECT_NEAR(Scale(), 1.0F, kTolerance);
}

TEST_F(ButtonLevelSelectTest, TheUnlockScaleIsTheOneLeftWhenThePulseRunsToo) {
    button->StartPulsing();
    button->UnlockAnimation(1.0F);
    Frames(15);
    EXPECT_NEAR(Scale(), 1.0F + 2.0F * Arc().Evaluate(0.25F), kTolerance);
}

TEST_F(ButtonLevelSelectTest, AnUnlockOfNoDurationHidesTheLockAtOnce) {
    button->Set(0, true, Record());
    // No frame runs after this call, so the whole unlock has to finish inside it.
    button->UnlockAnimation(0.0F);
    EXPECT_FALSE(lock->ActiveSelf());
    EXPECT_EQ(button->RoutineCount(), 0U);
    EXPECT_EQ(Scale(), 1.0F);
}

}  // namespace
