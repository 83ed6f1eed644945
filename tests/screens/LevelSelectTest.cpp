/*
 * Drives the level map through a shared fixture: a test stores progress with SetProgress, picks a
 * pack with SelectDifficulty, builds buttons with Populate or builds and shows them with Open,
 * then reads the scene back. Time moves when a test calls Frames or Seconds, so whatever is
 * checked straight after Open is the state before any animation has advanced. The early tests
 * cover layout, locks, clicks, rebuilding and set-up faults. The later ones follow stored progress
 * into the focused button, the scroll, the rabbit's hop and the lock's fade, and check when the
 * last seen level is saved. Levels and packs count from 0, while button labels count from 1.
 */
#include "screens/LevelSelect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "screens/LevelMapFixture.h"

namespace {

using testing_support::LevelMapFixture;

constexpr float kTolerance = 1e-3F;

class LevelSelectTest : public LevelMapFixture {
  protected:
    float ButtonWorldX(int level) const { return RectOf(ButtonOf(level)).WorldPosition().x; }
    // Counts over the whole map, so a test can demand exactly one pulsing button, or none, instead
    // of looking at the expected one alone.
    int PulsingCount() const {
        int count = 0;
        for (const auto& button : map->Buttons()) {
            count += button->IsPulsing() ? 1 : 0;
        }
        return count;
    }
};

TEST_F(LevelSelectTest, PopulateLaysTheButtonsOutLikeSteppingStones) {
    map->Populate();

    // Asserted, not just expected, because the loops below index seven buttons.
    ASSERT_EQ(map->Buttons().size(), 7U);
    ASSERT_EQ(holder->GetNode().ChildCount(), 7U);
    const float bases[] = {-100.0F, 0.0F, 100.0F};
    for (int i = 0; i < 7; ++i) {
        const ButtonLevelSelect& button = ButtonOf(i);
        EXPECT_EQ(button.GetNode().Name(), "button_select_level_" + std::to_string(i));
        EXPECT_EQ(button.m_levelText->text, std::to_string(i + 1));
        EXPECT_EQ(button.LevelID(), i);
        const engine::Vector2 position = RectOf(button).AnchoredPosition();
        EXPECT_FLOAT_EQ(position.x, 100.0F * static_cast<float>(i) + 200.0F);
        // Base heights repeat every three levels, and each button may stray up to 6 units from its
        // base. Level 4 uses bases[1], so its y lies between -6 and 6 while its x is 100 * 4 + 200
        // = 600.
        EXPECT_LE(std::fabs(position.y - bases[i % 3]), 6.0F) << "level " << i;
    }
    // One spacing beyond the last button; the other layers follow, heights kept.
    for (const engine::RectTransform* rect : {holder, content, rabbitLayer}) {
        // The last button stands at 100 * 6 + 200 = 800, and one more spacing of 100 gives the
        // width of 900.
        EXPECT_EQ(rect->Size(), engine::Vector2(900.0F, 600.0F)) << rect->GetNode().Name();
    }

    std::vector<float> firstHeights;
    for (const auto& button : map->Buttons()) {
        firstHeights.push_back(RectOf(*button).AnchoredPosition().y);
    }
    map->Populate();
    bool moved = false;
    for (std::size_t i = 0; i < firstHeights.size(); ++i) {
        // One changed height is enough: a single button may happen to draw nearly the same height
        // twice, so asking all of them to move would be too strict.
        moved = moved || RectOf(*map->Buttons()[i]).AnchoredPosition().y != firstHeights[i];
    }
    EXPECT_TRUE(moved) << "the heights are drawn anew at every Populate";
}

TEST_F(LevelSelectTest, LevelsPastTheLastUnlockedAreLockedAndCannotBePressed) {
    // The values after the pack are the unlocked, last played and last seen levels. Unlocked is
    // inclusive: with 3, levels 0 to 3 are open and 4 to 6 locked.
    SetProgress(0, 3, 3, 3);
    map->Populate();
    for (int i = 0; i < 7; ++i) {
        const ButtonLevelSelect& button = ButtonOf(i);
        const bool locked = i > 3;
        EXPECT_EQ(LockOf(button).ActiveSelf(), locked) << "level " << i;
        EXPECT_EQ(PressableOf(button).Interactable(), !locked) << "level " << i;
    }
    Open();
    // Levels 4 and 6 are the first and the last locked ones, so both ends of the locked range are
    // tried.
    PressableOf(ButtonOf(4)).Click();
    PressableOf(ButtonOf(6)).Click();
    EXPECT_TRUE(chosen.empty());
}

TEST_F(LevelSelectTest, PressingAButtonReportsItsPackAndLevel) {
    // The pack has to be chosen before Open, since the buttons are built for the pack selected at
    // that moment.
    map->SelectDifficulty(1);
    SetProgress(1, 3, 0, 3);
    Open();
    PressableOf(ButtonOf(2)).Click();  // labelled 3
    ASSERT_EQ(chosen.size(), 1U);
    EXPECT_EQ(chosen[0], std::make_pair(1, 2));
    EXPECT_EQ(map->LevelID(), 2);

    // Rebuilt buttons carry one listener each, not one per Populate.
    map->Populate();
    PressableOf(ButtonOf(0)).Click();
    // The list still holds the first press, so one listener brings it to 2; a second listener on
    // the button would make it 3.
    ASSERT_EQ(chosen.size(), 2U);
    EXPECT_EQ(chosen[1], std::make_pair(1, 0));
}

TEST_F(LevelSelectTest, SelectDifficultyBuildsNothingUntilTheNextPopulate) {
    map->Populate();
    map->SelectDifficulty(2);
    // The pack number changes at once while the seven buttons of pack 0 stay, so the two can
    // disagree until Populate runs.
    EXPECT_EQ(map->Difficulty(), 2);
    EXPECT_EQ(map->Buttons().size(), 7U);
    EXPECT_EQ(holder->GetNode().ChildCount(), 7U);

    map->Populate();
    EXPECT_EQ(map->Buttons().size(), 3U);
    EXPECT_EQ(holder->GetNode().ChildCount(), 3U);
    // Three buttons end at 100 * 2 + 200 = 400, plus one spacing of 100.
    EXPECT_EQ(holder->Size().x, 500.0F);
}

// Calls a function from its first Update, as a click handler would call Populate mid-frame.
class MidFrameCall final : public engine::Component {
  public:
    std::function<void()> call;

