#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <utility>

namespace engine_test {

// A FIFO planted where a file is expected. Work that would block on it is set free, so that a
// test of it fails rather than hangs.
class PlantedFifo final {
  public:
    explicit PlantedFifo(std::filesystem::path path) : m_path(std::move(path)) {
        ::mkfifo(m_path.c_str(), 0644);
    }
    const std::filesystem::path& Path() const { return m_path; }

    // Whether work returned within a few seconds. If not, a writer comes and goes on the FIFO,
    // which lets an open or read blocked on it go on, and the work is waited for.
    template <class Work>
    bool ReturnsWithoutBlocking(Work work) const {
        std::future<void> done = std::async(std::launch::async, std::move(work));
        if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
            done.get();
            return true;
        }
        while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
            const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ::close(fd);
            }
        }
        return false;
    }

  private:
    std::filesystem::path m_path;
};

}  // namespace engine_test
