#include "engine/PreferenceStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <limits>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/Log.h"

namespace engine {

namespace {

// Stored in the kind column; never renumber, files on disk depend on it.
enum class Kind : int { Int = 1, Float = 2, Text = 3 };

// Marks the file as ours, so another program's SQLite database is not mistaken for a store.
constexpr int kApplicationId = 0x4D445348;
constexpr int kSchemaVersion = 1;
// How long a connection may wait for another program that holds the file: at the start, for
// another copy of the game that is creating or using the file, and when closing, the last chance
// to save. A frame never waits: a busy file keeps the changes pending for a later frame.
constexpr std::chrono::milliseconds kAtStart(1000);
constexpr std::chrono::milliseconds kAtClose(1000);
constexpr std::chrono::milliseconds kNoWait(0);
// The busy handler is not always consulted (SQLite skips it where waiting could deadlock, as
// when switching the journal mode, and reports some conflicts as SQLITE_LOCKED), so opening
// also starts over on its own until its patience runs out.
constexpr auto kOpenRetryPause = std::chrono::milliseconds(20);

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabasePtr = std::unique_ptr<sqlite3, DatabaseCloser>;
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Busy and ReadOnly are never Damaged: a file is moved aside only for what is in it.
enum class OpenResult { Ok, Damaged, Busy, ReadOnly, Unavailable };

OpenResult Classify(int code) {
    switch (code & 0xFF) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return OpenResult::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return OpenResult::Busy;
        case SQLITE_READONLY:
            return OpenResult::ReadOnly;
        default:
            return OpenResult::Unavailable;
    }
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::filesystem::path WithSuffix(std::filesystem::path path, std::string_view suffix) {
    path += std::string(suffix);
    return path;
}

// Missing parent folders are made; false when that fails.
bool MakeFolder(const std::filesystem::path& file) {
    std::error_code error;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
    }
    return !error;
}

// A store in WAL mode also writes its "-wal" and "-shm" files beside the database, so the folder
// must be writable as well as the file.
bool CanWrite(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (::access(folder.c_str(), W_OK) != 0) {
        return false;
    }
    return !Exists(file) || ::access(file.c_str(), W_OK) == 0;
}

bool HasJournal(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(WithSuffix(file, "-wal"), error);
    return !error && size > 0;
}

std::string ImmutableUri(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(file, error);
    if (error) {
        absolute = file;
    }
    std::string uri = "file://";
    for (const char c : absolute.string()) {
        switch (c) {
            case '%':
                uri += "%25";
                break;
            case '?':
                uri += "%3f";
                break;
            case '#':
                uri += "%23";
                break;
            default:
                uri += c;
        }
    }
    return uri + "?immutable=1";
}

// Renames the file (and a journal SQLite would otherwise replay into its successor) to a free
// "broken" name beside it.
bool MoveAside(const std::filesystem::path& file) {
    const std::filesystem::path base = WithSuffix(file, ".broken-" + UtcStamp());
    std::filesystem::path target = base;
    for (int counter = 2; Exists(target); ++counter) {
        target = WithSuffix(base, "-" + std::to_string(counter));
    }
    std::error_code error;
    std::filesystem::rename(file, target, error);
    if (error) {
        return false;
    }
    for (const char* journal : {"-wal", "-journal"}) {
        const std::filesystem::path from = WithSuffix(file, journal);
        if (Exists(from)) {
            std::filesystem::rename(from, WithSuffix(target, journal), error);
            if (error) {
                std::filesystem::remove(from, error);
            }
        }
    }
    std::filesystem::remove(WithSuffix(file, "-shm"), error);
    return true;
}

}  // namespace

class PreferenceStore::Connection final {
  public:
    // Snapshot reads the database file alone, without a lock, so even a file that another
    // program holds exclusively can be read; commits still in its journal are not seen.
    enum class Mode { Writable, ReadOnly, Snapshot };

