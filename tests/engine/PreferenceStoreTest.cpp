/*
 * Exercises a key-value preference store kept in an SQLite file, both through its own calls and by
 * looking at the file from outside. The usual path is to change values through one store, let it
 * commit or go out of scope, then open another store on the same path and compare what it reads.
 * Helpers that write raw bytes or run SQL directly play the part of damage and of other programs.
 * Log captures show which messages opening, committing and closing gave, so the number and the
 * wording of those messages are checked too.
 */
#include "engine/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <regex>
#include <vector>

#include "engine/Log.h"
#include "engine/TempFolder.h"
#include "support/HeldStore.h"
#include "support/ReadFile.h"

namespace engine {
namespace {

// The message texts from here to kKeptUntilSaved end in a colon and a space because the tests
// append the store's path to them. They repeat the store's own wording, so a change there has to
// be made here as well.
constexpr const char* kMovedAside = "Preference store could not be read and was moved aside: ";
constexpr const char* kReadOnly = "Preference store is read-only, changes will not be kept: ";
constexpr const char* kNotOpened =
    "Preference store could not be opened, settings will not be saved: ";
constexpr const char* kKeptUntilWritten =
    "Preference store could not be opened, changes are kept until it can be written: ";
constexpr const char* kInUse =
    "Preference store is in use by another program, changes are kept until it can be written: ";
// Unlike the two texts above, which are expected when a store is opened, this one is expected from
// a store that opened well but whose commits keep failing.
constexpr const char* kKeptUntilSaved =
    "Preference store could not save changes, they are kept until it can: ";

// Replaces the whole file, in binary mode so that the bytes arrive unchanged. The temporary stream
// is destroyed at the end of the statement, so the content is written out before the caller goes
// on. The parent folder must already exist.
void WriteAll(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file outside the store, as another program (or a damaged disk) would.
void RawSql(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    // The message is copied and the connection closed before the result is checked, because a
    // failing ASSERT_EQ returns from this function at once. On success sqlite3_exec leaves the
    // message null, which a std::string must not be built from.
    const std::string error = message != nullptr ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << error;
}

// Gives the first column of the first row as text. The result stays empty when opening, preparing
// or stepping fails or there is no row, so callers should compare with a text that is not empty.
std::string RawQuery(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    std::string result;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    // Both calls do nothing on a null pointer, so this clean-up also serves when opening or
    // preparing failed. The statement goes first because sqlite3_close refuses to close a
    // connection that still has one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

// Finds files by the start of their name, so that one with something added after its time is found
// too. Directory iteration has no fixed order, hence the sort. The folder must exist, or the
// iterator throws.
std::vector<std::filesystem::path> BrokenFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("prefs.db.broken-")) {
            found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Takes in every entry, so a journal or other side file left next to the database makes a
// comparison with the expected list fail.
std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class PreferenceStoreTest : public ::testing::Test {
  protected:
    // What an earlier run left behind, closed cleanly.
    void SaveEarlierRun() const {
        // There is no Commit here: the store is destroyed at the end of the function, and that
        // writes the values. Several tests expect exactly level 7 and name "bunny" afterwards.
        PreferenceStore store(m_file);
        store.SetInt("level", 7);
        store.SetString("name", "bunny");
    }

    engine_test::TempFolder m_folder;
    // Built from m_folder, so it must stay declared after it. The "saves" folder is not made here:
    // normally the store has to create it, and tests that write the file first create it
    // themselves.
    std::filesystem::path m_file = m_folder / "saves/prefs.db";
};

TEST_F(PreferenceStoreTest, EachKindReadsBackAndOtherKindsReadTheDefault) {
    PreferenceStore store(m_file);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetFloat("missing"), 0.0F);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(store.HasKey("missing"));

    store.SetInt("i", -42);
    store.SetFloat("f", 2.5F);
    store.SetString("s", "text");
    EXPECT_EQ(store.GetInt("i"), -42);
    EXPECT_EQ(store.GetFloat("f"), 2.5F);
    EXPECT_EQ(store.GetString("s"), "text");
    // A value is not converted to the kind asked for. The key "f" holds 2.5, yet GetInt gives the
    // caller's default 3 and not 2.
    EXPECT_EQ(store.GetInt("f", 3), 3);
    EXPECT_EQ(store.GetFloat("i", 1.5F), 1.5F);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetInt("s"), 0);

    // A key holds one value of one kind, so setting it with another kind replaces the old value.
    // HasKey stays true for "i", while GetInt now falls back to its default 5.
    store.SetString("i", "now text");
    store.SetInt("f", 9);
    EXPECT_TRUE(store.HasKey("i"));
    EXPECT_EQ(store.GetInt("i", 5), 5);
    EXPECT_EQ(store.GetString("i"), "now text");
    EXPECT_EQ(store.GetInt("f"), 9);
}

TEST_F(PreferenceStoreTest, ValuesSurviveClosingAndReopening) {
    // The explicit length of 3 keeps the zero byte and the "b" after it; without it the string
    // would end at "a". The later check that no key "a" exists shows that the key was not cut
    // short on its way through the file.
    const std::string withNul("a\0b", 3);
    {
        PreferenceStore store(m_file);
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetInt("max", std::numeric_limits<int>::max());
        store.SetFloat("float", 0.1F);
        store.SetFloat("inf", -std::numeric_limits<float>::infinity());
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetString("empty", "");
        store.SetString("unicode", "Möhre 🥕");
        store.SetString(withNul, withNul);
        store.SetInt("", 5);
        // Two kinds under one key before anything is written: only the later one may reach the
        // file, so after reopening GetInt gives 0 and GetFloat gives 1.25.
        store.SetInt("retyped", 1);
        store.SetFloat("retyped", 1.25F);
        // No Commit: closing commits.
    }
    Log::Capture log;
    const PreferenceStore store(m_file);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetFloat("float"), 0.1F);
    EXPECT_EQ(store.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    // NaN is not equal to itself, so EXPECT_EQ cannot be used. The default of 1.0 makes a lost
    // entry fail the check instead of passing unnoticed.
    EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1.0F)));
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "x"), "");
    EXPECT_EQ(store.GetString("unicode"), "Möhre 🥕");
    EXPECT_EQ(store.GetString(withNul), withNul);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt(""), 5);
    EXPECT_EQ(store.GetInt("retyped"), 0);
    EXPECT_EQ(store.GetFloat("retyped"), 1.25F);
}

