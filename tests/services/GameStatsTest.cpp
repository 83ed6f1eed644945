/*
 * Pins how GameStats lays out its values in the preference store, key by key. Counters go in
 * through the setters and are checked both raw in the store, where an integer sits 1294871 above
 * its value, and back through the getters. Level records take three keys per level, for seconds,
 * share and stars, and are followed through a restart, a clear, better and worse wins, and damage.
 * Keys and shift are spelled out as literals, so changing either in GameStats fails here instead
 * of orphaning saved progress.
 */
#include "services/GameStats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "board/LevelController.h"
#include "engine/Log.h"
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

// GoogleTest finds this by argument-dependent lookup, so it has to stay in StatCase's namespace;
// otherwise a failure prints the parameter as raw bytes.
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
    // The setter does not clamp: -3 goes in as 1294871 - 3, and turning it into 0 is left to the
    // read.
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
    // The extremes try the shift at its limits: kMax + 1294871 does not fit an int, yet kMax has
    // to come back whole.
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
    // Taken as a shifted number, a plain 0 stands for -1294871, which is below zero.
    EXPECT_EQ(c.get(), 0);
    Store().SetString(c.key, "12");
    EXPECT_EQ(c.get(), 0);
    Store().SetFloat(c.key, -5.0F);
    EXPECT_EQ(c.get(), 0);
}

// Reading a missing counter stores its default, 0 + 1294871. Level records differ: reading one
// that was never won creates no key.
TEST_P(GameStatsKeyTest, AFirstReadIsZeroAndSavesIt) {
    const StatCase& c = GetParam();
    EXPECT_EQ(c.get(), 0);
    EXPECT_EQ(Store().GetInt(c.key, -1), 1294871);
}

// Per-pack keys end in the plain pack number, so packs 0, 2 and 12 cover one and two digits. The
// last lambda makes the test suffixes, which must be unique and free of spaces.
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

// A stored -1 counts as 0, and with progress 0 level 0 is open and level 1 locked. Comparing
// levels with the raw -1 would lock the first one too.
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

// ---- Level records, exactly as their keys sit in players' stores.

const std::string kSecondsKey = "!r3C#xZbst5ecQ";
const std::string kShareKey = "!r3C#xZbstSHrQ";
const std::string kStarsKey = "!r3C#xZ5tarZQ";

// Returns void because ASSERT_TRUE leaves by a bare return. That ends only this helper; the
// calling test goes on to its next line.
void ExpectRecord(const std::optional<LevelRecord>& got, const LevelRecord& want,
                  const std::string& what) {
    ASSERT_TRUE(got.has_value()) << what;
    EXPECT_NEAR(got->secondsLeft, want.secondsLeft, 1e-4F) << what;
    EXPECT_NEAR(got->shareLeft, want.shareLeft, 1e-4F) << what;
    EXPECT_EQ(got->stars, want.stars) << what;
}

TEST_F(GameStatsTest, LevelRecordsTakeKeysOfTheirOwnAndSurviveARestart) {
    const std::filesystem::path file = Temp() / "prefs.sqlite";
    RestartEngine(file);
    GameStats::SetLastLevelUnlocked(1, 3);
    GameStats::SetCarrotsGold(5);
    // A copy taken with two counters in the store and no records yet. Adding records must leave
    // these entries alone, and clearing must bring back exactly this state.
    const engine::PreferenceStore::ValueMap before = Store().Entries();
    GameStats::SetLevelRecord(1, 12, {12.3F, 0.5F, 2});
    // Without the underscore, pack 1 level 12 and pack 11 level 2 would both end in 112; with it
    // they are 1_12 and 11_2.
    GameStats::SetLevelRecord(11, 2, {4.0F, 0.25F, 1});
    for (const auto& [key, value] : before) {
        EXPECT_EQ(Store().Entries().at(key), value) << key;
    }
    EXPECT_EQ(Store().GetInt(kStarsKey + "1_12"), SaveManager::encrypt(2));
    EXPECT_EQ(Store().GetInt(kStarsKey + "11_2"), SaveManager::encrypt(1));

    RestartEngine(file);
    ExpectRecord(GameStats::GetLevelRecord(1, 12), {12.3F, 0.5F, 2}, "1 12");
    ExpectRecord(GameStats::GetLevelRecord(11, 2), {4.0F, 0.25F, 1}, "11 2");
    EXPECT_FALSE(GameStats::GetLevelRecord(1, 2).has_value()) << "never won";
    EXPECT_FALSE(Store().HasKey(kStarsKey + "1_2")) << "a read creates nothing";

    GameStats::ClearLevelRecords();
    EXPECT_FALSE(GameStats::GetLevelRecord(1, 12).has_value());
    EXPECT_FALSE(GameStats::GetLevelRecord(11, 2).has_value());
    EXPECT_EQ(Store().Entries(), before) << "only the records go";
}

