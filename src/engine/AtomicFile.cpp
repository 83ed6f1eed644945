#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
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
constexpr const char* kTemporaryMark = ".tmp-";

std::string Reason(int error) {
    return std::system_category().message(error);
}

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& reason) {
    throw std::runtime_error("Cannot write " + path.string() + ": " + reason);
}

std::string TemporaryPrefix(const std::filesystem::path& path) {
    return "." + path.filename().string() + kTemporaryMark;
}

// A hidden name beside the file with 64 random bits, so no one can plant anything there in
// advance.
std::filesystem::path TemporaryName(const std::filesystem::path& path) {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    std::array<char, 16> suffix{};
    const auto end = std::to_chars(suffix.data(), suffix.data() + suffix.size(), generator(), 16);
    std::filesystem::path name = path;
    name.replace_filename(TemporaryPrefix(path) + std::string(suffix.data(), end.ptr));
    return name;
}

// What lies at path (links followed) when it is something Write must not replace.
std::optional<std::string> Occupied(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return S_ISDIR(info.st_mode) ? "is a folder" : "is not a regular file";
}

// Owns the temporary until it has been renamed into place; removes it otherwise. It is locked
// while it lives, which tells a later RemoveAbandoned that its writer is still at work.
class Temporary final {
  public:
    // Zero on success, else the errno that stopped every attempt.
    int Create(const std::filesystem::path& target) {
        for (int attempt = 0; attempt < kNameAttempts && m_fd < 0; ++attempt) {
            m_path = TemporaryName(target);
            // O_EXCL never opens an existing name, link or not; O_NOFOLLOW says so twice.
            m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          kFileMode);
            if (m_fd < 0 && errno != EEXIST) {
                const int error = errno;
                m_path.clear();
                return error;
            }
        }
        if (m_fd < 0) {
            m_path.clear();
            return EEXIST;
        }
        ::flock(m_fd, LOCK_EX | LOCK_NB);
        return 0;
    }
    ~Temporary() {
        if (!m_path.empty()) {
            ::unlink(m_path.c_str());
        }
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Temporary() = default;
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    // Zero on success, else the errno of the write that failed. The file stays open (and
    // locked) until it is in place.
    int Append(std::span<const std::byte> bytes) const {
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
        return 0;
    }
    int Sync() const { return ::fsync(m_fd) == 0 ? 0 : errno; }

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

// A temporary is abandoned when it is a plain file that no writer holds locked.
void RemoveIfAbandoned(const std::filesystem::path& temporary) {
    const int fd = ::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        ::unlink(temporary.c_str());
    }
    ::close(fd);
}

}  // namespace

void AtomicFile::Write(const std::filesystem::path& path, std::span<const std::byte> bytes) {
    Write(path, [bytes](const Sink& sink) { sink(bytes); });
}

void AtomicFile::Write(const std::filesystem::path& path,
                       const std::function<void(const Sink&)>& produce) {
    if (const std::optional<std::string> occupied = Occupied(path)) {
        Fail(path, "it " + *occupied);
    }
    RemoveAbandoned(path);
    Temporary temporary;
    if (const int error = temporary.Create(path); error != 0) {
        Fail(path, error == EEXIST ? "no free temporary name" : Reason(error));
    }
    int error = 0;
    produce([&temporary, &error](std::span<const std::byte> piece) {
        if (error == 0) {
            error = temporary.Append(piece);
        }
    });
    if (error == 0) {
        error = temporary.Sync();
    }
    if (error != 0) {
        Fail(path, Reason(error));
    }
    if (const int renamed = temporary.RenameTo(path); renamed != 0) {
        Fail(path, Reason(renamed));
    }
    SyncFolder(path);
}

void AtomicFile::Write(const std::filesystem::path& path, std::string_view text) {
    Write(path, std::as_bytes(std::span(text.data(), text.size())));
}

std::optional<std::string> AtomicFile::CannotWrite(const std::filesystem::path& path) {
    if (std::optional<std::string> occupied = Occupied(path)) {
        return occupied;
    }
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        return errno == ENOENT
                   ? "the folder '" + folder.string() + "' does not exist"
                   : "the folder '" + folder.string() + "' cannot be used (" + Reason(errno) + ")";
    }
    if (!S_ISDIR(info.st_mode)) {
        return "'" + folder.string() + "' is not a folder";
    }
    Temporary probe;
    if (const int error = probe.Create(path); error == ENAMETOOLONG) {
        return std::string("the name is too long");
    } else if (error != 0) {
        return "the folder '" + folder.string() + "' cannot be written (" + Reason(error) + ")";
    }
    return std::nullopt;
}

void AtomicFile::RemoveAbandoned(const std::filesystem::path& path) {
    const std::string prefix = TemporaryPrefix(path);
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            RemoveIfAbandoned(entry.path());
        }
    }
}

}  // namespace engine