TEST_F(PreferenceStoreTest, ChangesReachTheFileOnlyOnCommit) {
    PreferenceStore writer(m_file);
    writer.SetInt("score", 10);
    writer.SetString("name", "bunny");
    EXPECT_TRUE(writer.HasPendingChanges());
    // The temporary store opens, reads and closes within this statement while the writer stays
    // open, so it sees just what has been committed to the file.
    EXPECT_FALSE(PreferenceStore(m_file).HasKey("score"));

    writer.Commit();
    EXPECT_FALSE(writer.HasPendingChanges());
    // WAL mode is recorded in the database file, so a separate connection can ask for it. It lets
    // the readers in this test work while the writer keeps its connection open.
    EXPECT_EQ(RawQuery(m_file, "PRAGMA journal_mode"), "wal");
    {
        const PreferenceStore reader(m_file);
        EXPECT_EQ(reader.GetInt("score"), 10);
        EXPECT_EQ(reader.GetString("name"), "bunny");
    }

    // A pending deletion and a pending change of kind must both stay invisible to other stores
    // until the next commit, just like new values.
    writer.DeleteKey("score");
    writer.SetInt("name", 3);
    EXPECT_EQ(PreferenceStore(m_file).GetString("name"), "bunny");
    EXPECT_TRUE(PreferenceStore(m_file).HasKey("score"));
    writer.Commit();
    EXPECT_FALSE(PreferenceStore(m_file).HasKey("score"));
    EXPECT_EQ(PreferenceStore(m_file).GetInt("name"), 3);
}

