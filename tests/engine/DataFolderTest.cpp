/*
 * Checks which folder the saves go to, from MEADOWDASH_DATA_DIR, XDG_DATA_HOME and HOME, and that
 * a folder chosen in code comes before all of them. Table rows and the missing-HOME test go
 * through DataFolder::Default(), while the last test goes through DataFolder::Path(), which looks
 * at the folder given to SetPath first. That choice and the environment are shared by the whole
 * process, so a test has to set what it needs and undo its choice.
 */
#include "engine/DataFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/PasswdHome.h"
#include "engine/ScopedEnv.h"

namespace engine {
namespace {

// Fields left at nullopt or "" are skipped in the expected result: dataDir "" with xdgDataHome
// "/xdg" gives /xdg/meadowdash. The override "/saves" is used without a subfolder.
struct DataFolderCase {
    const char* name;
    std::optional<std::string> dataDir;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::string expected;
};

class DataFolderDefaultTest : public ::testing::TestWithParam<DataFolderCase> {};

TEST_P(DataFolderDefaultTest, FollowsTheEnvironment) {
    const DataFolderCase& c = GetParam();
    const engine_test::ScopedEnv dataDir("MEADOWDASH_DATA_DIR", c.dataDir);
    const engine_test::ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    const engine_test::ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DataFolder::Default(), std::filesystem::path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Environment, DataFolderDefaultTest,
    ::testing::Values(DataFolderCase{"Override", "/saves", "/xdg", "/home/u", "/saves"},
                      DataFolderCase{"Xdg", std::nullopt, "/xdg", "/home/u", "/xdg/meadowdash"},
                      DataFolderCase{"EmptyOverride", "", "/xdg", "/home/u", "/xdg/meadowdash"},
                      DataFolderCase{"EmptyXdg", std::nullopt, "", "/home/u",
                                     "/home/u/.local/share/meadowdash"},
                      // A relative XDG_DATA_HOME is to be ignored.
                      DataFolderCase{"RelativeXdg", std::nullopt, "rel/xdg", "/home/u",
                                     "/home/u/.local/share/meadowdash"},
                      DataFolderCase{"Home", std::nullopt, std::nullopt, "/home/u",
                                     "/home/u/.local/share/meadowdash"}),
    [](const ::testing::TestParamInfo<DataFolderCase>& info) { return info.param.name; });

// Saves in a shared temporary folder could be planted or read by another user first.
TEST(DataFolderTest, WithoutHomeTheSavesGoToTheUsersHomeFromThePasswordDatabase) {
    const engine_test::ScopedEnv dataDir("MEADOWDASH_DATA_DIR", std::nullopt);
    const engine_test::ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    const std::filesystem::path home = engine_test::PasswdHome();
    // An empty home would make the expected path relative, so nothing below would be worth
    // comparing.
    ASSERT_FALSE(home.empty());
    for (const std::optional<std::string>& unset :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        const engine_test::ScopedEnv noHome("HOME", unset);
        EXPECT_EQ(DataFolder::Default(), home / ".local" / "share" / "meadowdash");
    }
}

// Setting the variable as well gives both sources an answer, so the first check shows which one
// wins and the second which one is left.
TEST(DataFolderTest, ChosenFolderWinsOverTheDefault) {
    const engine_test::ScopedEnv dataDir("MEADOWDASH_DATA_DIR", "/from-env");
    DataFolder::SetPath("/from-option");
    EXPECT_EQ(DataFolder::Path(), "/from-option");
    // An empty path withdraws the choice. It also keeps "/from-option" from reaching later tests;
    // the check above is an EXPECT, so this line runs even when that one fails.
    DataFolder::SetPath({});
    EXPECT_EQ(DataFolder::Path(), "/from-env");
}

}  // namespace
}  // namespace engine
