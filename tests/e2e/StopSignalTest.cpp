/*
 * Runs the built game headless as a child process and checks that an interrupt or terminate signal
 * ends it in an orderly way with its data kept. A scripted click changes one setting, and the test
 * polls the preference database from outside until the change is committed, so the signal is sent
 * only after there is something to lose. It then checks the exit code, the output and the recorded
 * input, and opens the same database in an engine of its own. That last step comes after the child
 * has been reaped, so the two never share the store.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "actors/AudioToggle.h"
#include "e2e/ConsentAnswered.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/TempFolder.h"
#include "services/SaveManager.h"

// POSIX leaves the declaration of this variable to the program; it hands the child the test's own
// environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Generous: a sanitizer build on a busy machine is slow, and nothing here measures speed.
constexpr auto kPatience = std::chrono::seconds(60);
constexpr auto kPoll = std::chrono::milliseconds(50);

// The stored value of one preference, read without disturbing the game that has the file open;
// none while the game has not committed it yet.
std::optional<int> StoredInt(const fs::path& database, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<int> value;
    // Read-only mode never creates the database, so polling before the game has made it just
    // yields no value.
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &select,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(select) == SQLITE_ROW) {
                value = sqlite3_column_int(select, 0);
            }
        }
        sqlite3_finalize(select);
    }
    // SQLite usually hands back a handle even when opening fails, so the close stands outside the
    // success branch; closing null does nothing.
    sqlite3_close(db);
    return value;
}

// The game as a child process, its output going to a file.
class GameProcess final {
  public:
    GameProcess(const std::vector<std::string>& arguments, const fs::path& output) {
        std::vector<std::string> argv{MEADOWDASH_EXE};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        // These pointers refer into the strings of argv, which must not change from here until the
        // spawn.
        std::vector<char*> raw;
        raw.reserve(argv.size() + 1);
        for (std::string& a : argv) {
            raw.push_back(a.data());
        }
        raw.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The order matters: stdout is opened on the file first, then stderr is made a copy of it,
        // so both streams land in one file.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (posix_spawn(&m_pid, MEADOWDASH_EXE, &actions, nullptr, raw.data(), environ) != 0) {
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~GameProcess() {
        if (Running()) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    // An ended child can be reaped only once, so its status is kept here and later calls answer
    // from it without waiting on the pid again.
    bool Running() {
        if (m_pid <= 0 || m_status) {
            return false;
        }
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_status = status;
            return false;
        }
        return true;
    }
    // Needs a started child: with the pid still -1, kill would address every process the user may
    // signal.
    void Signal(int signal) const { kill(m_pid, signal); }
    // The wait status once the process has ended within kPatience.
    std::optional<int> WaitForExit() {
        for (const auto until = Clock::now() + kPatience; Running() && Clock::now() < until;) {
            std::this_thread::sleep_for(kPoll);
        }
        // This last call also reaps a child that ended during the final sleep, which fills
        // m_status just before it is returned.
        return Running() ? std::nullopt : m_status;
    }

  private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
};

class StopSignalRun : public testing::TestWithParam<int> {
  protected:
    void SetUp() override { e2e_test::AnswerConsentBeforeTheRun(folder.Path()); }

    engine_test::TempFolder folder;
};

INSTANTIATE_TEST_SUITE_P(InterruptAndTerminate, StopSignalRun, testing::Values(SIGINT, SIGTERM),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == SIGINT ? "Interrupt" : "Terminate";
                         });

TEST_P(StopSignalRun, EndsTheRunCleanlyAndKeepsTheSettingsWrittenBefore) {
    // The sound button sits in the top-right corner of the main menu.
    const fs::path script = folder / "sound-off.txt";
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before the game starts.
    std::ofstream(script) << "0.10 pointer 1527 72 down\n0.20 pointer 1527 72 up\n";
    const fs::path output = folder / "output.txt";
    const fs::path database = folder / "preferences.db";
    const fs::path recording = folder / "recording.txt";
    GameProcess game({"--headless", "--frames", "100000000", "--data-dir", folder.Path().string(),
                      "--input-script", script.string(), "--record", recording.string()},
                     output);
    ASSERT_TRUE(game.Started());

    const int off = SaveManager::encrypt(1);
    // Stops early when the game exits, so a crash at startup does not cost the whole wait.
    for (const auto until = Clock::now() + kPatience;
         game.Running() && StoredInt(database, std::string(AudioToggle::m_saveKey)) != off &&
         Clock::now() < until;) {
        std::this_thread::sleep_for(kPoll);
    }
    ASSERT_TRUE(game.Running()) << "the game ended before the signal";
    ASSERT_EQ(StoredInt(database, std::string(AudioToggle::m_saveKey)), off)
        << "the click on the sound button was never saved";

    game.Signal(GetParam());
    const std::optional<int> status = game.WaitForExit();
    ASSERT_TRUE(status.has_value()) << "the game did not stop";
    ASSERT_TRUE(WIFEXITED(*status)) << "the signal killed the game instead of ending the run";
    // The shell convention for a signal: 128 + 2 = 130 for SIGINT, 128 + 15 = 143 for SIGTERM.
    EXPECT_EQ(WEXITSTATUS(*status), 128 + GetParam());
    std::ostringstream printed;
    printed << std::ifstream(output).rdbuf();
    EXPECT_EQ(printed.str(), "");
    // The session is recorded up to the frame the signal ended.
    std::ostringstream recorded;
    recorded << std::ifstream(recording).rdbuf();
    const std::string text = recorded.str();
    EXPECT_EQ(text.rfind("seed ", 0), 0U) << text;
    // The recording writes times with three decimals, so the script's 0.10 comes back as 0.100.
    EXPECT_NE(text.find("\n0.100 pointer 1527 72 down\n0.200 pointer 1527 72 up\n"),
              std::string::npos)
        << text;
    EXPECT_TRUE(text.ends_with(" quit\n")) << text;

    // The store opens as it was left: not moved aside as damaged, the sound still off.
    const engine::Log::Capture log;
    // Created after the log capture, so that anything logged while the store opens is caught.
    engine::Engine engine;
    engine.UsePreferenceStore(std::make_unique<engine::PreferenceStore>(database));
    EXPECT_FALSE(AudioToggle::IsOn());
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos);
    }
}

}  // namespace