// Another program holding the write lock: every commit gives up at once and keeps the changes.
// The lock is held across far more commits than a test run could sit out if each one waited.
TEST_F(PreferenceStoreTest, WriteLockedFileKeepsChangesUntilTheLockGoes) {
    PreferenceStore store(m_file);
    store.SetInt("first", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(m_file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock straight away, without writing anything. In WAL mode
    // this stops other writers but not readers.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        Log::Capture log;
        // Starts at 1, so it makes one commit fewer than the limit. The single commit after the
        // loop is the one that reaches the limit and turns CannotSave on.
        for (int frame = 1; frame < PreferenceStore::kFailedCommitsBeforeReport; ++frame) {
            store.SetInt("frame", frame);
            store.Commit();
        }
        // A moment's lock, as another copy of the game takes for its own commit, is no fault.
        EXPECT_TRUE(log.Entries().empty());
        EXPECT_FALSE(store.CannotSave());
        store.Commit();
        EXPECT_TRUE(store.CannotSave());
        for (int frame = 0; frame < 100; ++frame) {
            store.Commit();
        }
        // The hundred further failures must not add entries: a lasting lock is reported once. The
        // count is checked before the read-only store below is opened, because opening that one
        // logs a message of its own.
        ASSERT_EQ(log.Entries().size(), 1U);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, kKeptUntilSaved + m_file.string()));
        EXPECT_TRUE(store.HasPendingChanges());
        EXPECT_EQ(PreferenceStore(m_file, PreferenceStore::Access::ReadOnly).GetInt("first"), 0);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    store.SetInt("after", 2);
    store.Commit();
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_FALSE(store.CannotSave());
    {
        const PreferenceStore reader(m_file);
        EXPECT_EQ(reader.GetInt("first"), 1);
        // The loop set this key again before each failed commit, and its last value was the limit
        // minus one. Changes kept for later thus hold the newest value of a key.
        EXPECT_EQ(reader.GetInt("frame"), PreferenceStore::kFailedCommitsBeforeReport - 1);
        EXPECT_EQ(reader.GetInt("after"), 2);
    }

    // Closing waits a little for a lock that the frames gave up on; one that stays is reported.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Log::Capture log;
    {
        // The lock is still held when this store is destroyed, so the last attempt at closing
        // fails as well. After that nothing is left to keep the change, which is why an error is
        // expected and not a warning.
        PreferenceStore closing(m_file);
        closing.SetInt("lost", 3);
        closing.Commit();
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Preference store could not save changes before closing, they are "
                             "lost: " +
                                 m_file.string()));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

