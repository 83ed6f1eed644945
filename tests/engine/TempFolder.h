/*
 * Ties a scratch folder on disk to the lifetime of an object, so a test can write files without
 * cleaning up by hand.
 */
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace engine_test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder final {
  public:
    TempFolder() {
        // The process id separates programs running at once, and the counter separates folders
        // made at the same clock reading.
        static std::atomic<int> counter{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        m_path = std::filesystem::temp_directory_path() /
                 ("meadowdash-test-" + std::to_string(::getpid()) + "-" + std::to_string(stamp) +
                  "-" + std::to_string(counter++));
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        // The overload taking an error code does not throw on file system errors; an exception
        // leaving a destructor would end the program.
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    // A copy would delete the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& child) const {
        return m_path / child;
    }

  private:
    std::filesystem::path m_path;
};

}  // namespace engine_test
