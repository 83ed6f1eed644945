/*
 * Checks how the folder for saved data is chosen: from the environment by default, or from a path
 * set in code. The table fixes three variables per case through scoped guards and compares the
 * default. The last test covers the explicit path, which is static state shared by the whole
 * process and so has to be cleared again.
 */
#include "engine/DataFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/ScopedEnv.h"

namespace engine {
namespace {

struct DataFolderCase {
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

// An empty variable is passed over like an unset one, and the home fallback goes through
// ".local/share" before the subfolder is added.
INSTANTIATE_TEST_SUITE_P(
    Environment, DataFolderDefaultTest,
    ::testing::Values(
        DataFolderCase{"/saves", "/xdg", "/home/u", "/saves"},
        DataFolderCase{std::nullopt, "/xdg", "/home/u", "/xdg/meadowdash"},
        DataFolderCase{"", "/xdg", "/home/u", "/xdg/meadowdash"},
        DataFolderCase{std::nullopt, "", "/home/u", "/home/u/.local/share/meadowdash"},
        // A relative XDG_DATA_HOME is to be ignored.
        DataFolderCase{std::nullopt, "rel/xdg", "/home/u", "/home/u/.local/share/meadowdash"},
        DataFolderCase{std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/meadowdash"}));

TEST(DataFolderTest, ChosenFolderWinsOverTheDefault) {
    const engine_test::ScopedEnv dataDir("MEADOWDASH_DATA_DIR", "/from-env");
    DataFolder::SetPath("/from-option");
    EXPECT_EQ(DataFolder::Path(), "/from-option");
    // An empty path withdraws the choice, so the environment decides again and later tests do not
    // inherit "/from-option".
    DataFolder::SetPath({});
    EXPECT_EQ(DataFolder::Path(), "/from-env");
}

}  // namespace
}  // namespace engine
