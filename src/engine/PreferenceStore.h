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
// damages the file. The engine commits at the end of every frame and on exit; the destructor
// commits too.
//
// I/O problems never reach the caller as exceptions: a file that is not a readable store is
// moved aside to "<name>.broken-YYYYMMDD-HHMMSS" (UTC, "-2", "-3" ... added on a clash), with
// one warning, and a fresh store takes its place; when no file can be used at all, the store
// lives in memory only, with one error. Only the main loop may use a store.
class PreferenceStore final {
  public:
    // A store in memory only, never written anywhere.
    PreferenceStore();
    // Opens or creates the database file, creating missing parent folders.
    explicit PreferenceStore(std::filesystem::path file);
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

    // False for a store that lives in memory only.
    bool IsPersistent() const;
    // The database file; empty for a store created in memory.
    const std::filesystem::path& File() const { return m_file; }

  private:
    class Connection;
    using Value = std::variant<int, float, std::string>;
    using ValueMap = std::map<std::string, Value, std::less<>>;

    void Open();
    void Set(std::string_view key, Value value);

    std::filesystem::path m_file;
    std::unique_ptr<Connection> m_connection;
    ValueMap m_values;
    // nullopt: the key is to be deleted.
    std::map<std::string, std::optional<Value>, std::less<>> m_pending;
    bool m_pendingDeleteAll = false;
    bool m_commitFailureReported = false;
};

}  // namespace engine
