#pragma once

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
// damages the file. The engine commits at the end of every frame; the destructor commits too,
// waiting a little longer for a busy file.
//
// Several copies of the game may share one file: opening waits a few seconds for one that is
// creating or holding it, and each commit writes only its own changes, key by key. Values that
// another copy commits later are not seen until the next start.
//
// I/O problems never reach the caller as exceptions: a file that is not a readable store is
// moved aside to "<name>.broken-YYYYMMDD-HHMMSS" (UTC, "-2", "-3" ... added on a clash), with
// one warning, and a fresh store takes its place. A file that can be read but not written (or a
// folder that cannot be written) is read, never moved aside, and changes are kept in memory for
// the run, with one warning. When no file can be used at all, or it stays busy, the store lives
// in memory only, with one error. Only the main loop may use a store.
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

    // Writes every change since the last successful Commit in one transaction. When the write
    // fails the changes stay pending for the next Commit and an error is logged once until a
    // Commit succeeds again. Does nothing when nothing is pending.
    void Commit();
    bool HasPendingChanges() const;

    // True when commits reach the file: false for a store in memory and for a read-only one.
    bool IsPersistent() const;
    // The file was read but is not written; changes live until the store is destroyed.
    bool IsReadOnly() const { return m_readOnly; }
    // The database file; empty for a store created in memory.
    const std::filesystem::path& File() const { return m_file; }

  private:
    class Connection;
    using Value = std::variant<int, float, std::string>;
    using ValueMap = std::map<std::string, Value, std::less<>>;

    void Open(Access access);
    void Set(std::string_view key, Value value);

    std::filesystem::path m_file;
    std::unique_ptr<Connection> m_connection;
    ValueMap m_values;
    // nullopt: the key is to be deleted.
    std::map<std::string, std::optional<Value>, std::less<>> m_pending;
    bool m_pendingDeleteAll = false;
    bool m_commitFailureReported = false;
    bool m_readOnly = false;
};

}  // namespace engine
