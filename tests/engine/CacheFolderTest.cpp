/*
 * Checks how the default cache folder is chosen from three environment variables. Each case fixes
 * all three through scoped guards before asking for the folder, so the developer's own settings do
 * not decide the result. The guards are locals and must stay alive until the comparison is done.
 */
#include "engine/CacheFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/ScopedEnv.h"

namespace engine {
namespace {

struct CacheFolderCase {
    std::optional<std::string> cacheDir;
    std::optional<std::string> xdgCacheHome;
    std::optional<std::string> home;
    std::string expected;
};

class CacheFolderDefaultTest : public ::testing::TestWithParam<CacheFolderCase> {};

TEST_P(CacheFolderDefaultTest, FollowsTheEnvironment) {
    const CacheFolderCase& c = GetParam();
    const engine_test::ScopedEnv cacheDir("MEADOWDASH_CACHE_DIR", c.cacheDir);
    const engine_test::ScopedEnv xdg("XDG_CACHE_HOME", c.xdgCacheHome);
    const engine_test::ScopedEnv home("HOME", c.home);
    EXPECT_EQ(CacheFolder::Default(), std::filesystem::path(c.expected));
}

// The dedicated variable is used as it stands, while the fallbacks get a subfolder: "/xdg" becomes
// "/xdg/meadowdash". An empty value counts as no answer, so the next variable is tried.
INSTANTIATE_TEST_SUITE_P(
    Environment, CacheFolderDefaultTest,
    ::testing::Values(CacheFolderCase{"/cache", "/xdg", "/home/u", "/cache"},
                      CacheFolderCase{"", "/xdg", "/home/u", "/xdg/meadowdash"},
                      CacheFolderCase{std::nullopt, "", "/home/u", "/home/u/.cache/meadowdash"},
                      // A relative XDG_CACHE_HOME is to be ignored.
                      CacheFolderCase{std::nullopt, "rel/xdg", "/home/u",
                                      "/home/u/.cache/meadowdash"},
                      // Nowhere to keep it: no cache rather than a guess.
                      CacheFolderCase{std::nullopt, std::nullopt, std::nullopt, ""}));

}  // namespace
}  // namespace engine