TEST_F(PreferenceStoreTest, ClosingSavesWhatTheFramesCouldNot) {
    sqlite3* other = nullptr;
    {
        PreferenceStore store(m_file);
        ASSERT_EQ(sqlite3_open(m_file.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        store.SetInt("level", 4);
        store.Commit();
        ASSERT_TRUE(store.HasPendingChanges());
        // The lock goes after the last Commit and before the store's scope ends, so only the
        // destructor can have written the value that is read back below.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(other);
    EXPECT_EQ(PreferenceStore(m_file).GetInt("level"), 4);
}

// A program that keeps the file to itself from before the start: the store reads the file as it
// stands, keeps the run's changes and writes them once the program lets go.
TEST_F(PreferenceStoreTest, ExclusivelyHeldFileIsReadAndWrittenOnceReleased) {
    SaveEarlierRun();
    // The file has to be held before the store is opened; the test is about a store that starts
    // without being able to use the file normally.
    testing_support::ExclusivelyHeldStore holder(m_file);
    Log::Capture log;
    PreferenceStore store(m_file);
    ASSERT_EQ(log.Entries().size(), 1U);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, kInUse + m_file.string()));
    EXPECT_TRUE(store.CannotSave());
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("level"), 7);
    EXPECT_EQ(store.GetString("name"), "bunny");

    store.SetInt("level", 8);
    store.DeleteKey("name");
    // This many commits contain an attempt to open the file again. While the holder still has it,
    // the attempt must fail without dropping the pending changes.
    for (int frame = 0; frame < PreferenceStore::kCommitsBetweenReopens; ++frame) {
        store.Commit();
    }
    EXPECT_TRUE(store.HasPendingChanges());
    holder.Release();
    // The same number of commits after the release is enough for a successful attempt, and the
    // kept changes are written within it. They win over what the file held: level becomes 8
    // instead of 7, and name is gone.
    for (int frame = 0; frame < PreferenceStore::kCommitsBetweenReopens; ++frame) {
        store.Commit();
    }
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_FALSE(store.CannotSave());
    EXPECT_TRUE(store.IsPersistent());
    const PreferenceStore reader(m_file);
    EXPECT_EQ(reader.GetInt("level"), 8);
    EXPECT_FALSE(reader.HasKey("name"));
    // A file that is merely in use must not be taken for a damaged one and moved aside.
    EXPECT_TRUE(BrokenFiles(m_file.parent_path()).empty());
}

TEST_F(PreferenceStoreTest, DeletionsArePersisted) {
    {
        PreferenceStore store(m_file);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        store.Commit();
        store.DeleteKey("a");
        // Key "c" is already in the file as 3, then set to 30 and deleted within one batch. The
        // deletion has to remove the stored 3 as well, not just cancel the pending 30. Deleting a
        // key that was never set must do no harm.
        store.SetInt("c", 30);
        store.DeleteKey("c");
        store.DeleteKey("never-set");
    }
    {
        PreferenceStore store(m_file);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        EXPECT_FALSE(store.HasKey("c"));
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("b"));
        // Set after DeleteAll in the same frame: kept.
        store.SetInt("d", 4);
    }
    const PreferenceStore store(m_file);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("d"), 4);
}

TEST_F(PreferenceStoreTest, KeysAreDataNotSql) {
    const std::vector<std::string> keys = {
        "'; DROP TABLE prefs; --", "\"quoted\"", "it's", "a' OR '1'='1", "%_*?", "?1", "#@$X2XZZAA",
        "HASDF*&@$K24178BIF&"};
    {
        PreferenceStore store(m_file);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Values start at 100, so a missing key, which reads as 0, cannot be mistaken for a
            // right answer, and each key has a number of its own.
            store.SetInt(keys[i], static_cast<int>(i) + 100);
        }
    }
    {
        PreferenceStore store(m_file);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(store.GetInt(keys[i]), static_cast<int>(i) + 100) << keys[i];
        }
        EXPECT_FALSE(store.HasKey("it"));
        // If the key were pasted into the SQL text, its condition would hold for every row and
        // empty the table. That "it's" is still there afterwards shows that one row was deleted.
        store.DeleteKey("a' OR '1'='1");
    }
    const PreferenceStore store(m_file);
    EXPECT_FALSE(store.HasKey("a' OR '1'='1"));
    EXPECT_TRUE(store.HasKey("it's"));
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The lambdas that fill the damage pointer must capture nothing, or they would not
// convert to a plain function pointer.
struct DamageCase {
    const char* name;
    void (*damage)(const std::filesystem::path& file);
};

