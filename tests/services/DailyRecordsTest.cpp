/*
 * Checks the saved daily results: the run of days won and a day's best result. The streak cases
 * replay wins through RecordWin and compare the stored count with the one shown on a chosen day.
 * The other test restarts the engine on one preference file, so what it reads back has come
 * through storage.
 */
#include "services/DailyRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "services/SavedDataFixture.h"

namespace {

using services_test::SavedDataFixture;

struct StreakCase {
    const char* name;
    // Days won, in the order the player won them.
    std::vector<std::int64_t> wins;
    std::int64_t today;
    // The stored run and the shown one can differ: wins on 20000 and 20001 viewed on 20003 give 2
    // saved but 0 shown, since 20002 passed without a win.
    int saved;
    int shown;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const StreakCase& c, std::ostream* os) {
    *os << c.name;
}

class DailyStreakTest : public SavedDataFixture,
                        public ::testing::WithParamInterface<StreakCase> {};

// Through the saved records, as the game keeps them between runs.
TEST_P(DailyStreakTest, CountsDaysWonInARow) {
    const StreakCase& c = GetParam();
    for (const std::int64_t day : c.wins) {
        DailyRecords::RecordWin(day, 5.0F, 1);
    }
    const DailyRecords::Streak streak = DailyRecords::SavedStreak();
    EXPECT_EQ(streak.days, c.saved);
    EXPECT_EQ(DailyRecords::DaysShown(streak, c.today), c.shown);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Days, DailyStreakTest,
    ::testing::Values(
        StreakCase{"NeverWon", {}, 20000, 0, 0},
        StreakCase{"OneWinShownThatDayAndTheNext", {20000}, 20001, 1, 1},
        StreakCase{"ThreeDaysRunning", {20000, 20001, 20002}, 20002, 3, 3},
        StreakCase{"AMissedDayStartsAgain", {20000, 20001, 20003}, 20003, 1, 1},
        StreakCase{"AWholeDayUnwonBreaksWhatIsShown", {20000, 20001}, 20003, 2, 0},
        StreakCase{"TheSameDayTwiceCountsOnce", {20000, 20001, 20001}, 20001, 2, 2},
        StreakCase{"TheClockGoingBackNeitherGrowsNorBreaksIt", {20000, 20001, 19990}, 19990, 2, 2},
        StreakCase{"DayZero", {0, 1}, 1, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

class DailyRecordsTest : public SavedDataFixture {};

TEST_F(DailyRecordsTest, KeepsTheDaysBestAcrossARestartAndForgetsItOnReset) {
    const auto file = DataPath() / "preferences.db";
    RestartEngine(file);
    EXPECT_FALSE(DailyRecords::BestOf(20000));
    EXPECT_TRUE(DailyRecords::RecordWin(20000, 6.5F, 2));
    // Fewer seconds and stars is no new best; more of either is.
    EXPECT_FALSE(DailyRecords::RecordWin(20000, 4.0F, 1));
    // Seconds and stars are kept separately: 5.0 does not beat 6.5 but 3 stars beat 2, so the best
    // becomes 6.5 with 3, a pair that no single win had.
    EXPECT_TRUE(DailyRecords::RecordWin(20000, 5.0F, 3));
    // Committed first so that the restarted engine finds the records in the file.
    Store().Commit();
    RestartEngine(file);
    const auto best = DailyRecords::BestOf(20000);
    ASSERT_TRUE(best);
    EXPECT_FLOAT_EQ(best->secondsLeft, 6.5F);
    EXPECT_EQ(best->stars, 3);
    // Another day has a best of its own.
    EXPECT_FALSE(DailyRecords::BestOf(20001));
    EXPECT_TRUE(DailyRecords::RecordWin(20001, 1.0F, 1));
    // Only one day's best is held, so the win on 20001 has replaced that of 20000.
    EXPECT_FALSE(DailyRecords::BestOf(20000));

    DailyRecords::Reset();
    EXPECT_FALSE(DailyRecords::BestOf(20001));
    EXPECT_EQ(DailyRecords::SavedStreak().days, 0);
}

}  // namespace