    // Ok: values holds the file's contents, and a writable connection is ready for Write, which
    // then never waits for a busy file. A busy file is waited for as patience allows; Busy means
    // it stayed busy.
    OpenResult Open(const std::filesystem::path& file, Mode mode, ValueMap& values,
                    bool& skippedEntries, std::chrono::milliseconds patience) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        m_openBusyTimeoutMs = static_cast<int>(patience.count());
        for (;;) {
            values.clear();
            skippedEntries = false;
            const OpenResult result = TryOpen(file, mode, values, skippedEntries);
            if (result == OpenResult::Ok) {
                return result;
            }
            Close();
            values.clear();
            if (result != OpenResult::Busy || std::chrono::steady_clock::now() >= deadline) {
                return result;
            }
            std::this_thread::sleep_for(kOpenRetryPause);
        }
    }

    void SetBusyTimeout(std::chrono::milliseconds patience) {
        sqlite3_busy_timeout(m_db.get(), static_cast<int>(patience.count()));
    }

    // All or nothing; false leaves the file as it was. BEGIN IMMEDIATE takes the write lock
    // first, so waiting for another writer goes through the busy handler and never ends in a
    // deadlock between two readers that both want to write.
    bool Write(bool deleteAll,
               const std::map<std::string, std::optional<Value>, std::less<>>& changes) {
        if (Exec("BEGIN IMMEDIATE") != SQLITE_OK) {
            return false;
        }
        bool ok = !deleteAll || Run(m_deleteAll.get());
        for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
            const auto& [key, value] = *it;
            ok = value ? Upsert(key, *value) : Delete(key);
        }
        ok = ok && Exec("COMMIT") == SQLITE_OK;
        if (!ok && sqlite3_get_autocommit(m_db.get()) == 0) {
            Exec("ROLLBACK");
        }
        return ok;
    }

  private:
    OpenResult TryOpen(const std::filesystem::path& file, Mode mode, ValueMap& values,
                       bool& skippedEntries) {
        switch (mode) {
            case Mode::Writable:
                return TryOpenWritable(file, values, skippedEntries);
            case Mode::ReadOnly:
                return TryOpenReadOnly(file, !HasJournal(file), values, skippedEntries);
            case Mode::Snapshot:
                return TryOpenReadOnly(file, true, values, skippedEntries);
        }
        return OpenResult::Unavailable;
    }

    int Exec(const char* sql) { return sqlite3_exec(m_db.get(), sql, nullptr, nullptr, nullptr); }

    int Prepare(const char* sql, StatementPtr& statement) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v2(m_db.get(), sql, -1, &raw, nullptr);
        statement.reset(raw);
        return rc;
    }

    // SQLITE_OK leaves the first row in statement; a query that must give a row and gives none
    // means the file is not what it claims to be.
    int QueryRow(const char* sql, StatementPtr& statement) {
        if (const int rc = Prepare(sql, statement); rc != SQLITE_OK) {
            return rc;
        }
        const int rc = sqlite3_step(statement.get());
        return rc == SQLITE_ROW ? SQLITE_OK : rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
    }

    int QueryInt(const char* sql, int& result) {
        StatementPtr statement;
        const int rc = QueryRow(sql, statement);
        if (rc == SQLITE_OK) {
            result = sqlite3_column_int(statement.get(), 0);
        }
        return rc;
    }

    int QueryText(const char* sql, std::string& result) {
        StatementPtr statement;
        const int rc = QueryRow(sql, statement);
        if (rc == SQLITE_OK) {
            const auto* text = sqlite3_column_text(statement.get(), 0);
            result = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        }
        return rc;
    }

    OpenResult Connect(const std::string& name, int flags) {
        sqlite3* raw = nullptr;
        const int opened = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        m_db.reset(raw);
        if (opened != SQLITE_OK) {
            return Classify(opened);
        }
        sqlite3_extended_result_codes(m_db.get(), 1);
        sqlite3_busy_timeout(m_db.get(), m_openBusyTimeoutMs);
        return OpenResult::Ok;
    }

    OpenResult TryOpenWritable(const std::filesystem::path& file, ValueMap& values,
                               bool& skippedEntries) {
        if (const OpenResult connected =
                Connect(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            connected != OpenResult::Ok) {
            return connected;
        }
        // SQLite quietly opens a write-protected file for reading only.
        if (sqlite3_db_readonly(m_db.get(), "main") == 1) {
            return OpenResult::ReadOnly;
        }
        bool empty = false;
        if (const OpenResult identified = Identify(empty); identified != OpenResult::Ok) {
            return identified;
        }
        // Only now, so a file that is not ours is moved aside exactly as it was found. Normal
        // sync in WAL mode can lose the last commits on power loss; commits are rare (only
        // frames that changed something), so full sync costs little.
        if (const int rc = Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
            rc != SQLITE_OK) {
            return Classify(rc);
        }
        if (empty) {
            if (const OpenResult created = CreateSchema(); created != OpenResult::Ok) {
                return created;
            }
        }
        if (const OpenResult loaded = Load(values, skippedEntries); loaded != OpenResult::Ok) {
            return loaded;
        }
        const OpenResult prepared = PrepareWrites();
        if (prepared == OpenResult::Ok) {
            SetBusyTimeout(kNoWait);
        }
        return prepared;
    }

    // Changes nothing on disk. Without a journal beside it the database file holds every commit,
    // and reading it as immutable needs no lock and no "-shm" file, which a read-only folder
    // could not hold.
    OpenResult TryOpenReadOnly(const std::filesystem::path& file, bool immutable, ValueMap& values,
                               bool& skippedEntries) {
        const OpenResult connected =
            immutable ? Connect(ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI)
                      : Connect(file.string(), SQLITE_OPEN_READONLY);
        if (connected != OpenResult::Ok) {
            return connected;
        }
        bool empty = false;
        if (const OpenResult identified = Identify(empty); identified != OpenResult::Ok) {
            // Nothing here can make the file writable; only its contents decide.
            return identified == OpenResult::ReadOnly ? OpenResult::Unavailable : identified;
        }
        return empty ? OpenResult::Ok : Load(values, skippedEntries);
    }

    // Checks that the file is a healthy store of ours, or a new empty file. One read
    // transaction, so a store that another copy of the game is creating meanwhile is seen
    // either whole or not at all.
    OpenResult Identify(bool& empty) {
        if (const int rc = Exec("BEGIN"); rc != SQLITE_OK) {
            return Classify(rc);
        }
        const OpenResult result = IdentifyInTransaction(empty);
        if (sqlite3_get_autocommit(m_db.get()) == 0) {
            Exec("ROLLBACK");
        }
        return result;
    }

    OpenResult IdentifyInTransaction(bool& empty) {
        std::string check;
        if (const int rc = QueryText("PRAGMA quick_check", check); rc != SQLITE_OK) {
            return Classify(rc);
        }
        if (check != "ok") {
            return OpenResult::Damaged;
        }
        int applicationId = 0;
        int version = 0;
        int objects = 0;
        if (const int rc = QueryInt("PRAGMA application_id", applicationId); rc != SQLITE_OK) {
            return Classify(rc);
        }
        if (const int rc = QueryInt("PRAGMA user_version", version); rc != SQLITE_OK) {
            return Classify(rc);
        }
        if (const int rc = QueryInt("SELECT count(*) FROM sqlite_schema", objects);
            rc != SQLITE_OK) {
            return Classify(rc);
        }
        empty = objects == 0 && applicationId == 0 && version == 0;
        if (!empty && (applicationId != kApplicationId || version != kSchemaVersion)) {
            return OpenResult::Damaged;
        }
        return OpenResult::Ok;
    }

    // Another copy of the game may have created the table since Identify: the write lock
    // orders the two, and the second finds the table there.
    OpenResult CreateSchema() {
        const std::string sql =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
            "NULL, value);"
            "PRAGMA application_id=" +
            std::to_string(kApplicationId) +
            ";PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";COMMIT;";
        const int rc = Exec(sql.c_str());
        if (rc != SQLITE_OK && sqlite3_get_autocommit(m_db.get()) == 0) {
            Exec("ROLLBACK");
        }
        return rc == SQLITE_OK ? OpenResult::Ok : Classify(rc);
    }

    OpenResult PrepareWrites() {
        for (const auto& [sql, statement] :
             {std::pair{"INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)",
                        &m_upsert},
              std::pair{"DELETE FROM prefs WHERE key = ?1", &m_delete},
              std::pair{"DELETE FROM prefs", &m_deleteAll}}) {
            if (const int rc = Prepare(sql, *statement); rc != SQLITE_OK) {
                return SchemaFault(rc);
            }
        }
        return OpenResult::Ok;
    }

    // Our own file without the expected table or columns is as unusable as a damaged one; a
    // schema that could not be read for a lock is merely busy.
    static OpenResult SchemaFault(int code) {
        return (code & 0xFF) == SQLITE_ERROR ? OpenResult::Damaged : Classify(code);
    }

    void Close() {
        m_upsert.reset();
        m_delete.reset();
        m_deleteAll.reset();
        m_db.reset();
    }

    OpenResult Load(ValueMap& values, bool& skippedEntries) {
        StatementPtr select;
        if (const int rc = Prepare("SELECT key, kind, value FROM prefs", select); rc != SQLITE_OK) {
            return SchemaFault(rc);
        }
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            sqlite3_stmt* row = select.get();
            const auto* keyText = static_cast<const char*>(sqlite3_column_blob(row, 0));
            std::string key(keyText != nullptr ? keyText : "",
                            static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
            const int kind = sqlite3_column_int(row, 1);
            const int type = sqlite3_column_type(row, 2);
            if (kind == static_cast<int>(Kind::Int) && type == SQLITE_INTEGER) {
                const sqlite3_int64 number = sqlite3_column_int64(row, 2);
                if (number >= std::numeric_limits<int>::min() &&
                    number <= std::numeric_limits<int>::max()) {
                    values[std::move(key)] = static_cast<int>(number);
                    continue;
                }
            } else if (kind == static_cast<int>(Kind::Float) &&
                       (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
                values[std::move(key)] = static_cast<float>(sqlite3_column_double(row, 2));
                continue;
            } else if (kind == static_cast<int>(Kind::Float) && type == SQLITE_NULL) {
                // SQLite stores a bound NaN as NULL.
                values[std::move(key)] = std::numeric_limits<float>::quiet_NaN();
                continue;
            } else if (kind == static_cast<int>(Kind::Text) && type == SQLITE_TEXT) {
                const auto* text = static_cast<const char*>(sqlite3_column_blob(row, 2));
                values[std::move(key)] =
                    std::string(text != nullptr ? text : "",
                                static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
                continue;
            }
            skippedEntries = true;
        }
        return rc == SQLITE_DONE ? OpenResult::Ok : Classify(rc);
    }

    bool Run(sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return rc == SQLITE_DONE;
    }

    static void BindKey(sqlite3_stmt* statement, const std::string& key) {
        sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    }

    bool Upsert(const std::string& key, const Value& value) {
        sqlite3_stmt* statement = m_upsert.get();
        BindKey(statement, key);
        if (const int* number = std::get_if<int>(&value)) {
            sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Int));
            sqlite3_bind_int(statement, 3, *number);
        } else if (const float* real = std::get_if<float>(&value)) {
            sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Float));
            sqlite3_bind_double(statement, 3, static_cast<double>(*real));
        } else {
            const auto& text = std::get<std::string>(value);
            sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Text));
            sqlite3_bind_text64(statement, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        return Run(statement);
    }

    bool Delete(const std::string& key) {
        BindKey(m_delete.get(), key);
        return Run(m_delete.get());
    }

    // Declared first so the statements are finalized before the connection closes.
    DatabasePtr m_db;
    StatementPtr m_upsert;
    StatementPtr m_delete;
    StatementPtr m_deleteAll;
    int m_openBusyTimeoutMs = 0;
};

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(std::filesystem::path file, Access access)
    : m_file(std::move(file)) {
    Open(access);
}

