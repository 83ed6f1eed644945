#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>

namespace testing_support {

// Another program that holds a store's file: a child process that opens it in SQLite's exclusive
// locking mode, so that nobody else may read or write it by the usual means, until Release (or
// the end of the object). The file must exist as a store already.
class ExclusivelyHeldStore final {
  public:
    explicit ExclusivelyHeldStore(const std::filesystem::path& file) {
        std::array<int, 2> ready{};
        std::array<int, 2> release{};
        if (::pipe(ready.data()) != 0 || ::pipe(release.data()) != 0) {
            ADD_FAILURE() << "no pipes";
            return;
        }
        m_child = ::fork();
        if (m_child == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            sqlite3* db = nullptr;
            const bool held =
                sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr,
                             nullptr, nullptr) == SQLITE_OK;
            const char answer = held ? 'y' : 'n';
            [[maybe_unused]] const auto written = ::write(ready[1], &answer, 1);
            char go = 0;
            [[maybe_unused]] const auto read = ::read(release[0], &go, 1);
            sqlite3_close(db);
            ::_exit(held ? 0 : 1);
        }
        ::close(ready[1]);
        ::close(release[0]);
        m_release = release[1];
        char answer = 0;
        const bool answered = ::read(ready[0], &answer, 1) == 1;
        ::close(ready[0]);
        EXPECT_TRUE(answered && answer == 'y') << "the file could not be held";
    }
    ~ExclusivelyHeldStore() { Release(); }
    ExclusivelyHeldStore(const ExclusivelyHeldStore&) = delete;
    ExclusivelyHeldStore& operator=(const ExclusivelyHeldStore&) = delete;

    // Returns once the other program has closed the file.
    void Release() {
        if (m_child <= 0) {
            return;
        }
        ::close(m_release);
        int status = -1;
        ::waitpid(m_child, &status, 0);
        m_child = -1;
    }

  private:
    pid_t m_child = -1;
    int m_release = -1;
};

}  // namespace testing_support