class PreferenceStoreDamageTest : public PreferenceStoreTest,
                                  public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PreferenceStoreDamageTest, UnreadableFileIsMovedAsideOnceAndReplaced) {
    {
        PreferenceStore store(m_file);
        // 500 values of 100 characters give at least 50,000 bytes, so the file spans many pages
        // and both the truncation and the damaged page hit real content.
        for (int i = 0; i < 500; ++i) {
            store.SetString("key" + std::to_string(i), std::string(100, 'x'));
        }
    }
    GetParam().damage(m_file);
    // Read after the damage and before a store opens the file, so the copy that was moved aside
    // can be compared with it byte for byte.
    const std::string damaged = testing_support::ReadFile(m_file);
    {
        Log::Capture log;
        PreferenceStore store(m_file);
        ASSERT_EQ(log.Entries().size(), 1U);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, kMovedAside + m_file.string()));
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_FALSE(store.HasKey("key0"));
        store.SetInt("after", 1);
    }
    const auto broken = BrokenFiles(m_file.parent_path());
    ASSERT_EQ(broken.size(), 1U);
    EXPECT_TRUE(std::regex_match(broken[0].filename().string(),
                                 std::regex(R"(prefs\.db\.broken-\d{8}-\d{6})")))
        << broken[0];
    // Not EXPECT_EQ: a failure would print the whole file.
    EXPECT_TRUE(testing_support::ReadFile(broken[0]) == damaged);

    Log::Capture log;
    // Opening again without any message shows that the replacement is a sound store and that the
    // move happened just once.
    const PreferenceStore reopened(m_file);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(reopened.GetInt("after"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, PreferenceStoreDamageTest,
    ::testing::Values(
        DamageCase{"Garbage",
                   [](const std::filesystem::path& file) {
                       WriteAll(file, "this is not a database, just some garbage bytes \x01\x02");
                       // A stray journal must not be replayed into the fresh store.
                       WriteAll(file.string() + "-wal", "garbage journal");
                   }},
        DamageCase{"Truncated",
                   [](const std::filesystem::path& file) {
                       std::filesystem::resize_file(file, std::filesystem::file_size(file) / 3);
                   }},
        DamageCase{"OtherProgramsDatabase",
                   [](const std::filesystem::path& file) {
                       std::filesystem::remove(file);
                       // Opening the removed path makes a new and valid database, only without the
                       // table the store needs. It has to be treated like a damaged file.
                       RawSql(file, "CREATE TABLE scores(name TEXT, points INTEGER);");
                   }},
        DamageCase{"WrongColumns",
                   [](const std::filesystem::path& file) {
                       RawSql(file, "DROP TABLE prefs; CREATE TABLE prefs(key TEXT);");
                   }},
        DamageCase{"DamagedPage",
                   [](const std::filesystem::path& file) {
                       std::string bytes = testing_support::ReadFile(file);
                       // With SQLite's default page size of 4096 bytes, this overwrites offsets
                       // 4104 to 4695 in the second page, just after its 8-byte header. The first
                       // page stays whole, so the file still looks like a database and the damage
                       // shows only when the content is read.
                       for (std::size_t i = 4096 + 8; i < 4096 + 600; ++i) {
                           bytes[i] = '\xA5';
                       }
                       WriteAll(file, bytes);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, SecondDamageInTheSameSecondGetsItsOwnName) {
    std::filesystem::create_directories(m_file.parent_path());
    // The time in the name goes down to seconds, and these rounds normally share one. Each moved
    // file must still get a name of its own, or a later one would replace an earlier one. The
    // round number in the content tells them apart.
    for (int i = 0; i < 3; ++i) {
        WriteAll(m_file, "garbage " + std::to_string(i));
        Log::Capture log;
        const PreferenceStore store(m_file);
        EXPECT_EQ(log.Count(kMovedAside), 1);
    }
    const auto broken = BrokenFiles(m_file.parent_path());
    ASSERT_EQ(broken.size(), 3U);
    std::vector<std::string> contents;
    for (const auto& file : broken) {
        contents.push_back(testing_support::ReadFile(file));
    }
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"garbage 0", "garbage 1", "garbage 2"}));
}

TEST_F(PreferenceStoreTest, EntriesOfUnknownKindAreSkippedWithAWarning) {
    {
        PreferenceStore store(m_file);
        store.SetInt("good", 1);
    }
    // Three ways for a row to be unusable: a kind that is not known, a text where kind 1 needs an
    // integer, and 9000000000, which is above the largest int, 2147483647.
    RawSql(m_file,
           "INSERT INTO prefs VALUES('bad kind', 9, 1);"
           "INSERT INTO prefs VALUES('int as text', 1, 'x');"
           "INSERT INTO prefs VALUES('too big', 1, 9000000000);");
    Log::Capture log;
    const PreferenceStore store(m_file);
    ASSERT_EQ(log.Entries().size(), 1U);
    // Three rows are skipped but one message is logged, and the file stays in place, since single
    // bad rows do not make the whole store unreadable.
    EXPECT_EQ(log.Count("Preference store entries that could not be read were skipped"), 1);
    EXPECT_EQ(store.GetInt("good"), 1);
    EXPECT_FALSE(store.HasKey("bad kind"));
    EXPECT_FALSE(store.HasKey("int as text"));
    EXPECT_FALSE(store.HasKey("too big"));
    EXPECT_TRUE(BrokenFiles(m_file.parent_path()).empty());
}

// As a full disk at the first start would: nothing can be made there, for now.
TEST_F(PreferenceStoreTest, UnusableLocationKeepsChangesAndTriesAgainLater) {
    // A file where the folder should be: no folder and no database can be made there.
    WriteAll(m_folder / "saves", "a file");
    Log::Capture log;
    PreferenceStore store(m_file);
    ASSERT_EQ(log.Entries().size(), 1U);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, kKeptUntilWritten + m_file.string()));
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(store.CannotSave());
    store.SetInt("k", 3);
    store.Commit();
    EXPECT_EQ(store.GetInt("k"), 3);
    EXPECT_TRUE(store.HasPendingChanges());

    std::filesystem::remove(m_folder / "saves");
    for (int frame = 0; frame < PreferenceStore::kCommitsBetweenReopens; ++frame) {
        store.Commit();
    }
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_FALSE(store.CannotSave());
    // The warning from opening and one more entry logged during the commits above; the failed
    // attempts in between must not add others.
    EXPECT_EQ(log.Entries().size(), 2U);
    EXPECT_EQ(PreferenceStore(m_file).GetInt("k"), 3);
}

