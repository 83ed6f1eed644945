/*
 * Pins down how the game's statistics lie in the preference store: each under a fixed key, with
 * 1294871 added to its value. One parameterised suite runs the same checks over a table of setter,
 * getter and key, and statistics kept per pack join it through lambdas that fix the pack number.
 * Keys and shift are spelled out as literals, because a change to either would leave progress that
 * is already saved unreadable.
 */
#include "services/GameStats.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "services/SavedDataFixture.h"

namespace {

using services_test::SavedDataFixture;

struct StatCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::function<void(int)> set;
    std::function<int()> get;
    // Exactly as it sits in players' stores.
    std::string key;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the object's
// raw bytes.
void PrintTo(const StatCase& c, std::ostream* os) {
    *os << c.name;
}

class GameStatsTest : public SavedDataFixture {};

class GameStatsKeyTest : public SavedDataFixture, public ::testing::WithParamInterface<StatCase> {};

TEST_P(GameStatsKeyTest, WritesItsOwnKeyShifted) {
    const StatCase& c = GetParam();
    c.set(42);
    EXPECT_EQ(Store().GetInt(c.key, -1), 42 + 1294871);
    EXPECT_EQ(c.get(), 42);
    c.set(-3);
    // 1294871 - 3 = 1294868: a negative value is shifted like any other, not clamped to zero.
    EXPECT_EQ(Store().GetInt(c.key, -1), 1294868);
    EXPECT_EQ(c.get(), -3);
}

TEST_P(GameStatsKeyTest, AFirstReadIsZeroAndSavesIt) {
    const StatCase& c = GetParam();
    // The getter writes as well: reading a missing key stores 0 + 1294871 under it.
    EXPECT_EQ(c.get(), 0);
    EXPECT_EQ(Store().GetInt(c.key, -1), 1294871);
}

// Per-pack keys are a fixed prefix followed by the pack number in decimal, so pack 12 ends in
// "AD12" and pack 2 in "AD2".
INSTANTIATE_TEST_SUITE_P(
    Keys, GameStatsKeyTest,
    ::testing::Values(
        StatCase{"CarrotsTotal", GameStats::SetCarrotsTotal, GameStats::CarrotsTotal, "#@$X2XZZAA"},
        StatCase{"CarrotsGold", GameStats::SetCarrotsGold, GameStats::CarrotsGold, "#@$X2X@@Z@ZAA"},
        StatCase{"MeatTotal", GameStats::SetMeatTotal, GameStats::MeatTotal, "#@$X2542zzz@ZAA"},
        StatCase{"TreasuresTotal", GameStats::SetTreasuresTotal, GameStats::TreasuresTotal,
                 "#@$X2XZZAllfffaaawA"},
        StatCase{"LastPackUnlocked", GameStats::SetLastPackUnlocked, GameStats::LastPackUnlocked,
                 "6222zxcaFFFZXC@@#$!@AD"},
        StatCase{"LastPackPlayed", GameStats::SetLastPackPlayed, GameStats::LastPackPlayed,
                 "89asczzzzzzzxX"},
        StatCase{"LastLevelUnlocked0", [](int v) { GameStats::SetLastLevelUnlocked(0, v); },
                 [] { return GameStats::GetLastLevelUnlocked(0); }, "65zzxcaFFFZXC@@#$!@AD0"},
        StatCase{"LastLevelUnlocked2", [](int v) { GameStats::SetLastLevelUnlocked(2, v); },
                 [] { return GameStats::GetLastLevelUnlocked(2); }, "65zzxcaFFFZXC@@#$!@AD2"},
        StatCase{"LastLevelUnlocked12", [](int v) { GameStats::SetLastLevelUnlocked(12, v); },
                 [] { return GameStats::GetLastLevelUnlocked(12); }, "65zzxcaFFFZXC@@#$!@AD12"},
        StatCase{"LastLevelPlayed1", [](int v) { GameStats::SetLastLevelPlayed(1, v); },
                 [] { return GameStats::GetLastLevelPlayed(1); }, "sf6fx85SSSXX1"}),
    [](const ::testing::TestParamInfo<StatCase>& info) { return std::string(info.param.name); });

TEST_F(GameStatsTest, PerPackLevelsDoNotShareAKey) {
    // The values 4 and 2 differ, so if both statistics of pack 1 shared a key, the second write
    // would show up in the first read.
    GameStats::SetLastLevelUnlocked(1, 4);
    GameStats::SetLastLevelPlayed(1, 2);
    EXPECT_EQ(Store().GetInt("65zzxcaFFFZXC@@#$!@AD1", -1), 4 + 1294871);
    EXPECT_EQ(GameStats::GetLastLevelUnlocked(1), 4);
    EXPECT_EQ(GameStats::GetLastLevelUnlocked(0), 0);
    EXPECT_EQ(GameStats::GetLastLevelPlayed(1), 2);
    EXPECT_EQ(GameStats::GetLastLevelPlayed(2), 0);
}

TEST_F(GameStatsTest, ProgressSurvivesARestartThroughTheStoreFile) {
    const std::filesystem::path file = Temp() / "prefs.sqlite";
    RestartEngine(file);
    GameStats::SetCarrotsGold(17);
    GameStats::SetLastLevelUnlocked(2, 9);
    // Opens the same file again, so the values read below have to come from disk.
    RestartEngine(file);
    EXPECT_EQ(GameStats::CarrotsGold(), 17);
    EXPECT_EQ(GameStats::GetLastLevelUnlocked(2), 9);
}

}  // namespace
