#include "desktop/AssetCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include "engine/Log.h"
#include "engine/PlantedFifo.h"
#include "engine/TempFolder.h"
#include "support/ReadFile.h"

namespace {

namespace fs = std::filesystem;

// The key becomes part of the file name, as in art-0123abcd.cache.
constexpr const char* kKey = "0123abcd";
// Log entries are counted by these texts, so they have to follow the wording the cache uses.
constexpr const char* kDamaged = "Asset cache: a damaged or foreign cache file was ignored";
constexpr const char* kUnwritable = "Asset cache: the cache folder cannot be written";

// Each byte is its index times 7, cut to eight bits: index 37 gives 259, stored as 3. Neighbouring
// bytes differ, so shifted or swapped data shows, and each call with the same size yields an equal
// picture to compare against.
engine::Texture2D Gradient(int width, int height) {
    engine::Texture2D texture(width, height);
    auto pixels = texture.Pixels();
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<std::uint8_t>(i * 7U);
    }
    return texture;
}

// Each value has an exact binary form, so the samples can be compared for equality after a round
// trip. Both signs and both ends of the range from -1 to 1 are present.
const std::vector<float> kTone = {0.0F, 0.5F, -0.25F, 1.0F, -1.0F};

// A cache over one folder that counts how often its makers run.
struct Use {
    explicit Use(const fs::path& folder, std::string key = kKey)
        : cache(folder, "art", std::move(key)) {}

    engine::Texture2D Picture(const std::string& name = "rabbit@96") {
        return cache.Pixels(name, 5, 3, [this] {
            ++made;
            return Gradient(5, 3);
        });
    }
    std::vector<float> Sound(const std::string& name = "chime") {
        return cache.Samples(name, 5, [this] {
            ++made;
            return kTone;
        });
    }

    AssetCache cache;
    // Counts pictures and sounds together. It stays at 0 when the file answered each request.
    int made = 0;
};

// The stream is a temporary, so it is flushed and closed at the end of the statement and the next
// line already sees the bytes on disk. Binary mode keeps line ends as given.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A cache file holding one picture and one sound, written by a first run.
std::string Primed(const fs::path& folder) {
    // The damaged-file test asks for the picture and the sound in this same order, then compares
    // its rewritten file with these bytes.
    Use first(folder);
    first.Picture();
    first.Sound();
    first.cache.Save();
    return testing_support::ReadFile(first.cache.File());
}

