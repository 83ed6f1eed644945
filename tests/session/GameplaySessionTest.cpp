/*
 * Drives a gameplay session through engine ticks and its class-wide stat functions, and checks the
 * clock, the counters, the saved totals and the moment a level is won or lost. The session sits in
 * the scene of a fresh engine, and the class-wide functions need one there to act on. Its events
 * feed the fixture's lists, so a test acts, then reads both the session's state and what was
 * announced. StartPlaying announces its resets too, so tests that compare whole lists clear them
 * after it.
 */
#include "session/GameplaySession.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/UpdateManager.h"
#include "engine/Engine.h"
#include "services/GameStats.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Announcement = std::pair<StatsType, std::int32_t>;

// A session beside the game clock, with every announcement, win and time-out written to one
// journal so that tests can check their order.
class GameplaySessionTest : public testing::Test {
  protected:
    void SetUp() override {
        // The clock's state is class-wide and outlives the engine of one test, so it is reset
        // before and after each test.
        UpdateManager::ResetClock();
        engine::Node& node = engine.GetScene().CreateNode("Session");
        node.AddComponent<UpdateManager>();
        session = &node.AddComponent<GameplaySession>();
        session->OnGameWon.Add([this] { journal.push_back("won"); });
        session->OnGameOver.Add([this] { journal.push_back("over"); });
        // The win and time-out events belong to this session object, but this one is shared by the
        // class, so its key is kept for TearDown.
        listener = GameplaySession::OnStatModified.Add([this](StatsType type, std::int32_t amount) {
            announced.emplace_back(type, amount);
            journal.push_back("stat " + std::to_string(static_cast<int>(type)) + " " +
                              std::to_string(amount));
        });
    }
    void TearDown() override {
        // The callback captures this fixture. Left in the class-wide event, it would be called by
        // later tests on an object that is gone.
        GameplaySession::OnStatModified.Remove(listener);
        UpdateManager::ResetClock();
    }

    // Each tick is one frame of the given length, before the time scale is applied.
    void Ticks(int count, float seconds) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(seconds);
        }
    }
    // Only the per-frame ticks of the clock.
    int TickCount() const {
        // A tick is known by its pair, Seconds with an amount of 1. Adding exactly one second
        // through ModifyStat would be counted as well, so tests that use this count avoid it.
        int ticks = 0;
        for (const Announcement& a : announced) {
            ticks += a == Announcement{StatsType::Seconds, 1} ? 1 : 0;
        }
        return ticks;
    }
    // Matches whole entries, so "won" or "over" counts how often that event was raised.
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }

    engine::Engine engine;
    // Owned by its node in the engine's scene, so it is valid only while that node exists.
    GameplaySession* session = nullptr;
    engine::Event<StatsType, std::int32_t>::Key listener;
    std::vector<Announcement> announced;
    std::vector<std::string> journal;
};

TEST_F(GameplaySessionTest, AClockAtExactlyZeroRunsOnAndEndsOnceBelowIt) {
    // Quarter seconds are exact in binary, so two of them bring 0.5 to exactly 0 and the equality
    // check below is sound.
    session->StartPlaying(1, 0.5F);
    Ticks(2, 0.25F);
    EXPECT_EQ(GameplaySession::SecondsLeft(), 0.0F);
    EXPECT_TRUE(session->IsPlaying());
    EXPECT_EQ(Count("over"), 0);

    // The third tick goes to -0.25 and ends the level. The time left is not raised back to 0.
    Ticks(1, 0.25F);
    EXPECT_FLOAT_EQ(GameplaySession::SecondsLeft(), -0.25F);
    EXPECT_FALSE(session->IsPlaying());
    EXPECT_EQ(Count("over"), 1);
    // The frame's tick is announced before the level ends on it.
    EXPECT_EQ(journal.back(), "over");
    EXPECT_EQ(journal[journal.size() - 2], "stat 4 1");

    // The ended clock neither moves nor ticks: the count stays at the three frames that were
    // played, and the time-out is not raised again.
    Ticks(3, 0.25F);
    EXPECT_FLOAT_EQ(GameplaySession::SecondsLeft(), -0.25F);
    EXPECT_EQ(Count("over"), 1);
    EXPECT_EQ(TickCount(), 3);
}