TEST_F(PreferenceStoreTest, ClosingOpensAFileThatCouldNotBeOpenedBefore) {
    WriteAll(m_folder / "saves", "a file");
    {
        const Log::Capture log;
        PreferenceStore store(m_file);
        store.SetInt("k", 4);
        store.Commit();
        // Removed after the last Commit, so opening the file and writing the value are both left
        // to the destructor.
        std::filesystem::remove(m_folder / "saves");
    }
    EXPECT_EQ(PreferenceStore(m_file).GetInt("k"), 4);
}

// Two copies of the game started at once on a new data folder: each must open the store, keep
// its own changes and see them persisted next to the other's. Separate processes, as in real
// life; several rounds, since the race is over in milliseconds.
TEST_F(PreferenceStoreTest, TwoGamesStartedAtOnceOnANewFolderBothSave) {
    constexpr int kRounds = 8;
    constexpr int kGames = 2;
    for (int round = 0; round < kRounds; ++round) {
        const std::filesystem::path file =
            m_folder / ("round" + std::to_string(round)) / "prefs.db";
        // The pipe is the starting gate: each child blocks reading one byte until the parent has
        // forked both and writes two bytes, one for each.
        std::array<int, 2> gate{};
        ASSERT_EQ(::pipe(gate.data()), 0);
        std::array<pid_t, kGames> games{};
        for (int game = 0; game < kGames; ++game) {
            games[game] = ::fork();
            ASSERT_GE(games[game], 0);
            if (games[game] == 0) {
                ::close(gate[1]);
                char go = 0;
                // Both wait here until the other has been started too.
                const bool released = ::read(gate[0], &go, 1) == 1;
                // The exit status tells the parent what went wrong: 10 for a child that was never
                // released, 11 for a store without its file, 12 for an unexpected log message. The
                // inner scope below matters because _exit runs no destructors; the store has to be
                // closed, with its last commit, before it.
                int status = released ? 0 : 10;
                {
                    Log::Capture log;
                    PreferenceStore store(file);
                    store.SetInt("game" + std::to_string(game), game + 100);
                    store.SetString("shared", "written by game " + std::to_string(game));
                    // A commit that meets the other's lock leaves its changes to the next one,
                    // here the closing one.
                    store.Commit();
                    if (!store.IsPersistent()) {
                        status = 11;
                    } else if (!log.Entries().empty()) {
                        status = 12;
                    }
                }
                ::_exit(status);
            }
        }
        ::close(gate[0]);
        ASSERT_EQ(::write(gate[1], "gg", kGames), kGames);
        ::close(gate[1]);
        for (int game = 0; game < kGames; ++game) {
            int status = -1;
            ASSERT_EQ(::waitpid(games[game], &status, 0), games[game]);
            // False when a child was ended by a signal, in which case its exit status would mean
            // nothing.
            ASSERT_TRUE(WIFEXITED(status)) << "round " << round << ", game " << game;
            EXPECT_EQ(WEXITSTATUS(status), 0) << "round " << round << ", game " << game;
        }
        Log::Capture log;
        const PreferenceStore store(file);
        EXPECT_TRUE(log.Entries().empty());
        EXPECT_EQ(store.GetInt("game0"), 100) << "round " << round;
        EXPECT_EQ(store.GetInt("game1"), 101) << "round " << round;
        // Both games write this key and either may come last, so only the common start of the text
        // can be checked.
        EXPECT_TRUE(store.GetString("shared").starts_with("written by game "));
        EXPECT_TRUE(BrokenFiles(file.parent_path()).empty());
    }
}