// newBest is what RecordWin returns and kept is what the store holds afterwards, which can change
// even when newBest is false.
struct WinCase {
    const char* what;
    LevelRecord win;
    bool newBest;
    LevelRecord kept;
};

// Seconds decide the return value and take the share with them, while stars keep the higher count
// on their own. So 9.0 seconds with 3 stars against 10.0 with 2 returns false, yet leaves 10.0,
// 0.5 and 3.
TEST_F(GameStatsTest, AWinIsANewBestOnlyWhenItShowsMoreSecondsLeft) {
    const LevelRecord best{10.0F, 0.5F, 2};
    const WinCase cases[] = {
        {"a tenth more", {10.1F, 0.505F, 2}, true, {10.1F, 0.505F, 2}},
        {"the same", best, false, best},
        {"a tenth less", {9.9F, 0.495F, 1}, false, best},
        {"a float's last bits more", {std::nextafter(10.0F, 11.0F), 0.5F, 2}, false, best},
        // Thresholds a level's row has changed since: the stars won stay won.
        {"more seconds, fewer stars", {12.0F, 0.6F, 1}, true, {12.0F, 0.6F, 2}},
        {"fewer seconds, more stars", {9.0F, 0.45F, 3}, false, {10.0F, 0.5F, 3}},
    };
    for (const WinCase& c : cases) {
        GameStats::SetLevelRecord(0, 4, best);
        EXPECT_EQ(GameStats::RecordWin(0, 4, c.win), c.newBest) << c.what;
        ExpectRecord(GameStats::GetLevelRecord(0, 4), c.kept, c.what);
    }

    EXPECT_TRUE(GameStats::RecordWin(0, 5, {3.0F, 0.2F, 1})) << "a first win";
    ExpectRecord(GameStats::GetLevelRecord(0, 5), {3.0F, 0.2F, 1}, "first win");
    GameStats::SetLevelRecord(0, 6, best);
    // Seven stars void the record, so a win with 3.0 seconds is a new best although 10.0 is still
    // stored, and its 1 star replaces the 7.
    SaveManager::SaveInt(kStarsKey + "0_6", 7);
    EXPECT_TRUE(GameStats::RecordWin(0, 6, {3.0F, 0.2F, 1})) << "over a damaged record";
    ExpectRecord(GameStats::GetLevelRecord(0, 6), {3.0F, 0.2F, 1}, "over a damaged record");
}

struct Damage {
    const char* what;
    std::function<void(engine::PreferenceStore&, const std::string&)> spoil;
};

// Each case damages a record of its own level: the warning comes once per level and run.
TEST_F(GameStatsTest, ADamagedRecordReadsAsNoneWithOneWarning) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // Each damage touches a single key, and that voids the whole record. An unshifted 3 stands for
    // 3 - 1294871, far below one star, and 90000 seconds is more than the 86400 in a day.
    const Damage cases[] = {
        {"stars missing", [](auto& store, const auto& id) { store.DeleteKey(kStarsKey + id); }},
        {"seconds missing", [](auto& store, const auto& id) { store.DeleteKey(kSecondsKey + id); }},
        {"no stars", [](auto&, const auto& id) { SaveManager::SaveInt(kStarsKey + id, 0); }},
        {"four stars", [](auto&, const auto& id) { SaveManager::SaveInt(kStarsKey + id, 4); }},
        {"stars as text",
         [](auto& store, const auto& id) { store.SetString(kStarsKey + id, "3"); }},
        {"stars unshifted", [](auto& store, const auto& id) { store.SetInt(kStarsKey + id, 3); }},
        {"seconds below 0",
         [](auto&, const auto& id) { SaveManager::SaveFloat(kSecondsKey + id, -1.0F); }},
        {"seconds past a day",
         [](auto&, const auto& id) { SaveManager::SaveFloat(kSecondsKey + id, 90000.0F); }},
        {"seconds not a number",
         [kNaN](auto&, const auto& id) { SaveManager::SaveFloat(kSecondsKey + id, kNaN); }},
        {"share above 1",
         [](auto&, const auto& id) { SaveManager::SaveFloat(kShareKey + id, 1.5F); }},
    };
    // The other tests here store no records in pack 97. A warning already given for one of their
    // levels in the same run therefore cannot use up one counted below.
    constexpr int kPack = 97;
    int level = 0;
    for (const Damage& c : cases) {
        GameStats::SetLevelRecord(kPack, level, {5.0F, 0.5F, 2});
        c.spoil(Store(), std::to_string(kPack) + "_" + std::to_string(level));
        engine::Log::Capture log;
        EXPECT_FALSE(GameStats::GetLevelRecord(kPack, level).has_value()) << c.what;
        EXPECT_FALSE(GameStats::GetLevelRecord(kPack, level).has_value()) << c.what;
        EXPECT_EQ(log.Count("Saved level record is damaged"), 1) << c.what;
        ++level;
    }
}

}  // namespace