PreferenceStore::~PreferenceStore() {
    if (!HasPendingChanges() || (!m_connection && !m_reopenable)) {
        return;
    }
    // The last chance to save: worth waiting for another program a little while.
    if (!m_connection) {
        Reopen(kAtClose);
    }
    if (m_connection) {
        m_connection->SetBusyTimeout(kAtClose);
    }
    if (!m_connection || !WritePending()) {
        Log::Error("Preference store could not save changes before closing, they are lost: " +
                   m_file.string());
    }
}

void PreferenceStore::Open(Access access) {
    const std::string shown = m_file.string();
    bool skipped = false;
    auto attempt = [this, &skipped] {
        m_connection = std::make_unique<Connection>();
        const auto mode = m_readOnly ? Connection::Mode::ReadOnly : Connection::Mode::Writable;
        const OpenResult result = m_connection->Open(m_file, mode, m_values, skipped, kAtStart);
        // A read-only store has everything in memory; nothing of it stays open.
        if (result != OpenResult::Ok || m_readOnly) {
            m_connection.reset();
        }
        return result;
    };
    const bool folderMade = MakeFolder(m_file);
    m_readOnly = access == Access::ReadOnly || (folderMade && !CanWrite(m_file));
    OpenResult result = folderMade ? attempt() : OpenResult::Unavailable;
    if (result == OpenResult::Damaged && !m_readOnly && MoveAside(m_file)) {
        Log::Warning("Preference store could not be read and was moved aside: " + shown);
        result = attempt();
    }
    if (result == OpenResult::ReadOnly && !m_readOnly) {
        m_readOnly = true;
        result = attempt();
    }
    // A store opened read-only on request is not meant to save anything.
    m_cannotSave = access == Access::ReadWrite && (result != OpenResult::Ok || m_readOnly);
    if (result == OpenResult::Ok) {
        if (m_readOnly) {
            Log::Warning("Preference store is read-only, changes will not be kept: " + shown);
        }
    } else {
        // Another program holding the file, or a disk that is full, may let go later; nothing
        // here makes a write-protected or damaged file usable.
        m_reopenable =
            !m_readOnly && (result == OpenResult::Busy || result == OpenResult::Unavailable);
        m_readOnly = false;
        if (result != OpenResult::Damaged) {
            ReadWhatCanBeRead(skipped);
        }
        if (!m_reopenable) {
            Log::Error("Preference store could not be opened, settings will not be saved: " +
                       shown);
        } else if (result == OpenResult::Busy) {
            Log::Warning(
                "Preference store is in use by another program, changes are kept until "
                "it can be written: " +
                shown);
        } else {
            Log::Warning(
                "Preference store could not be opened, changes are kept until it can be "
                "written: " +
                shown);
        }
    }
    if (skipped) {
        Log::Warning("Preference store entries that could not be read were skipped: " + shown);
    }
}

