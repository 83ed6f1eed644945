#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The game's key-value store: each key holds one int, one float or one text. Reads come from
// memory; writes are kept pending until Commit, which writes all of them in one transaction of
// a SQLite database (WAL journal, full sync), so a crash keeps every committed value and never
// damages the file. The engine commits at the end of every frame, and that commit never waits:
// while another program holds the file's write lock, the changes stay pending and later
// commits try again. The destructor commits once more, waiting up to a second for the file;
// what it cannot write then is lost, with one error.
//
// Several copies of the game may share one file: opening waits up to a second for one that is
// creating or holding it, and each commit writes only its own changes, key by key. Values that
// another copy commits later are not seen until the next start.
//
// I/O problems never reach the caller as exceptions: a file that is not a readable store is
// moved aside to "<name>.broken-YYYYMMDD-HHMMSS" (UTC, "-2", "-3" ... added on a clash), with
// one warning, and a fresh store takes its place. A file that can be read but not written (or a
// folder that cannot be written) is read, never moved aside, and changes are kept in memory for
// the run, with one warning. A file that stays busy (another program holding it exclusively) or
// cannot be opened (a full disk) is read as far as it can be, and the changes are kept until a
// later commit manages to open it, with one warning. Only the main loop may use a store.
class PreferenceStore final {
  public:
    enum class Access { ReadWrite, ReadOnly };

    // A store in memory only, never written anywhere.
    PreferenceStore();
    // Opens or creates the database file, creating missing parent folders. ReadOnly reads the
    // file as a write-protected one would be read and writes nothing, not even a journal.
    explicit PreferenceStore(std::filesystem::path file, Access access = Access::ReadWrite);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    PreferenceStore(PreferenceStore&&) = delete;
    PreferenceStore& operator=(PreferenceStore&&) = delete;

    // A key that is missing or holds another kind of value reads as defaultValue.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0F) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // A key takes the kind of the value last set, whatever it held before.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits in a row that fail before the store reports that it cannot save: another copy of
    // the game holds the write lock only for the moment of its own commit.
    static constexpr int kFailedCommitsBeforeReport = 30;
    // While the file could not be opened, one commit in this many tries to open it again.
    static constexpr int kCommitsBetweenReopens = 60;

    // Writes every change since the last successful Commit in one transaction, without waiting
    // for a busy file. When the write fails the changes stay pending for the next Commit; after
    // kFailedCommitsBeforeReport failures in a row the store reports CannotSave, with one
    // warning, until a Commit succeeds again. Does nothing when nothing is pending.
    void Commit();
    bool HasPendingChanges() const;
    // True while changes that are meant to reach the file do not: the file could not be opened
    // for writing, or commits keep failing. Never for a store in memory or one opened ReadOnly.
    bool CannotSave() const { return m_cannotSave; }

    // True when commits reach the file: false for a store in memory, for a read-only one and
    // while the file could not be opened.
    bool IsPersistent() const;
    // The file was read but is not written; changes live until the store is destroyed.
    bool IsReadOnly() const { return m_readOnly; }
    // The database file; empty for a store created in memory.
    const std::filesystem::path& File() const { return m_file; }

    // Every key with its value, as reads see them, in key order: what a recording of a session
    // carries, so that its replay can start from the same entries in a store in memory.
    using Value = std::variant<int, float, std::string>;
    using ValueMap = std::map<std::string, Value, std::less<>>;
    const ValueMap& Entries() const { return m_values; }

  private:
    class Connection;

    void Open(Access access);
    void ReadWhatCanBeRead(bool& skippedEntries);
    // Opens the file for writing after it could not be at the start; false when it still fails.
    bool Reopen(std::chrono::milliseconds patience);
    // False leaves the changes pending.
    bool WritePending();
    void Set(std::string_view key, Value value);

    std::filesystem::path m_file;
    std::unique_ptr<Connection> m_connection;
    ValueMap m_values;
    // nullopt: the key is to be deleted.
    std::map<std::string, std::optional<Value>, std::less<>> m_pending;
    bool m_pendingDeleteAll = false;
    bool m_readOnly = false;
    // No connection now, but a later commit may open the file.
    bool m_reopenable = false;
    bool m_cannotSave = false;
    int m_failedCommits = 0;
    int m_commitsSinceReopen = 0;
};

}  // namespace engine