TEST(AssetCacheTest, ASecondRunReadsBackWhatTheFirstMade) {
    const engine_test::TempFolder folder;
    // Two levels are missing here, so Save() has to create the parent folder too.
    const fs::path cacheFolder = folder / "not-yet" / "meadowdash";
    {
        Use first(cacheFolder);
        EXPECT_EQ(first.Picture(), Gradient(5, 3));
        EXPECT_EQ(first.Sound(), kTone);
        EXPECT_EQ(first.made, 2);
        first.cache.Save();
        EXPECT_TRUE(fs::exists(first.cache.File())) << "the folder is created";
    }
    // Capturing starts after the first run, so the empty log checked at the end speaks for the
    // second run alone.
    const engine::Log::Capture log;
    Use second(cacheFolder);
    EXPECT_EQ(second.Picture(), Gradient(5, 3));
    EXPECT_EQ(second.Sound(), kTone);
    EXPECT_EQ(second.made, 0);
    EXPECT_EQ(second.cache.Hits(), 2);
    // A name it never held, or held as the other kind, is made.
    second.Sound("rabbit@96");
    second.Picture("rabbit@128");
    EXPECT_EQ(second.made, 2);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(AssetCacheTest, ADamagedTruncatedOrForeignFileIsMadeAnewWithOneInfoLine) {
    struct Case {
        const char* what;
        // Takes the bytes of a good file and returns what is written in their place.
        std::function<std::string(std::string)> spoil;
        // Entries made again: the whole file is refused when its header, index or size is
        // wrong; a damaged entry alone when its own bytes are.
        int made;
        int infoLines;
    };
    const std::vector<Case> cases = {
        {"truncated", [](std::string b) { return b.substr(0, b.size() - 9); }, 2, 1},
        {"header only", [](std::string b) { return b.substr(0, 20); }, 2, 1},
        {"longer", [](std::string b) { return b + "x"; }, 2, 1},
        {"a flipped byte of the last entry",
         [](std::string b) {
             // Flipping one bit with XOR guarantees a changed byte whatever value was there, while
             // the file keeps its length.
             b[b.size() - 3] = static_cast<char>(b[b.size() - 3] ^ 0x10);
             return b;
         },
         1, 1},
        {"a changed picture width in the index",
         [](std::string b) {
             // replace(): g++ 12 at -O3 takes a write by index into a short string for granted.
             b.replace(56 + 8, 1, 1, static_cast<char>(b.at(56 + 8) ^ 0x01));
             return b;
         },
         2, 1},
        {"foreign text", [](const std::string&) { return std::string("not a cache at all\n"); }, 2,
         1},
        // An empty file is just a cache that was never filled.
        {"empty", [](const std::string&) { return std::string(); }, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine_test::TempFolder folder;
        const std::string good = Primed(folder.Path());
        // This short-lived Use serves only to learn the file's path; it asks for nothing and saves
        // nothing.
        const fs::path file = Use(folder.Path()).cache.File();
        WriteBytes(file, c.spoil(good));

        // Set up before the cache is opened, so a complaint is caught whether it comes on opening
        // or on the first request.
        const engine::Log::Capture log;
        {
            Use damaged(folder.Path());
            EXPECT_EQ(damaged.Picture(), Gradient(5, 3));
            EXPECT_EQ(damaged.Sound(), kTone);
            EXPECT_EQ(damaged.made, c.made);
            damaged.cache.Save();
        }
        EXPECT_EQ(log.Count(kDamaged), c.infoLines);
        // The total equals the count of the one expected message, so nothing else was logged.
        EXPECT_EQ(log.Entries().size(), static_cast<std::size_t>(c.infoLines));
        for (const engine::Log::Entry& entry : log.Entries()) {
            EXPECT_EQ(entry.level, engine::LogLevel::Info);
        }
        // The comparison works because the same entries under the same key give the same bytes.
        // Writing a time or a run number into the file would break it.
        EXPECT_EQ(testing_support::ReadFile(file), good) << "rewritten whole";
    }
}

TEST(AssetCacheTest, AFileOfAnotherCodeKeyIsNeverReadAndIsPrunedOnSaveOnceUnused) {
    const engine_test::TempFolder folder;
    const std::string old = Primed(folder.Path());
    const fs::path oldFile = Use(folder.Path()).cache.File();
    // Another build's file, in use lately: kept.
    const fs::path recentFile = folder / "art-0badcafe.cache";
    WriteBytes(recentFile, "another build's art");
    // Primed() has only just written the file, so it is set back to one hour past the prune age.
    // The other build's file keeps its fresh time and must survive.
    fs::last_write_time(
        oldFile, fs::file_time_type::clock::now() - AssetCache::kPruneAge - std::chrono::hours(1));
    // The old key's file placed under the new key's name, as if renamed: refused by its header.
    Use renamed(folder.Path(), "feedbeef");
    WriteBytes(renamed.cache.File(), old);
    {
        const engine::Log::Capture log;
        // A new Use opens the planted file, since the one above was created before that file
        // existed.
        Use changed(folder.Path(), "feedbeef");
        changed.Picture();
        EXPECT_EQ(changed.made, 1);
        EXPECT_EQ(log.Count(kDamaged), 1);
        WriteBytes(folder / "sound-0123abcd.cache", "another family");
        WriteBytes(folder / "notes.txt", "someone else's");
        changed.cache.Save();
    }
    EXPECT_FALSE(fs::exists(oldFile));
    EXPECT_TRUE(fs::exists(recentFile));
    EXPECT_TRUE(fs::exists(Use(folder.Path(), "feedbeef").cache.File()));
    EXPECT_TRUE(fs::exists(folder / "sound-0123abcd.cache"));
    EXPECT_TRUE(fs::exists(folder / "notes.txt"));
}

TEST(AssetCacheTest, WithoutAUsableFolderEverythingIsMadeAndNothingFails) {
    const engine_test::TempFolder folder;
    WriteBytes(folder / "plain-file", "in the way");
    // An empty path means no folder at all and is passed over in silence. A folder below a plain
    // file cannot be created, which earns one line.
    for (const fs::path& where : {fs::path(), folder / "plain-file" / "meadowdash"}) {
        SCOPED_TRACE(where.string());
        const engine::Log::Capture log;
        Use use(where);
        EXPECT_EQ(use.Picture(), Gradient(5, 3));
        use.cache.Save();
        // Adding a sound between the two saves gives the second one something new to write, and
        // still the message must not appear again.
        use.Sound();
        use.cache.Save();
        EXPECT_EQ(use.made, 2);
        EXPECT_EQ(log.Count(kUnwritable), where.empty() ? 0 : 1) << "said once";
        for (const engine::Log::Entry& entry : log.Entries()) {
            EXPECT_EQ(entry.level, engine::LogLevel::Info);
        }
    }
}

// A run at another window size paints other sizes; the file keeps both runs' pictures, so
// going back to the first size paints nothing.
TEST(AssetCacheTest, ARunThatAsksForOtherEntriesKeepsTheEarlierRunsOnes) {
    const engine_test::TempFolder folder;
    Primed(folder.Path());
    {
        Use later(folder.Path());
        later.Picture("rabbit@128");
        later.cache.Save();
        EXPECT_EQ(later.made, 1);
    }
    Use last(folder.Path());
    last.Picture();
    last.Picture("rabbit@128");
    last.Sound();
    EXPECT_EQ(last.made, 0);
    EXPECT_EQ(last.cache.Hits(), 3);
}

// Past the byte bound the entries asked for least recently, across runs, are let go first.
TEST(AssetCacheTest, PastTheByteBoundTheLeastRecentlyUsedEntriesGoFirst) {
    const engine_test::TempFolder folder;
    constexpr std::uint64_t kPicture = 5 * 3 * 4;
    constexpr std::uint64_t kBound = 3 * kPicture;
    const auto run = [&folder](const std::vector<std::string>& names) {
        AssetCache cache(folder.Path(), "art", kKey, kBound);
        std::vector<std::string> made;
        for (const std::string& name : names) {
            cache.Pixels(name, 5, 3, [&made, &name] {
                made.push_back(name);
                return Gradient(5, 3);
            });
        }
        cache.Save();
        EXPECT_LE(fs::file_size(cache.File()), 56 + 3 * (40 + 4) + kBound);
        return made;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(run({"a@1", "b@1", "c@1"}), (Names{"a@1", "b@1", "c@1"}));
    // "a" read again is younger than "b" and "c"; "d" is new and pushes "b" out.
    EXPECT_EQ(run({"a@1", "d@1"}), (Names{"d@1"}));
    EXPECT_EQ(run({"c@1", "a@1", "d@1"}), Names{});
    EXPECT_EQ(run({"b@1"}), (Names{"b@1"}));
    // "b" came back in place of the oldest, "c".
    EXPECT_EQ(run({"a@1", "d@1", "b@1", "c@1"}), (Names{"c@1"}));
    // A picture larger than the whole bound is handed out but never kept.
    AssetCache cache(folder.Path(), "art", kKey, kBound);
    EXPECT_EQ(cache.Pixels("huge@1", 16, 16, [] { return Gradient(16, 16); }), Gradient(16, 16));
}

// An entry of the old file that a run did not ask for is copied as it stands; when it was
// damaged, the run that next asks for it finds that out and makes it again.
TEST(AssetCacheTest, ADamagedEntryCarriedOverIsMadeAgainWhenNextAskedFor) {
    const engine_test::TempFolder folder;
    std::string bytes = Primed(folder.Path());
    const fs::path file = Use(folder.Path()).cache.File();
    bytes[bytes.size() - 3] = static_cast<char>(bytes[bytes.size() - 3] ^ 0x10);
    WriteBytes(file, bytes);
    {
        Use other(folder.Path());
        other.Sound();
        other.Picture("rabbit@128");
        other.cache.Save();
        EXPECT_EQ(other.made, 1);
    }
    const engine::Log::Capture log;
    Use next(folder.Path());
    EXPECT_EQ(next.Picture(), Gradient(5, 3));
    EXPECT_EQ(next.made, 1);
    EXPECT_EQ(log.Count(kDamaged), 1);
    next.cache.Save();
    Use after(folder.Path());
    after.Picture();
    after.Picture("rabbit@128");
    after.Sound();
    EXPECT_EQ(after.made, 0);
}

TEST(AssetCacheTest, AfterASaveEntriesStillReadBackAndALaterSaveKeepsThem) {
    const engine_test::TempFolder folder;
    Primed(folder.Path());
    {
        Use run(folder.Path());
        EXPECT_EQ(run.Picture(), Gradient(5, 3));
        run.Picture("rabbit@128");
        run.cache.Save();
        // The file has just been replaced by the save, so entries must be found again both for the
        // picture read from the old file and for the one made in this run.
        EXPECT_EQ(run.Picture(), Gradient(5, 3));
        EXPECT_EQ(run.Picture("rabbit@128"), Gradient(5, 3));
        EXPECT_EQ(run.made, 1);
        run.Picture("rabbit@64");
        run.cache.Save();
    }
    Use next(folder.Path());
    // rabbit@96 was read and never made in the run before, yet it has to outlast both rewrites.
    for (const char* name : {"rabbit@96", "rabbit@128", "rabbit@64"}) {
        EXPECT_EQ(next.Picture(name), Gradient(5, 3)) << name;
    }
    EXPECT_EQ(next.made, 0);
}

TEST(AssetCacheTest, SavingWithNothingNewLeavesTheFileAlone) {
    const engine_test::TempFolder folder;
    Primed(folder.Path());
    const fs::path file = Use(folder.Path()).cache.File();
    // A rewrite renames a new file into place; reading only touches the old one.
    const auto inode = [&file] {
        struct stat info {};
        return ::stat(file.c_str(), &info) == 0 ? info.st_ino : ino_t{0};
    };
    const ino_t written = inode();
    Use reader(folder.Path());
    // The sound is left out on purpose: asking for less than the file holds does not count as
    // something new.
    reader.Picture();
    reader.cache.Save();
    EXPECT_NE(written, ino_t{0});
    EXPECT_EQ(inode(), written);
}

// A cache file written by hand: fields and checksums as the game writes them, contents chosen
// by the test.
struct Forged {
    struct Item {
        std::string name;
        std::uint32_t kind;  // 1 pictures, 2 samples
        std::uint32_t width;
        std::uint32_t height;
        std::uint64_t offset;
        std::uint64_t size;
    };
    std::vector<Item> items;
    std::string payload;
    // Zero bytes added past the payload's end without being written: a huge file for nothing.
    std::uint64_t sparseTail = 0;

    template <typename T>
    static void Put(std::string& out, T value) {
        out.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    static std::uint32_t Crc(const std::string& bytes, std::uint64_t from, std::uint64_t size) {
        if (from + size > bytes.size()) {
            return 0;
        }
        return static_cast<std::uint32_t>(
            crc32_z(0UL, reinterpret_cast<const unsigned char*>(bytes.data()) + from, size));
    }

    void WriteTo(const fs::path& file) const {
        std::string index;
        for (const Item& item : items) {
            Put(index, static_cast<std::uint32_t>(item.name.size()));
            Put(index, item.kind);
            Put(index, item.width);
            Put(index, item.height);
            Put(index, item.offset);
            Put(index, item.size);
            Put(index, Crc(payload, item.offset, item.size));
            Put(index, std::uint32_t{0});
            index += item.name;
        }
        std::string bytes = "MDCACHE\n";
        Put(bytes, std::uint32_t{2});
        Put(bytes, static_cast<std::uint32_t>(items.size()));
        Put(bytes, static_cast<std::uint64_t>(index.size()));
        Put(bytes, static_cast<std::uint64_t>(payload.size() + sparseTail));
        std::string key(16, '\0');
        key.replace(0, std::string(kKey).size(), kKey);
        bytes += key;
        Put(bytes, Crc(index, 0, index.size()));
        Put(bytes, std::uint32_t{0});
        WriteBytes(file, bytes + index + payload);
        fs::resize_file(file, fs::file_size(file) + sparseTail);
    }
};

std::string Floats(const std::vector<float>& values) {
    return {reinterpret_cast<const char*>(values.data()), values.size() * sizeof(float)};
}

// A file whose checksums all hold is still read only for what the game can use: each entry the
// size its picture or clip must have, no two sharing bytes, no more than a Save writes, and
// sounds of numbers only.
TEST(AssetCacheTest, AForgedFileWithGoodChecksumsIsTrustedOnlyForWhatTheGameAsksFor) {
    const engine::Texture2D good = Gradient(5, 3);
    const std::string pixels(reinterpret_cast<const char*>(good.Pixels().data()),
                             good.Pixels().size());
    const std::string tone = Floats(kTone);
    const std::uint64_t pictureBytes = pixels.size();
    const std::uint64_t toneBytes = tone.size();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        Forged file;
        int made;
    };
    const std::vector<Case> cases = {
        {"as the game writes it",
         {{{"chime", 2, 5, 1, 0, toneBytes}, {"rabbit@96", 1, 5, 3, toneBytes, pictureBytes}},
          tone + pixels},
         0},
        {"a picture larger than asked for",
         {{{"chime", 2, 5, 1, 0, toneBytes}, {"rabbit@96", 1, 6, 3, toneBytes, 6 * 3 * 4}},
          tone + pixels + std::string(12, 'x')},
         1},
        {"a clip longer than its sound",
         {{{"chime", 2, 6, 1, 0, toneBytes + 4},
           {"rabbit@96", 1, 5, 3, toneBytes + 4, pictureBytes}},
          tone + Floats({0.0F}) + pixels},
         1},
        {"NaN in a clip",
         {{{"chime", 2, 5, 1, 0, toneBytes}, {"rabbit@96", 1, 5, 3, toneBytes, pictureBytes}},
          Floats({0.0F, nan, 0.0F, 0.0F, 0.0F}) + pixels},
         1},
        {"infinity in a clip",
         {{{"chime", 2, 5, 1, 0, toneBytes}, {"rabbit@96", 1, 5, 3, toneBytes, pictureBytes}},
          Floats({0.0F, 0.0F, 0.0F, -inf, 0.0F}) + pixels},
         1},
        {"two entries sharing bytes",
         {{{"chime", 2, 5, 1, 0, toneBytes}, {"rabbit@96", 1, 5, 3, 4, pictureBytes}},
          tone + pixels},
         2},
        // 44 pictures of 8192 x 8192 in one 256 MB payload, every one the same bytes: the
        // start that tried to hold them all ran out of memory.
        {"more than a Save ever writes",
         [] {
             Forged huge;
             for (int i = 0; i < 44; ++i) {
                 huge.items.push_back(
                     {"big" + std::to_string(i), 1, 8192, 8192, 0, std::uint64_t{8192} * 8192 * 4});
             }
             huge.sparseTail = std::uint64_t{8192} * 8192 * 4;
             return huge;
         }(),
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine_test::TempFolder folder;
        c.file.WriteTo(Use(folder.Path()).cache.File());
        const engine::Log::Capture log;
        Use forged(folder.Path());
        EXPECT_EQ(forged.Sound(), kTone);
        EXPECT_EQ(forged.Picture(), good);
        EXPECT_EQ(forged.made, c.made);
        EXPECT_EQ(log.Count(kDamaged), c.made == 0 ? 0 : 1);
    }
}

// A picture asked for at its own size has no size to match; it is still one of the game's own.
TEST(AssetCacheTest, APictureAtItsOwnSizeIsReadOnlyWhenSmallEnoughToBeTheGamesArt) {
    for (const std::uint32_t side : {AssetCache::kMaxOwnSide, AssetCache::kMaxOwnSide + 1}) {
        SCOPED_TRACE(side);
        const engine_test::TempFolder folder;
        const std::uint64_t bytes = std::uint64_t{side} * 4;
        Forged file{{{"rabbit@0x0", 1, side, 1, 0, bytes}}, std::string(bytes, '\x7f')};
        file.WriteTo(Use(folder.Path()).cache.File());
        AssetCache cache(folder.Path(), "art", kKey);
        int made = 0;
        const engine::Texture2D read = cache.Pixels("rabbit@0x0", 0, 0, [&made] {
            ++made;
            return Gradient(2, 2);
        });
        EXPECT_EQ(made, side > AssetCache::kMaxOwnSide ? 1 : 0);
    }
}

// Whatever is planted at the cache file's name, the start neither waits on it nor reads it,
// says so in one line, and runs without the cache.
TEST(AssetCacheTest, AFifoDeviceOrFolderAtTheFilesNameIsNeitherReadNorReplaced) {
    const struct {
        const char* what;
        std::function<void(const fs::path&)> plant;
    } cases[] = {
        {"a FIFO", [](const fs::path& file) { engine_test::PlantedFifo{file}; }},
        {"a link to a FIFO",
         [](const fs::path& file) {
             engine_test::PlantedFifo{file.parent_path() / "fifo"};
             fs::create_symlink(file.parent_path() / "fifo", file);
         }},
        {"a link to a device", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }},
        {"a folder", [](const fs::path& file) { fs::create_directories(file / "inside"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const engine_test::TempFolder folder;
        const fs::path file = Use(folder.Path()).cache.File();
        c.plant(file);
        const auto before = fs::symlink_status(file).type();
        const engine::Log::Capture log;
        const engine_test::PlantedFifo unblock(file);
        EXPECT_TRUE(unblock.ReturnsWithoutBlocking([&folder] {
            Use use(folder.Path());
            EXPECT_EQ(use.Picture(), Gradient(5, 3));
            use.cache.Save();
            EXPECT_EQ(use.made, 1);
        }));
        EXPECT_EQ(log.Count("Asset cache: " + file.string()), 1);
        EXPECT_EQ(log.Entries().size(), 1U);
        EXPECT_EQ(fs::symlink_status(file).type(), before);
    }
}

// A writer killed between creating its temporary and renaming it leaves the temporary behind;
// the next start clears it away, but not one that a live writer still holds.
TEST(AssetCacheTest, ATemporaryLeftByAKilledWriterIsRemovedOnTheNextStart) {
    const engine_test::TempFolder folder;
    const fs::path file = Use(folder.Path()).cache.File();
    const fs::path abandoned = folder / ("." + file.filename().string() + ".tmp-0123456789abcdef");
    const fs::path live = folder / ("." + file.filename().string() + ".tmp-fedcba9876543210");
    WriteBytes(abandoned, std::string(4096, 'a'));
    WriteBytes(live, "b");
    const int holder = ::open(live.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    {
        Use next(folder.Path());
        next.Picture();
    }
    EXPECT_FALSE(fs::exists(abandoned));
    EXPECT_TRUE(fs::exists(live));
    ::close(holder);
}

TEST(AssetCacheTest, FamilyAndKeyMustBePlainNames) {
    // Each pair has one bad part: an empty family, an empty key, or a slash in either. Both go
    // into the file name, where a slash would lead to another folder. The constructor throws, so
    // no cache object exists afterwards.
    for (const auto& [family, key] : {std::pair{"", kKey}, std::pair{"art", ""},
                                      std::pair{"../art", kKey}, std::pair{"art", "a/b"}}) {
        EXPECT_THROW(AssetCache("/tmp", family, key), std::invalid_argument) << family << key;
    }
}

}  // namespace