// Whatever the file holds reaches memory, waiting for nothing; a file that another program holds
// exclusively is still read as its database file stands.
void PreferenceStore::ReadWhatCanBeRead(bool& skippedEntries) {
    for (const auto mode : {Connection::Mode::ReadOnly, Connection::Mode::Snapshot}) {
        Connection reader;
        if (reader.Open(m_file, mode, m_values, skippedEntries, kNoWait) == OpenResult::Ok) {
            return;
        }
    }
}

bool PreferenceStore::Reopen(std::chrono::milliseconds patience) {
    if (!MakeFolder(m_file)) {
        return false;
    }
    auto connection = std::make_unique<Connection>();
    // The run goes on with the values it has: only its own changes are written.
    ValueMap fileValues;
    bool skipped = false;
    if (connection->Open(m_file, Connection::Mode::Writable, fileValues, skipped, patience) !=
        OpenResult::Ok) {
        return false;
    }
    m_connection = std::move(connection);
    m_reopenable = false;
    return true;
}

bool PreferenceStore::WritePending() {
    if (!m_connection->Write(m_pendingDeleteAll, m_pending)) {
        return false;
    }
    m_pending.clear();
    m_pendingDeleteAll = false;
    return true;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = m_values.find(key);
    const int* number = it != m_values.end() ? std::get_if<int>(&it->second) : nullptr;
    return number != nullptr ? *number : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = m_values.find(key);
    const float* real = it != m_values.end() ? std::get_if<float>(&it->second) : nullptr;
    return real != nullptr ? *real : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = m_values.find(key);
    const std::string* text =
        it != m_values.end() ? std::get_if<std::string>(&it->second) : nullptr;
    return text != nullptr ? *text : std::string(defaultValue);
}