TEST_F(GameplaySessionTest, AFrozenGameHoldsTheClockButStillTicks) {
    session->StartPlaying(1, 5.0F);
    // A scale of 0 makes each frame take no game time, yet each of the four frames still announces
    // its tick. Listeners to the tick are therefore counting frames, not seconds.
    UpdateManager::timeScale = 0.0F;
    Ticks(4, 0.5F);
    EXPECT_EQ(GameplaySession::SecondsLeft(), 5.0F);
    EXPECT_EQ(TickCount(), 4);
    EXPECT_TRUE(session->IsPlaying());

    UpdateManager::timeScale = 1.0F;
    Ticks(1, 0.5F);
    EXPECT_FLOAT_EQ(GameplaySession::SecondsLeft(), 4.5F);
}

TEST_F(GameplaySessionTest, AStoppedClockNeitherRunsNorTicksAndResumesWhereItWas) {
    session->StartPlaying(1, 5.0F);
    Ticks(1, 1.0F);
    session->StopPlaying();
    // Stopping holds back the ticks as well as the time, unlike a time scale of 0.
    Ticks(3, 1.0F);
    EXPECT_FLOAT_EQ(GameplaySession::SecondsLeft(), 4.0F);
    EXPECT_EQ(TickCount(), 1);

    session->ResumePlaying();
    Ticks(1, 1.0F);
    EXPECT_FLOAT_EQ(GameplaySession::SecondsLeft(), 3.0F);
    EXPECT_EQ(TickCount(), 2);
}

// Starts from a limit of 10 seconds, lets elapsed pass in one frame and then changes the time by
// added. The last two fields are the expected results.
struct AddedTimeCase {
    const char* name;
    float elapsed;
    std::int32_t added;
    float secondsLeft;
    float totalSeconds;
};

void PrintTo(const AddedTimeCase& c, std::ostream* os) {
    *os << c.name;
}

class GameplaySessionAddedTimeTest : public GameplaySessionTest,
                                     public testing::WithParamInterface<AddedTimeCase> {};

TEST_P(GameplaySessionAddedTimeTest, RaisesTheFullScaleOnlyAboveIt) {
    const AddedTimeCase& c = GetParam();
    session->StartPlaying(1, 10.0F);
    // With nothing elapsed no frame is run, so the change meets a full clock.
    if (c.elapsed > 0.0F) {
        Ticks(1, c.elapsed);
    }
    GameplaySession::ModifyStat(StatsType::Seconds, c.added);
    EXPECT_FLOAT_EQ(GameplaySession::SecondsLeft(), c.secondsLeft);
    EXPECT_FLOAT_EQ(GameplaySession::TotalSeconds(), c.totalSeconds);
    // Seconds go to the clock and keep no counter of their own, so reading the stat gives 0.
    EXPECT_EQ(GameplaySession::GetStat(StatsType::Seconds), 0);
    EXPECT_EQ(announced.back(), (Announcement{StatsType::Seconds, c.added}));
}

// The full scale grows only when the new time passes it. 10 - 2 + 3 = 11 raises it to 11, while 10
// - 3 + 3 = 10 and 10 - 5 + 3 = 8 leave it at 10. Taking 4 away lowers the time to 6 and keeps the
// scale.
INSTANTIATE_TEST_SUITE_P(Cases, GameplaySessionAddedTimeTest,
                         testing::Values(AddedTimeCase{"AboveTheLimit", 0.0F, 3, 13.0F, 13.0F},
                                         AddedTimeCase{"BackUpToTheLimit", 3.0F, 3, 10.0F, 10.0F},
                                         AddedTimeCase{"StillBelowTheLimit", 5.0F, 3, 8.0F, 10.0F},
                                         AddedTimeCase{"JustPastTheLimit", 2.0F, 3, 11.0F, 11.0F},
                                         AddedTimeCase{"TakenAway", 0.0F, -4, 6.0F, 10.0F}),
                         [](const testing::TestParamInfo<AddedTimeCase>& info) {
                             return info.param.name;
                         });

// The amounts are applied in order, and count is what GetStat must give afterwards. The setter and
// getter reach the saved value that belongs to the type.
struct StatCase {
    const char* name;
    StatsType type;
    std::vector<std::int32_t> amounts;
    std::int32_t count;
    // The saved value behind the stat, before and after.
    std::function<void(int)> setSaved;
    std::function<int()> saved;
    int savedBefore;
    int savedAfter;
};

