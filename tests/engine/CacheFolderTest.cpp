/*
 * Checks which folder the cache gets for given values of MEADOWDASH_CACHE_DIR, XDG_CACHE_HOME and
 * HOME. A table-driven test sets the three variables from a row and compares
 * CacheFolder::Default() with the path in that row; a separate test covers a missing or empty
 * HOME, where the expected home comes from the password database. The environment is shared by the
 * whole process, so each test sets every variable the result depends on first.
 */
#include "engine/CacheFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/PasswdHome.h"
#include "engine/ScopedEnv.h"

namespace engine {
namespace {

// An empty string and nullopt are different inputs, yet both are expected to fall through to the
// next variable: cacheDir "" with xdgCacheHome "/xdg" gives /xdg/meadowdash. The override is taken
// as it is, so "/cache" gains no subfolder.
struct CacheFolderCase {
    const char* name;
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

INSTANTIATE_TEST_SUITE_P(
    Environment, CacheFolderDefaultTest,
    ::testing::Values(CacheFolderCase{"Override", "/cache", "/xdg", "/home/u", "/cache"},
                      CacheFolderCase{"EmptyOverride", "", "/xdg", "/home/u", "/xdg/meadowdash"},
                      CacheFolderCase{"EmptyXdg", std::nullopt, "", "/home/u",
                                      "/home/u/.cache/meadowdash"},
                      // A relative XDG_CACHE_HOME is to be ignored.
                      CacheFolderCase{"RelativeXdg", std::nullopt, "rel/xdg", "/home/u",
                                      "/home/u/.cache/meadowdash"}),
    [](const ::testing::TestParamInfo<CacheFolderCase>& info) { return info.param.name; });

// Without HOME the user's home is still known to the system; /tmp or the like never stands in.
TEST(CacheFolderTest, WithoutHomeTheCacheGoesToTheUsersHomeFromThePasswordDatabase) {
    const engine_test::ScopedEnv cacheDir("MEADOWDASH_CACHE_DIR", std::nullopt);
    const engine_test::ScopedEnv xdg("XDG_CACHE_HOME", std::nullopt);
    const std::filesystem::path home = engine_test::PasswdHome();
    // With an empty home the expected path would shrink to the relative .cache/meadowdash, so the
    // test stops here.
    ASSERT_FALSE(home.empty());
    for (const std::optional<std::string>& unset :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        const engine_test::ScopedEnv noHome("HOME", unset);
        EXPECT_EQ(CacheFolder::Default(), home / ".cache" / "meadowdash");
    }
}

}  // namespace
}  // namespace engine
