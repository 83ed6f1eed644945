#include "engine/PreferenceStore.h"

#include <sqlite3.h>

#include <ctime>
#include <limits>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "engine/Log.h"

namespace engine {

namespace {

// Stored in the kind column; never renumber, files on disk depend on it.
enum class Kind : int { Int = 1, Float = 2, Text = 3 };

// Marks the file as ours, so another program's SQLite database is not mistaken for a store.
constexpr int kApplicationId = 0x4D445348;
constexpr int kSchemaVersion = 1;
// Another copy of the game holding the file briefly; the frame must not wait long.
constexpr int kBusyTimeoutMs = 200;

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabasePtr = std::unique_ptr<sqlite3, DatabaseCloser>;
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

enum class OpenResult { Ok, Damaged, Unavailable };

OpenResult Classify(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT
               ? OpenResult::Damaged
               : OpenResult::Unavailable;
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
    // Ok: the connection is usable and values holds the file's contents.
    OpenResult Open(const std::filesystem::path& file, ValueMap& values, bool& skippedEntries) {
        sqlite3* raw = nullptr;
        const int opened = sqlite3_open_v2(file.c_str(), &raw,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        m_db.reset(raw);
        if (opened != SQLITE_OK) {
            return Classify(opened);
        }
        sqlite3_extended_result_codes(m_db.get(), 1);
        sqlite3_busy_timeout(m_db.get(), kBusyTimeoutMs);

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
        const bool empty = objects == 0 && applicationId == 0 && version == 0;
        if (!empty && (applicationId != kApplicationId || version != kSchemaVersion)) {
            return OpenResult::Damaged;
        }
        // Only now, so a file that is not ours is moved aside exactly as it was found. Normal
        // sync in WAL mode can lose the last commits on power loss; commits are rare (only
        // frames that changed something), so full sync costs little.
        if (const int rc = Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
            rc != SQLITE_OK) {
            return Classify(rc);
        }
        if (empty) {
            if (const int rc = CreateSchema(); rc != SQLITE_OK) {
                return Classify(rc);
            }
        }
        if (const OpenResult loaded = Load(values, skippedEntries); loaded != OpenResult::Ok) {
            return loaded;
        }
        const bool prepared =
            Prepare("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)",
                    m_upsert) == SQLITE_OK &&
            Prepare("DELETE FROM prefs WHERE key = ?1", m_delete) == SQLITE_OK &&
            Prepare("DELETE FROM prefs", m_deleteAll) == SQLITE_OK;
        return prepared ? OpenResult::Ok : OpenResult::Damaged;
    }

    // All or nothing; false leaves the file as it was.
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

    int CreateSchema() {
        const std::string sql =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
            "PRAGMA application_id=" +
            std::to_string(kApplicationId) +
            ";PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";COMMIT;";
        const int rc = Exec(sql.c_str());
        if (rc != SQLITE_OK && sqlite3_get_autocommit(m_db.get()) == 0) {
            Exec("ROLLBACK");
        }
        return rc;
    }

    OpenResult Load(ValueMap& values, bool& skippedEntries) {
        StatementPtr select;
        // Our own file without the expected table or columns is as unusable as a damaged one.
        if (Prepare("SELECT key, kind, value FROM prefs", select) != SQLITE_OK) {
            return OpenResult::Damaged;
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
};

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(std::filesystem::path file) : m_file(std::move(file)) {
    Open();
}

PreferenceStore::~PreferenceStore() {
    Commit();
}

void PreferenceStore::Open() {
    const std::string shown = m_file.string();
    std::error_code error;
    if (m_file.has_parent_path()) {
        std::filesystem::create_directories(m_file.parent_path(), error);
    }
    auto attempt = [this](bool& skipped) {
        m_values.clear();
        m_connection = std::make_unique<Connection>();
        const OpenResult result = m_connection->Open(m_file, m_values, skipped);
        if (result != OpenResult::Ok) {
            m_connection.reset();
            m_values.clear();
        }
        return result;
    };
    bool skipped = false;
    OpenResult result = error ? OpenResult::Unavailable : attempt(skipped);
    if (result == OpenResult::Damaged && MoveAside(m_file)) {
        Log::Warning("Preference store could not be read and was moved aside: " + shown);
        skipped = false;
        result = attempt(skipped);
    }
    if (result != OpenResult::Ok) {
        Log::Error("Preference store could not be opened, settings will not be saved: " + shown);
        return;
    }
    if (skipped) {
        Log::Warning("Preference store entries that could not be read were skipped: " + shown);
    }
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
    if (m_connection && !m_connection->Write(m_pendingDeleteAll, m_pending)) {
        if (!m_commitFailureReported) {
            m_commitFailureReported = true;
            Log::Error("Preference store could not save changes: " + m_file.string());
        }
        return;
    }
    m_commitFailureReported = false;
    m_pending.clear();
    m_pendingDeleteAll = false;
}

bool PreferenceStore::HasPendingChanges() const {
    return m_pendingDeleteAll || !m_pending.empty();
}

bool PreferenceStore::IsPersistent() const {
    return m_connection != nullptr;
}

}  // namespace engine