TEST_F(PreferenceStoreTest, ReadOnlyStoreReadsTheFileAndKeepsChangesInMemory) {
    SaveEarlierRun();
    const std::string before = testing_support::ReadFile(m_file);
    {
        Log::Capture log;
        PreferenceStore store(m_file, PreferenceStore::Access::ReadOnly);
        // Nothing was made beside the file, as a folder that cannot be written requires.
        EXPECT_EQ(Names(m_file.parent_path()), std::vector<std::string>{"prefs.db"});
        EXPECT_TRUE(store.IsReadOnly());
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("level"), 7);
        EXPECT_EQ(store.GetString("name"), "bunny");

        store.SetInt("level", 8);
        store.DeleteKey("name");
        store.Commit();
        store.SetInt("new", 1);
        store.Commit();
        EXPECT_EQ(store.GetInt("level"), 8);
        EXPECT_FALSE(store.HasKey("name"));
        EXPECT_EQ(store.GetInt("new"), 1);
        // On a read-only store Commit counts the changes as dealt with although nothing is
        // written, and two commits still give a single warning.
        EXPECT_FALSE(store.HasPendingChanges());
        ASSERT_EQ(log.Entries().size(), 1U);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, kReadOnly + m_file.string()));
    }
    EXPECT_TRUE(testing_support::ReadFile(m_file) == before);
    const PreferenceStore reopened(m_file);
    EXPECT_EQ(reopened.GetInt("level"), 7);
    EXPECT_EQ(reopened.GetString("name"), "bunny");
    EXPECT_FALSE(reopened.HasKey("new"));
}

// A copy of the game that is still running (or crashed) leaves its last commits in the journal,
// not yet in the database file.
TEST_F(PreferenceStoreTest, ReadOnlyStoreSeesCommitsStillInTheJournal) {
    // This store must stay open during the test: closing the last connection would move the
    // journal's content into the database file and remove the journal.
    PreferenceStore running(m_file);
    running.SetInt("level", 9);
    running.Commit();
    ASSERT_GT(std::filesystem::file_size(m_file.string() + "-wal"), 0U);
    Log::Capture log;
    const PreferenceStore reader(m_file, PreferenceStore::Access::ReadOnly);
    EXPECT_EQ(reader.GetInt("level"), 9);
    EXPECT_EQ(log.Count(kReadOnly), 1);
}