  protected:
    void Update() override {
        if (call) {
            // The exchange empties the member before the function runs, so later frames find
            // nothing to call and the map is rebuilt once.
            std::exchange(call, nullptr)();
        }
    }
};

TEST_F(LevelSelectTest, PopulatingAgainLeavesOnlyTheNewButtons) {
    Open();
    map->Populate();
    // No frame has run since the second Populate, so outside a frame the old buttons must be gone
    // by the time it returns.
    EXPECT_EQ(holder->GetNode().ChildCount(), 7U);

    // Inside a frame the old buttons go at its end.
    auto& caller = scene.CreateNode("Caller").AddComponent<MidFrameCall>();
    caller.call = [this] { map->Populate(); };
    Frames(1);
    ASSERT_EQ(holder->GetNode().ChildCount(), 7U);
    std::set<std::string> names;
    for (std::size_t i = 0; i < 7; ++i) {
        const engine::Node* child = holder->GetNode().Child(i);
        names.insert(child->Name());
        // Old and new buttons carry the same names, so the name set alone could not tell them
        // apart. Comparing addresses proves that each child is a current button and that the
        // children keep the order of the list.
        EXPECT_EQ(child, &map->Buttons()[i]->GetNode());
    }
    EXPECT_EQ(names.size(), 7U);
}

TEST_F(LevelSelectTest, SetUpFaultsThrowAndLeaveTheButtonsAlone) {
    map->Populate();
    for (int pack : {3, -1}) {
        // Packs run from 0 to 2, so 3 and -1 lie just beyond each end. Selecting one is accepted
        // quietly; the exception comes from Populate.
        map->SelectDifficulty(pack);
        EXPECT_THROW(map->Populate(), std::out_of_range) << "pack " << pack;
    }
    // Back to a valid pack, or the range error would come up again instead of the one for the
    // missing heights.
    map->SelectDifficulty(0);
    map->m_verticalPositions.clear();
    EXPECT_THROW(map->Populate(), std::runtime_error);
    // Three calls have thrown by now and the first seven buttons still stand: a fault has to
    // surface before the old buttons are removed.
    EXPECT_EQ(map->Buttons().size(), 7U);
    EXPECT_EQ(holder->GetNode().ChildCount(), 7U);
}

TEST_F(LevelSelectTest, PackLooksShowThePackAndEveryEasierOneWhileTheScreenIsUp) {
    map->SelectDifficulty(1);
    screen->SetActive(true);  // before any Populate: only the looks change
    EXPECT_TRUE(looks[0]->ActiveSelf());
    EXPECT_TRUE(looks[1]->ActiveSelf());
    EXPECT_FALSE(looks[2]->ActiveSelf());
    EXPECT_TRUE(map->Buttons().empty());
    EXPECT_EQ(holder->GetNode().ChildCount(), 0U);

    Close();
    for (const engine::Node* look : looks) {
        EXPECT_FALSE(look->ActiveSelf()) << look->Name();
    }
}

// In the rows below, focus is the level after the last played one, or the unlocked level itself if
// that was played: unlocked 5 and played 2 give 3, while 4 and 4 give 4. If the unlocked level
// differs from the seen one, the rabbit starts one level before it, but not below 0; otherwise it
// starts on the focus.
struct FocusCase {
    const char* name;
    int unlocked;
    int played;
    int seen;
    int focus;
    int rabbitStart;
};

// GoogleTest finds this overload by argument lookup, so it must stay in the namespace of
// FocusCase. Failures then show the case name instead of raw bytes.
void PrintTo(const FocusCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelSelectFocusTest : public LevelSelectTest,
                             public ::testing::WithParamInterface<FocusCase> {};

TEST_P(LevelSelectFocusTest, RabbitFocusScrollAndUnlockFollowTheSavedProgress) {
    const FocusCase& c = GetParam();
    SetProgress(0, c.unlocked, c.played, c.seen);
    Open();

    EXPECT_EQ(BunnyPosition(), RestingOn(c.rabbitStart));
    ButtonLevelSelect& focused = ButtonOf(c.focus);
    EXPECT_EQ(focused.GetNode().LocalScale(), engine::Vector3(1.2F, 1.2F, 1.2F));
    EXPECT_TRUE(focused.IsPulsing());
    EXPECT_EQ(PulsingCount(), 1);
    EXPECT_TRUE(scroller->IsAutoScrolling());
    // Any difference counts, not just a smaller seen value: the row with level 0 unlocked and 2
    // seen still plays the unlock.
    const bool unlocks = c.seen != c.unlocked;
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(ButtonOf(i).IsRoutineRunning("Unlock"), unlocks && i == c.unlocked) << i;
    }
    // Checked before any time passes: the level is saved as seen on opening, not when the
    // animation ends.
    EXPECT_EQ(LastSeen(0), c.unlocked);

    Seconds(0.6F);
    EXPECT_FALSE(scroller->IsAutoScrolling());
    EXPECT_NEAR(ButtonWorldX(c.focus), kAnchorX, kTolerance);
    if (!unlocks || c.focus != c.unlocked) {  // else the unlock's pop draws over the pulse
        const float scale = focused.GetNode().LocalScale().x;
        EXPECT_NE(scale, 1.2F);
        // The pulse swings around the enlarged scale, so x stays between 1.1 and 1.3. The check
        // before this one shows that it has left its starting value.
        EXPECT_LE(std::fabs(scale - 1.2F), 0.1F + kTolerance);
    }

    Seconds(1.6F);  // past the hop's delay and length, where there is one
    EXPECT_FALSE(bunny->IsHoping());
    EXPECT_EQ(BunnyPosition(), RestingOn(c.focus));
    EXPECT_FALSE(LockOf(ButtonOf(c.unlocked)).ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Progress, LevelSelectFocusTest,
                         ::testing::Values(FocusCase{"FreshInstall", 0, 0, 0, 0, 0},
                                           FocusCase{"FirstLevelNotYetSeen", 0, 0, 2, 0, 0},
                                           FocusCase{"FurthestWonNotYetSeen", 3, 2, 2, 3, 2},
                                           FocusCase{"FurthestReplayedNotYetSeen", 4, 4, 3, 4, 3},
                                           FocusCase{"FurthestIsTheLastPlayed", 4, 4, 4, 4, 4},
                                           FocusCase{"OlderLevelReplayed", 5, 2, 5, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelSelectTest, ANewUnlockHopsAfterASecondWhileTheLockFadesOnceOnly) {
    SetProgress(0, 3, 2, 2);
    Open();
    // Both resting places are read before time moves and serve as the ends of the hop in the
    // checks below.
    const engine::Vector2 from = RestingOn(2);
    const engine::Vector2 to = RestingOn(3);
    engine::Image& lockImage = *LockOf(ButtonOf(3)).GetComponent<engine::Image>();
    EXPECT_TRUE(LockOf(ButtonOf(3)).ActiveSelf());

    Seconds(0.5F);  // a quarter of the unlock, still waiting to hop
    EXPECT_EQ(BunnyPosition(), from);
    EXPECT_FALSE(bunny->IsHoping());
    // The lock starts at alpha 0.8 and a quarter of its fade is over, which leaves 0.8 * 0.75 =
    // 0.6. Red staying at 0.5 shows that the fade does not darken the picture.
    EXPECT_NEAR(lockImage.color.a, 0.8F * 0.75F, 0.02F);
    EXPECT_NEAR(lockImage.color.r, 0.5F, kTolerance);
    // The pop draws over the pulse.
    EXPECT_GT(ButtonOf(3).GetNode().LocalScale().x, 1.2F + 0.5F);

    Seconds(1.0F);  // about half-way through the hop: the arc stands on the straight line
    EXPECT_TRUE(bunny->IsHoping());
    const engine::Vector2 mid = BunnyPosition();
    // Progress is measured from the rabbit's own x rather than from the clock, so the height check
    // after it holds wherever the frame steps happen to land.
    const float f = (mid.x - from.x) / (to.x - from.x);
    EXPECT_NEAR(f, 0.5F, 0.05F);
    EXPECT_NEAR(mid.y, from.y + (to.y - from.y) * f + 15.0F * Arc().Evaluate(f), kTolerance);

    Seconds(0.6F);
    EXPECT_EQ(BunnyPosition(), to);
    EXPECT_FALSE(LockOf(ButtonOf(3)).ActiveSelf());
    EXPECT_EQ(LastSeen(0), 3);

    // The next showing sets the rabbit on the new level: no hop, no fade.
    Close();
    // Seen now equals unlocked, both 3, so this opening has nothing new to play although the last
    // played level is still 2.
    Open();
    EXPECT_EQ(BunnyPosition(), RestingOn(3));
    EXPECT_FALSE(ButtonOf(3).IsRoutineRunning("Unlock"));
    EXPECT_FALSE(bunny->IsRoutineRunning("Hop"));
    EXPECT_FALSE(LockOf(ButtonOf(3)).ActiveSelf());
}

// Pack 2 has buttons 0 to 2, so unlocked 3 simply means that the pack is finished and no warning
// is due. In pack 0, played 6 makes the next level 7, past the last button 6, and that is
// reported.
struct NothingToShowCase {
    const char* name;
    int pack;
    int unlocked;
    int played;
    bool warns;
};

void PrintTo(const NothingToShowCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelSelectNothingToShowTest : public LevelSelectTest,
                                     public ::testing::WithParamInterface<NothingToShowCase> {};

TEST_P(LevelSelectNothingToShowTest, ProgressOutsideTheButtonsPlacesAndSavesNothing) {
    const NothingToShowCase& c = GetParam();
    map->SelectDifficulty(c.pack);
    // Seen is 1, which differs from the unlocked level of both rows, so a save on opening would
    // show up below.
    SetProgress(c.pack, c.unlocked, c.played, 1);
    // The capture has to exist before Open, which is where the warning would be logged.
    engine::Log::Capture capture;
    Open();
    EXPECT_EQ(PulsingCount(), 0);
    EXPECT_FALSE(scroller->IsAutoScrolling());
    EXPECT_EQ(bunny->RoutineCount(), 0U);
    EXPECT_EQ(LastSeen(c.pack), 1);
    EXPECT_EQ(capture.Count("saved progress points outside"), c.warns ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Progress, LevelSelectNothingToShowTest,
                         ::testing::Values(NothingToShowCase{"EveryLevelUnlocked", 2, 3, 2, false},
                                           NothingToShowCase{"PlayedPastTheLastButton", 0, 2, 6,
                                                             true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A damaged store's progress below 0 reads as a fresh start's.
TEST_F(LevelSelectTest, ProgressBelowZeroLeavesTheFirstLevelOpenAndFocused) {
    SetProgress(0, -1, -1, 0);
    Open();
    EXPECT_FALSE(LockOf(ButtonOf(0)).ActiveSelf());
    EXPECT_TRUE(ButtonOf(0).IsPulsing());
    EXPECT_TRUE(LockOf(ButtonOf(1)).ActiveSelf());
}

TEST_F(LevelSelectTest, ButtonsOfAnotherPackDoNotTakeThisPacksProgress) {
    SetProgress(0, 3, 2, 2);
    SetProgress(1, 2, 1, 1);
    map->Populate();
    map->SelectDifficulty(1);
    // Activating the screen directly skips the Populate in Open, so pack 1 is selected while the
    // buttons still belong to pack 0. Both packs have an unseen unlock, so progress applied from
    // either would show as a pulse, a hop or a changed seen level.
    screen->SetActive(true);
    EXPECT_EQ(PulsingCount(), 0);
    EXPECT_FALSE(bunny->IsRoutineRunning("Hop"));
    EXPECT_EQ(LastSeen(0), 2);
    EXPECT_EQ(LastSeen(1), 1);
}

}  // namespace
