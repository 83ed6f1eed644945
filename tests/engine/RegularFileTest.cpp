/*
 * Paths are opened and read here only when they lead to a regular file within a byte limit. One
 * table runs through Read, pairing each path with the exact content or the exact problem text,
 * inside a guard that notices a call that blocks. The second test takes a descriptor from Open and
 * looks at its flags and its content before closing it itself.
 */
#include "engine/RegularFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/PlantedFifo.h"
#include "engine/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(RegularFileTest, ReadsOnlyARegularFileWithinTheLimitAndSaysWhyNotOtherwise) {
    const engine_test::TempFolder folder;
    std::ofstream(folder / "ten.txt") << "0123456789";
    fs::create_directories(folder / "folder");
    const engine_test::PlantedFifo fifo(folder / "fifo");
    fs::create_symlink(folder / "fifo", folder / "link-to-fifo");
    fs::create_symlink("/dev/zero", folder / "link-to-device");
    fs::create_symlink(folder / "ten.txt", folder / "link-to-file");
    const struct {
        fs::path path;
        // The limit is inclusive: the ten bytes of ten.txt pass with 10 and are refused with 9.
        std::uint64_t limit;
        std::optional<std::string> read;
        std::string problem;
    } cases[] = {
        {folder / "ten.txt", 10, "0123456789", ""},
        {folder / "link-to-file", 10, "0123456789", ""},
        {folder / "ten.txt", 9, std::nullopt, "is larger than 9 bytes"},
        {folder / "missing.txt", 10, std::nullopt, "does not exist"},
        {folder / "ten.txt" / "below", 10, std::nullopt, "does not exist"},
        {"", 10, std::nullopt, "does not exist"},
        {folder / "folder", 10, std::nullopt, "is a folder"},
        {folder / "fifo", 10, std::nullopt, "is not a regular file"},
        {folder / "link-to-fifo", 10, std::nullopt, "is not a regular file"},
        {"/dev/zero", 10, std::nullopt, "is not a regular file"},
        {folder / "link-to-device", 10, std::nullopt, "is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        // Starts empty because the successful cases expect an empty problem after the call.
        std::string problem;
        std::optional<std::string> read;
        EXPECT_TRUE(fifo.ReturnsWithoutBlocking(
            [&] { read = RegularFile::Read(c.path, c.limit, &problem); }));
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(problem, c.problem);
    }
}

TEST(RegularFileTest, AnOpenedFileReadsBlockingAndIsTheCallersToClose) {
    const engine_test::TempFolder folder;
    std::ofstream(folder / "a.txt") << "abc";
    const int fd = RegularFile::Open(folder / "a.txt", 3);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    // Close-on-exec keeps the descriptor from leaking into programs that this process starts.
    EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    // One byte more than the file holds, so a count of 3 shows that the end of the file stopped
    // the read, not the end of the buffer.
    char bytes[4] = {};
    EXPECT_EQ(::read(fd, bytes, sizeof bytes), 3);
    ::close(fd);
}

}  // namespace
}  // namespace engine