TEST_F(PreferenceStoreTest, DamagedFileThatMayNotBeWrittenIsNotMovedAside) {
    std::filesystem::create_directories(m_file.parent_path());
    WriteAll(m_file, "garbage, and not ours to move");
    Log::Capture log;
    PreferenceStore store(m_file, PreferenceStore::Access::ReadOnly);
    ASSERT_EQ(log.Entries().size(), 1U);
    // Without the right to write, a damaged file can be neither moved nor replaced, so this is an
    // error, and the store goes on in memory alone.
    EXPECT_TRUE(log.Contains(LogLevel::Error, kNotOpened + m_file.string()));
    EXPECT_EQ(Names(m_file.parent_path()), std::vector<std::string>{"prefs.db"});
    EXPECT_EQ(testing_support::ReadFile(m_file), "garbage, and not ours to move");
    store.SetInt("k", 1);
    EXPECT_EQ(store.GetInt("k"), 1);
}

struct ProtectionCase {
    const char* name;
    bool folder;
    bool file;
};

class PreferenceStoreProtectionTest : public PreferenceStoreTest,
                                      public ::testing::WithParamInterface<ProtectionCase> {
  protected:
    // Runs after a skipped test too, and before m_folder is destroyed. The error_code overloads
    // keep a failure here from throwing.
    void TearDown() override {
        // Writable again, so that the temporary folder can be removed.
        std::error_code error;
        std::filesystem::permissions(m_file.parent_path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
        std::filesystem::permissions(m_file, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, error);
    }
};

// The same as the read-only option, but found out from the file system. Permissions do not
// stop root, so there the case cannot be made and is skipped.
TEST_P(PreferenceStoreProtectionTest, WriteProtectedStoreIsReadNotReplaced) {
    SaveEarlierRun();
    if (GetParam().file) {
        ASSERT_EQ(::chmod(m_file.c_str(), 0444), 0);
    }
    if (GetParam().folder) {
        // Mode 0555 still allows listing and entering the folder, so the file can be read, but no
        // file can be made, renamed or removed in it.
        ASSERT_EQ(::chmod(m_file.parent_path().c_str(), 0555), 0);
    }
    if (::access(GetParam().folder ? m_file.parent_path().c_str() : m_file.c_str(), W_OK) == 0) {
        GTEST_SKIP() << "file permissions do not stop this user from writing";
    }
    Log::Capture log;
    PreferenceStore store(m_file);
    EXPECT_TRUE(store.IsReadOnly());
    EXPECT_EQ(store.GetInt("level"), 7);
    EXPECT_EQ(store.GetString("name"), "bunny");
    store.SetInt("level", 8);
    store.Commit();
    EXPECT_EQ(store.GetInt("level"), 8);
    ASSERT_EQ(log.Entries().size(), 1U);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, kReadOnly + m_file.string()));
    EXPECT_TRUE(BrokenFiles(m_file.parent_path()).empty());
}

INSTANTIATE_TEST_SUITE_P(Protection, PreferenceStoreProtectionTest,
                         ::testing::Values(ProtectionCase{"Folder", true, false},
                                           ProtectionCase{"File", false, true},
                                           ProtectionCase{"Both", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A store built without a path is not persistent by choice, so unlike a store that failed to open
// its file it must log nothing.
TEST(PreferenceStoreMemoryTest, InMemoryStoreWorksWithoutAFile) {
    Log::Capture log;
    PreferenceStore store;
    store.SetFloat("f", 1.5F);
    store.Commit();
    EXPECT_EQ(store.GetFloat("f"), 1.5F);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace engine
