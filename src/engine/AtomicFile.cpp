#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace engine {

namespace {

// Enough tries that only a folder we cannot create in at all makes every one fail.
constexpr int kNameAttempts = 16;
constexpr mode_t kFileMode = 0644;

std::string Reason(int error) {
    return std::system_category().message(error);
}

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& reason) {
    throw std::runtime_error("Cannot write " + path.string() + ": " + reason);
}

// A hidden name beside the file with 64 random bits, so no one can plant anything there in
// advance.
std::filesystem::path TemporaryName(const std::filesystem::path& path) {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    std::array<char, 16> suffix{};
    const auto end = std::to_chars(suffix.data(), suffix.data() + suffix.size(), generator(), 16);
    std::filesystem::path name = path;
    name.replace_filename("." + path.filename().string() + ".tmp-" +
                          std::string(suffix.data(), end.ptr));
    return name;
}

// Owns the temporary until it has been renamed into place; removes it otherwise.
class Temporary final {
  public:
    explicit Temporary(const std::filesystem::path& target) {
        for (int attempt = 0; attempt < kNameAttempts && m_fd < 0; ++attempt) {
            m_path = TemporaryName(target);
            // O_EXCL never opens an existing name, link or not; O_NOFOLLOW says so twice.
            m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          kFileMode);
            if (m_fd < 0 && errno != EEXIST) {
                Fail(target, Reason(errno));
            }
        }
        if (m_fd < 0) {
            Fail(target, "no free temporary name");
        }
    }
    ~Temporary() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        if (!m_path.empty()) {
            ::unlink(m_path.c_str());
        }
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    // Zero on success, else the errno of the first step that failed.
    int WriteAndClose(std::span<const std::byte> bytes) {
        while (!bytes.empty()) {
            const ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written < 0) {
                return errno;
            }
            bytes = bytes.subspan(static_cast<std::size_t>(written));
        }
        if (::fsync(m_fd) != 0) {
            return errno;
        }
        const int closed = ::close(m_fd);
        m_fd = -1;
        return closed == 0 ? 0 : errno;
    }

    int RenameTo(const std::filesystem::path& target) {
        if (::rename(m_path.c_str(), target.c_str()) != 0) {
            return errno;
        }
        m_path.clear();
        return 0;
    }

  private:
    std::filesystem::path m_path;
    int m_fd = -1;
};

// Makes the rename itself survive a crash. Best effort: some file systems cannot sync a folder,
// and the file is already complete and in place.
void SyncFolder(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

void AtomicFile::Write(const std::filesystem::path& path, std::span<const std::byte> bytes) {
    Temporary temporary(path);
    if (const int error = temporary.WriteAndClose(bytes); error != 0) {
        Fail(path, Reason(error));
    }
    if (const int error = temporary.RenameTo(path); error != 0) {
        Fail(path, Reason(error));
    }
    SyncFolder(path);
}

void AtomicFile::Write(const std::filesystem::path& path, std::string_view text) {
    Write(path, std::as_bytes(std::span(text.data(), text.size())));
}

}  // namespace engine
