#include "engine/AtomicFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/PlantedFifo.h"
#include "engine/TempFolder.h"
#include "support/ReadFile.h"

namespace engine {
namespace {

std::set<std::string> Names(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class AtomicFileTest : public ::testing::Test {
  protected:
    engine_test::TempFolder m_folder;
    std::filesystem::path m_file = m_folder / "shot.png";
};

TEST_F(AtomicFileTest, CreatesAndReplacesTheFileLeavingNothingElse) {
    AtomicFile::Write(m_file, "first");
    EXPECT_EQ(testing_support::ReadFile(m_file), "first");
    const std::string binary("\0\xFF\x01", 3);
    AtomicFile::Write(m_file, std::as_bytes(std::span(binary.data(), binary.size())));
    EXPECT_EQ(testing_support::ReadFile(m_file), binary);
    AtomicFile::Write(m_file, "");
    EXPECT_EQ(std::filesystem::file_size(m_file), 0U);
    EXPECT_EQ(Names(m_folder.Path()), std::set<std::string>{"shot.png"});
}

// Someone who can write to the folder plants links where a fixed temporary name would be, or at
// the file itself, aiming at a file of the user's that must not be overwritten.
TEST_F(AtomicFileTest, PlantedLinksAreNeverFollowed) {
    const std::filesystem::path victim = m_folder / "victim.txt";
    std::ofstream(victim) << "precious";
    const std::set<std::string> planted = {"shot.png.tmp", ".shot.png.tmp", "shot.png~",
                                           "shot.png.new", ".shot.png.tmp-0000000000000000"};
    for (const std::string& name : planted) {
        std::filesystem::create_symlink(victim, m_folder / name);
    }
    std::filesystem::create_symlink(victim, m_file);

    AtomicFile::Write(m_file, "picture");

    EXPECT_EQ(testing_support::ReadFile(victim), "precious");
    for (const std::string& name : planted) {
        EXPECT_TRUE(std::filesystem::is_symlink(m_folder / name)) << name;
        EXPECT_EQ(std::filesystem::read_symlink(m_folder / name), victim) << name;
    }
    // The link at the file's own name is replaced, not written through.
    EXPECT_FALSE(std::filesystem::is_symlink(m_file));
    EXPECT_EQ(testing_support::ReadFile(m_file), "picture");
    std::set<std::string> expected = planted;
    expected.insert({"shot.png", "victim.txt"});
    EXPECT_EQ(Names(m_folder.Path()), expected);
}

TEST_F(AtomicFileTest, FailuresThrowNamingThePathAndLeaveNothingBehind) {
    const std::filesystem::path missing = m_folder / "no-such-folder" / "shot.png";
    try {
        AtomicFile::Write(missing, "picture");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(missing.string()), std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));

    // A folder in the way fails only at the rename, after the temporary was written.
    std::filesystem::create_directories(m_file / "inside");
    EXPECT_THROW(AtomicFile::Write(m_file, "picture"), std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_directory(m_file / "inside"));
    EXPECT_EQ(Names(m_folder.Path()), std::set<std::string>{"shot.png"});
}

// Only a regular file or a free name is replaced: as root, a rename over /dev/null would
// replace the system's.
TEST_F(AtomicFileTest, ADeviceFifoOrFolderAtTheNameIsLeftAsItIs) {
    const engine_test::PlantedFifo fifo(m_folder / "fifo");
    std::filesystem::create_symlink("/dev/null", m_folder / "link-to-device");
    std::filesystem::create_directories(m_folder / "folder");
    for (const std::filesystem::path& path :
         {m_folder / "fifo", m_folder / "link-to-device", m_folder / "folder"}) {
        SCOPED_TRACE(path.string());
        const auto before = std::filesystem::symlink_status(path).type();
        try {
            AtomicFile::Write(path, "picture");
            ADD_FAILURE() << "written";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos);
        }
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), before);
    }
    EXPECT_EQ(std::filesystem::status("/dev/null").type(), std::filesystem::file_type::character);
    EXPECT_EQ(Names(m_folder.Path()), (std::set<std::string>{"fifo", "link-to-device", "folder"}));
}

TEST_F(AtomicFileTest, CannotWriteSaysWhyBeforeAnythingIsWritten) {
    std::ofstream(m_folder / "plain.txt") << "x";
    const engine_test::PlantedFifo fifo(m_folder / "fifo");
    const std::string folder = m_folder.Path().string();
    const struct {
        std::filesystem::path path;
        std::optional<std::string> problem;
    } cases[] = {
        {m_folder / "new.txt", std::nullopt},
        {m_folder / "plain.txt", std::nullopt},
        {"/dev/null", "is not a regular file"},
        {m_folder / "fifo", "is not a regular file"},
        {m_folder.Path(), "is a folder"},
        {m_folder / "none" / "a.txt", "the folder '" + folder + "/none' does not exist"},
        {m_folder / "plain.txt" / "a.txt", "'" + folder + "/plain.txt' is not a folder"},
        {m_folder / std::string(300, 'n'), "the name is too long"},
        // A folder that takes no file, even from root.
        {"/proc/a.txt", "the folder '/proc' cannot be written (No such file or directory)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AtomicFile::CannotWrite(c.path), c.problem) << c.path;
    }
    EXPECT_EQ(Names(m_folder.Path()), (std::set<std::string>{"fifo", "plain.txt"}));
}

// A writer killed between creating its temporary and the rename leaves the temporary; the next
// write of the file removes it, but not one that a live writer holds.
TEST_F(AtomicFileTest, TemporariesOfKilledWritersAreRemovedAndLiveOnesKept) {
    const std::filesystem::path abandoned = m_folder / ".shot.png.tmp-1";
    const std::filesystem::path live = m_folder / ".shot.png.tmp-2";
    std::ofstream(abandoned) << "half";
    std::ofstream(live) << "being written";
    std::ofstream(m_folder / ".other.png.tmp-3") << "another file's";
    const int holder = ::open(live.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    AtomicFile::Write(m_file, "picture");
    EXPECT_EQ(Names(m_folder.Path()),
              (std::set<std::string>{"shot.png", ".shot.png.tmp-2", ".other.png.tmp-3"}));
    ::close(holder);
}

}  // namespace
}  // namespace engine