void PreferenceStore::Set(std::string_view key, Value value) {
    m_values.insert_or_assign(std::string(key), value);
    m_pending.insert_or_assign(std::string(key), std::move(value));
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (const auto it = m_values.find(key); it != m_values.end()) {
        m_values.erase(it);
    }
    m_pending.insert_or_assign(std::string(key), std::nullopt);
}

void PreferenceStore::DeleteAll() {
    m_values.clear();
    m_pending.clear();
    m_pendingDeleteAll = true;
}

void PreferenceStore::Commit() {
    if (!HasPendingChanges()) {
        return;
    }
    if (!m_connection && m_reopenable && ++m_commitsSinceReopen >= kCommitsBetweenReopens) {
        m_commitsSinceReopen = 0;
        Reopen(kNoWait);
    }
    if (!m_connection) {
        // Nothing will ever be written: the values stay in memory only.
        if (!m_reopenable) {
            m_pending.clear();
            m_pendingDeleteAll = false;
        }
        return;
    }
    if (!WritePending()) {
        if (!m_cannotSave && ++m_failedCommits >= kFailedCommitsBeforeReport) {
            m_cannotSave = true;
            Log::Warning("Preference store could not save changes, they are kept until it can: " +
                         m_file.string());
        }
        return;
    }
    if (m_cannotSave) {
        Log::Info("Preference store saved the changes it kept: " + m_file.string());
    }
    m_cannotSave = false;
    m_failedCommits = 0;
}

bool PreferenceStore::HasPendingChanges() const {
    return m_pendingDeleteAll || !m_pending.empty();
}

bool PreferenceStore::IsPersistent() const {
    return m_connection != nullptr;
}

}  // namespace engine
