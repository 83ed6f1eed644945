/*
 * Addresses are handed to an outside program here, and the way that program ends decides whether
 * the address counts as opened. Spawn starts a real child, polling turns its exit into a launch
 * state, and the opener holds each launch until a poll finds it ended. Short shell commands take
 * the place of a browser, and /proc is searched for children nobody waited for. Where timing
 * matters, the launcher returns a state that the test sets by hand.
 */
#include "engine/UrlOpener.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"

namespace {

using engine::UrlOpener;
using LaunchState = UrlOpener::LaunchState;

// This process's children that have ended but were never waited for.
int ZombieChildren() {
    int zombies = 0;
    // Linux lists children under the thread that started them, so the lists of all threads are
    // read.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream children(task.path() / "children");
        int pid = 0;
        while (children >> pid) {
            std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
            std::string line;
            std::getline(stat, line);
            // "pid (name) S ...": the state follows the name's closing parenthesis.
            const auto close = line.rfind(')');
            // The state stands two places after the parenthesis: in "12 (sh) Z" that is index 6,
            // with Z at 8. Searching from the right matters because a program's name may itself
            // contain a parenthesis.
            if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z') {
                ++zombies;
            }
        }
    }
    return zombies;
}

// Not every kernel provides this list. Without it the zombie count would be 0 whatever happened,
// so callers ask here first. The main thread's id equals the process id.
bool ChildrenListed() {
    return std::filesystem::exists("/proc/self/task/" + std::to_string(::getpid()) + "/children");
}

// Polls the launch until it ends; real children end within milliseconds.
LaunchState Settle(UrlOpener::Launch& launch) {
    // At most 500 waits of 10 milliseconds, about five seconds; a child that hangs then fails the
    // test as still running and does not stall it.
    for (int i = 0; i < 500 && launch.Poll() == LaunchState::Running; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return launch.Poll();
}

// The opener is told the same time at every poll, however long the child really takes, so a
// failure here counts as one right after the start.
void Settle(UrlOpener& opener, double now = 0.0) {
    for (int i = 0; i < 500 && opener.Running() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        opener.Poll(now);
    }
}

TEST(UrlOpenerLaunch, TheHandlersExitStatusSaysWhetherItOpenedAndItIsReaped) {
    if (!ChildrenListed()) {
        GTEST_SKIP() << "this kernel does not list a process's children";
    }
    struct Case {
        std::vector<std::string> argv;
        LaunchState outcome;
    };
    // In the third case $$ is the shell's own process id, so it dies by a signal and has no exit
    // status at all. A program that does not exist still gives a launch, which ends as failed.
    const std::vector<Case> cases = {
        {{"sh", "-c", "exit 0"}, LaunchState::Opened},
        {{"sh", "-c", "exit 3"}, LaunchState::Failed},
        {{"sh", "-c", "kill -9 $$"}, LaunchState::Failed},
        {{"meadowdash-no-such-opener"}, LaunchState::Failed},
    };
    for (const Case& c : cases) {
        UrlOpener::Launch launch = UrlOpener::Spawn(c.argv);
        EXPECT_EQ(Settle(launch), c.outcome) << c.argv.back();
        EXPECT_EQ(ZombieChildren(), 0) << c.argv.back();
    }
}

// The opener as the game uses it, with xdg-open swapped for a stand-in of the given exit status.
class UrlOpenerTest : public testing::Test {
  protected:
    // The address follows the script as an extra argument, which sh takes as $0 and does not run.
    // Call this once in a test, since each call adds another listener and a failure would be
    // recorded twice.
    void UseHandlerExiting(int status) {
        opener.SetLauncher([status](const std::vector<std::string>& argv) {
            return UrlOpener::Spawn({"sh", "-c", "exit " + std::to_string(status), argv.back()});
        });
        opener.OnFailed.Add([this](const std::string& url) { failed.push_back(url); });
    }

    UrlOpener opener;
    std::vector<std::string> failed;
};

TEST_F(UrlOpenerTest, AHandlerThatEndsInFailureIsAnnouncedOnceAndLeavesNoChildBehind) {
    UseHandlerExiting(4);
    engine::Log::Capture capture;
    // True means only that the handler was started; its failure becomes known at a later poll.
    EXPECT_TRUE(opener.Open("mailto:team@example.org?subject=Hi"));
    EXPECT_EQ(opener.Running(), 1U);
    EXPECT_TRUE(failed.empty());
    Settle(opener);
    EXPECT_EQ(opener.Running(), 0U);
    EXPECT_EQ(failed, std::vector<std::string>{"mailto:team@example.org?subject=Hi"});
    EXPECT_EQ(capture.Count("could not open the address"), 1);
    // The launch has already been dropped, so one more poll must not announce the failure again.
    opener.Poll(1.0);
    EXPECT_EQ(failed.size(), 1U);
    if (ChildrenListed()) {
        EXPECT_EQ(ZombieChildren(), 0);
    }
}

TEST_F(UrlOpenerTest, AHandlerThatOpenedIsReapedWithoutAWord) {
    UseHandlerExiting(0);
    EXPECT_TRUE(opener.Open("https://example.org/"));
    Settle(opener);
    EXPECT_EQ(opener.Running(), 0U);
    EXPECT_TRUE(failed.empty());
    if (ChildrenListed()) {
        EXPECT_EQ(ZombieChildren(), 0);
    }
}

TEST_F(UrlOpenerTest, RefusedAddressesAndHandlersThatCannotStartAreAnnouncedAtOnce) {
    opener.OnFailed.Add([this](const std::string& url) { failed.push_back(url); });
    // A launcher may return false in place of a launch to say that nothing was started.
    opener.SetLauncher([](const std::vector<std::string>&) { return false; });
    engine::Log::Capture capture;
    EXPECT_FALSE(opener.Open("https://example.org/"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    // Both announcements arrive without any poll, in the order of the calls.
    EXPECT_EQ(failed, (std::vector<std::string>{"https://example.org/", "file:///etc/passwd"}));
    EXPECT_EQ(opener.Running(), 0U);
    // One entry for two failures: the file address is turned down before the launcher is asked.
    EXPECT_EQ(capture.Count("could not be started"), 1);
}

TEST_F(UrlOpenerTest, AFailureLongAfterTheStartIsNotTheAddresssFault) {
    // A browser run in the foreground exits badly when the player closes it, much later.
    LaunchState state = LaunchState::Running;
    // The launch reads the state by reference, so the test decides when the handler ends.
    opener.SetLauncher([&state](const std::vector<std::string>&) {
        return UrlOpener::Launch([&state] { return state; });
    });
    opener.OnFailed.Add([this](const std::string& url) { failed.push_back(url); });
    // Gives the opener its clock before opening, so that the launch is counted from 100.
    opener.Poll(100.0);
    EXPECT_TRUE(opener.Open("https://example.org/"));
    // The window has passed while the handler still runs, and the launch is kept so that its end
    // can still be noticed.
    opener.Poll(100.0 + UrlOpener::kFailureWindow + 1.0);
    EXPECT_EQ(opener.Running(), 1U);
    state = LaunchState::Failed;
    // The failure comes two seconds after the window closed: the launch is dropped, but no
    // listener hears of it.
    opener.Poll(100.0 + UrlOpener::kFailureWindow + 2.0);
    EXPECT_EQ(opener.Running(), 0U);
    EXPECT_TRUE(failed.empty());
}

}  // namespace
