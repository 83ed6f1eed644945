/*
 * Opens and reads regular files up to a byte limit and reports failures as short phrases. Open
 * applies the same test, Fits, twice: to the path, then to the descriptor it obtained. Read takes
 * its descriptor from Open, owns it from then on and closes it before returning. Phrases pass
 * through Tell, which drops them when the caller gave no string.
 */
#include "engine/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>
#include <utility>

namespace engine {

namespace {

void Tell(std::string* problem, std::string text) {
    if (problem != nullptr) {
        *problem = std::move(text);
    }
}

std::string Unreadable(int error) {
    return "cannot be read (" + std::system_category().message(error) + ")";
}

// Whether what stat found may be read; tells why not otherwise.
bool Fits(const struct stat& info, std::uint64_t maxBytes, std::string* problem) {
    if (S_ISDIR(info.st_mode)) {
        Tell(problem, "is a folder");
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        Tell(problem, "is not a regular file");
        return false;
    }
    // A file of exactly maxBytes passes; one byte more is refused.
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        Tell(problem,
             std::string(RegularFile::kTooLarge) + " " + std::to_string(maxBytes) + " bytes");
        return false;
    }
    return true;
}

}  // namespace

int RegularFile::Open(const std::filesystem::path& path, std::uint64_t maxBytes,
                      std::string* problem) {
    struct stat info {};
    // Looked at before opening, so that a device is never opened at all.
    if (::stat(path.c_str(), &info) != 0) {
        // ENOTDIR counts as missing too: a parent in the path is itself a file, so nothing can
        // exist below it.
        Tell(problem, errno == ENOENT || errno == ENOTDIR ? kMissing : Unreadable(errno));
        return -1;
    }
    if (!Fits(info, maxBytes, problem)) {
        return -1;
    }
    // O_NONBLOCK keeps the open from waiting for a writer if a FIFO has appeared at the path since
    // the stat.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        Tell(problem, errno == ENOENT ? kMissing : Unreadable(errno));
        return -1;
    }
    // What was opened may not be what was looked at.
    std::string why;
    // The flags are fetched so that O_NONBLOCK alone can be cleared once the descriptor passes,
    // giving the caller ordinary blocking reads. From here a non-empty why is the sign of failure.
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &info) != 0) {
        why = Unreadable(errno);
    } else if (Fits(info, maxBytes, &why) &&
               (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)) {
        why = Unreadable(errno);
    }
    if (!why.empty()) {
        Tell(problem, std::move(why));
        ::close(fd);
        return -1;
    }
    return fd;
}

std::optional<std::string> RegularFile::Read(const std::filesystem::path& path,
                                             std::uint64_t maxBytes, std::string* problem) {
    const int fd = Open(path, maxBytes, problem);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string bytes;
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            // A signal interrupted the read before any data arrived, so it is simply tried again.
            continue;
        }
        if (got < 0) {
            Tell(problem, Unreadable(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer.data(), static_cast<std::size_t>(got));
        // A file that grows while it is read is held to the limit all the same.
        if (bytes.size() > maxBytes) {
            Tell(problem, std::string(kTooLarge) + " " + std::to_string(maxBytes) + " bytes");
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    // An empty file gives an empty string, which callers can tell from the nullopt of a failure.
    return bytes;
}

}  // namespace engine
