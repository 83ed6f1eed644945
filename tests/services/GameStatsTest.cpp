#include "services/GameStats.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "board/LevelController.h"
#include "services/SaveManager.h"

#include "services/SavedDataFixture.h"

namespace {

using services_test::SavedDataFixture;

struct StatCase {
    const char* name;
    std::function<void(int)> set;
    std::function<int()> get;
    // Exactly as it sits in players' stores.
    std::string key;
};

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
    EXPECT_EQ(Store().GetInt(c.key, -1), 1294868);
}

// What a damaged or hand-edited store may hold: every value counts from 0, so less reads as 0
// and is left in the store for the next write to replace.
TEST_P(GameStatsKeyTest, StoredValuesBelowZeroReadAsZero) {
    const StatCase& c = GetParam();
    struct Stored {
        int value;
        int read;
    };
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    for (const Stored stored : {Stored{-1, 0}, Stored{-3, 0}, Stored{kMin, 0}, Stored{0, 0},
                                Stored{1, 1}, Stored{kMax, kMax}}) {
        Store().SetInt(c.key, SaveManager::encrypt(stored.value));
        EXPECT_EQ(c.get(), stored.read) << stored.value;
        EXPECT_EQ(Store().GetInt(c.key), SaveManager::encrypt(stored.value));
    }
    // A plain 0, as a program that knows nothing of the shift would write it.
    Store().SetInt(c.key, 0);
    EXPECT_EQ(c.get(), 0);
    Store().SetString(c.key, "12");
    EXPECT_EQ(c.get(), 0);
    Store().SetFloat(c.key, -5.0F);
    EXPECT_EQ(c.get(), 0);
}

TEST_P(GameStatsKeyTest, AFirstReadIsZeroAndSavesIt) {
    const StatCase& c = GetParam();
    EXPECT_EQ(c.get(), 0);
    EXPECT_EQ(Store().GetInt(c.key, -1), 1294871);
}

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
    GameStats::SetLastLevelUnlocked(1, 4);
    GameStats::SetLastLevelPlayed(1, 2);
    EXPECT_EQ(Store().GetInt("65zzxcaFFFZXC@@#$!@AD1", -1), 4 + 1294871);
    EXPECT_EQ(GameStats::GetLastLevelUnlocked(1), 4);
    EXPECT_EQ(GameStats::GetLastLevelUnlocked(0), 0);
    EXPECT_EQ(GameStats::GetLastLevelPlayed(1), 2);
    EXPECT_EQ(GameStats::GetLastLevelPlayed(2), 0);
}

TEST_F(GameStatsTest, ProgressBelowZeroLeavesTheFirstLevelOpen) {
    GameStats::SetLastLevelUnlocked(0, -1);
    EXPECT_FALSE(LevelController::IsLevelLocked(0, 0));
    EXPECT_TRUE(LevelController::IsLevelLocked(0, 1));
}

TEST_F(GameStatsTest, ProgressSurvivesARestartThroughTheStoreFile) {
    const std::filesystem::path file = Temp() / "prefs.sqlite";
    RestartEngine(file);
    GameStats::SetCarrotsGold(17);
    GameStats::SetLastLevelUnlocked(2, 9);
    RestartEngine(file);
    EXPECT_EQ(GameStats::CarrotsGold(), 17);
    EXPECT_EQ(GameStats::GetLastLevelUnlocked(2), 9);
}

}  // namespace