void PrintTo(const StatCase& c, std::ostream* os) {
    *os << c.name;
}

class GameplaySessionStatTest : public GameplaySessionTest,
                                public testing::WithParamInterface<StatCase> {};

TEST_P(GameplaySessionStatTest, ChangesTheCountAndGrowsTheLifetimeTotal) {
    const StatCase& c = GetParam();
    // A target out of reach keeps treasure changes from ending the level.
    session->StartPlaying(100, 60.0F);
    c.setSaved(c.savedBefore);
    // Drops the resets announced by StartPlaying, so that what follows holds one entry per amount.
    announced.clear();
    for (const std::int32_t amount : c.amounts) {
        GameplaySession::ModifyStat(c.type, amount);
    }
    EXPECT_EQ(GameplaySession::GetStat(c.type), c.count);
    EXPECT_EQ(c.saved(), c.savedAfter);
    // Stops the test on a mismatch, because the loop below indexes both lists with the same
    // counter.
    ASSERT_EQ(announced.size(), c.amounts.size());
    for (std::size_t i = 0; i < announced.size(); ++i) {
        EXPECT_EQ(announced[i], (Announcement{c.type, c.amounts[i]}));
    }
    EXPECT_EQ(Count("won"), 0);
}

// Only the gains reach a lifetime total: carrots of 2, -1 and 3 leave a count of 4 but take the
// total from 10 to 15. Near the top of the range, 2'147'483'645 plus 5 stops at 2'147'483'647
// instead of wrapping round, while the level's own count still gets all 5. For gold carrots the
// saved value is the balance itself, so 1 - 2 is read as 0 both ways.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameplaySessionStatTest,
    testing::Values(StatCase{"Carrots",
                             StatsType::Carrot,
                             {2, -1, 3},
                             4,
                             GameStats::SetCarrotsTotal,
                             GameStats::CarrotsTotal,
                             10,
                             15},
                    // Spending meat lowers the count, never the lifetime total.
                    StatCase{"MeatSpent",
                             StatsType::Meat,
                             {1, 1, -1},
                             1,
                             GameStats::SetMeatTotal,
                             GameStats::MeatTotal,
                             0,
                             2},
                    StatCase{"MeatBelowZero",
                             StatsType::Meat,
                             {-1},
                             -1,
                             GameStats::SetMeatTotal,
                             GameStats::MeatTotal,
                             7,
                             7},
                    StatCase{"Treasures",
                             StatsType::Treasure,
                             {1, 1, -1},
                             1,
                             GameStats::SetTreasuresTotal,
                             GameStats::TreasuresTotal,
                             4,
                             6},
                    // The balance takes either sign, unchecked, and is what GetStat reads.
                    StatCase{"GoldCarrotsEarnedAndSpent",
                             StatsType::CarrotGold,
                             {5, -2},
                             3,
                             GameStats::SetCarrotsGold,
                             GameStats::CarrotsGold,
                             0,
                             3},
                    // Stored as it comes, but a balance below 0 reads as 0.
                    StatCase{"GoldCarrotsOverspent",
                             StatsType::CarrotGold,
                             {-2},
                             0,
                             GameStats::SetCarrotsGold,
                             GameStats::CarrotsGold,
                             1,
                             0},
                    StatCase{"TotalsStopAtTheTop",
                             StatsType::Carrot,
                             {5},
                             5,
                             GameStats::SetCarrotsTotal,
                             GameStats::CarrotsTotal,
                             2'147'483'645,
                             2'147'483'647}),
    [](const testing::TestParamInfo<StatCase>& info) { return info.param.name; });

TEST_F(GameplaySessionTest, ATypeOutsideTheTableIsAnnouncedButChangesNothing) {
    session->StartPlaying(100, 60.0F);
    announced.clear();
    const auto unknown = static_cast<StatsType>(9);
    GameplaySession::ModifyStat(unknown, 4);
    EXPECT_THAT(announced, ElementsAre(Announcement{unknown, 4}));
    EXPECT_EQ(GameplaySession::GetStat(unknown), 0);
    EXPECT_FLOAT_EQ(GameplaySession::SecondsLeft(), 60.0F);
    // The other counters are read too, so that an unknown type cannot spill into one of them
    // unnoticed.
    for (StatsType type : {StatsType::Carrot, StatsType::Meat, StatsType::Treasure}) {
        EXPECT_EQ(GameplaySession::GetStat(type), 0);
    }
}

TEST_F(GameplaySessionTest, TheLastTreasureWinsOnceBeforeTheDisplayHearsOfIt) {
    session->StartPlaying(2, 60.0F);
    journal.clear();
    GameplaySession::AddStat(StatsType::Treasure);
    EXPECT_THAT(journal, ElementsAre("stat 2 1"));
    EXPECT_TRUE(session->IsPlaying());

    GameplaySession::AddStat(StatsType::Treasure);
    // The first entry is from the treasure before. For the second treasure the win comes ahead of
    // its announcement, so a listener to the stat finds the session already stopped.
    EXPECT_THAT(journal, ElementsAre("stat 2 1", "won", "stat 2 1"));
    EXPECT_FALSE(session->IsPlaying());

    // Past the target, and on the clock that no longer runs.
    GameplaySession::AddStat(StatsType::Treasure);
    // A third treasure is still counted but does not win again. The win stopped the clock before
    // any frame had run, so all 60 seconds are left.
    Ticks(2, 0.1F);
    EXPECT_EQ(Count("won"), 1);
    EXPECT_EQ(GameplaySession::GetStat(StatsType::Treasure), 3);
    EXPECT_FLOAT_EQ(GameplaySession::SecondsLeft(), 60.0F);
}

TEST_F(GameplaySessionTest, TheTargetIsMetEvenWhileTheClockIsStopped) {
    session->StartPlaying(1, 60.0F);
    // The target is checked when the stat changes and not in the clock's frame, so stopping the
    // clock does not hold back a win.
    session->StopPlaying();
    GameplaySession::AddStat(StatsType::Treasure);
    EXPECT_EQ(Count("won"), 1);
}

TEST_F(GameplaySessionTest, StartPlayingResetsEveryCounterAloudAndKeepsTheTotals) {
    session->StartPlaying(100, 60.0F);
    GameplaySession::ModifyStat(StatsType::Treasure, 2);
    GameplaySession::ModifyStat(StatsType::Carrot, 3);
    Ticks(1, 1.0F);
    session->StopPlaying();
    announced.clear();

    session->StartPlaying(5, 30.0F);
    // Each counter is brought to 0 by announcing its negated value, in this fixed order. Meat is
    // announced with 0 although it had nothing to reset, so a display hears about all three.
    EXPECT_THAT(announced,
                ElementsAre(Announcement{StatsType::Treasure, -2},
                            Announcement{StatsType::Carrot, -3}, Announcement{StatsType::Meat, 0}));
    for (StatsType type : {StatsType::Carrot, StatsType::Meat, StatsType::Treasure}) {
        EXPECT_EQ(GameplaySession::GetStat(type), 0);
    }
    // The negative resets do not count against the lifetime totals.
    EXPECT_EQ(GameStats::TreasuresTotal(), 2);
    EXPECT_EQ(GameStats::CarrotsTotal(), 3);
    EXPECT_FLOAT_EQ(GameplaySession::SecondsLeft(), 30.0F);
    EXPECT_FLOAT_EQ(GameplaySession::TotalSeconds(), 30.0F);
    EXPECT_TRUE(session->IsPlaying());
    EXPECT_EQ(Count("won"), 0);
}

TEST_F(GameplaySessionTest, ATargetOfZeroIsWonInsideStartPlaying) {
    // No treasures already meets a target of 0, so the win is raised before StartPlaying returns.
    // Code that starts a level cannot assume that it is still playing afterwards, and win
    // listeners must be added beforehand.
    session->StartPlaying(0, 30.0F);
    EXPECT_EQ(Count("won"), 1);
    EXPECT_FALSE(session->IsPlaying());
    Ticks(1, 1.0F);
    EXPECT_FLOAT_EQ(GameplaySession::SecondsLeft(), 30.0F);
}

TEST(GameplaySession, ClassWideOperationsNeedASessionInTheScene) {
    // The engine is there but its scene has no session, so the calls throw instead of giving a
    // default value.
    engine::Engine engine;
    EXPECT_THROW(GameplaySession::GetStat(StatsType::Carrot), std::runtime_error);
    EXPECT_THROW(GameplaySession::ModifyStat(StatsType::Carrot, 1), std::runtime_error);
}

}  // namespace
