// The save file on disk. The database holds one table, save_values (key, type, value), and carries
// an application id and a schema version in its header so a file of another program is recognised
// and not mistaken for a damaged save.
//
// Journal: the classic rollback journal with synchronous=EXTRA. Each save is one autocommit
// statement (or a group in one transaction), whose commit is synced to disk before the call
// returns. EXTRA, not FULL: a commit ends by deleting the journal, and only EXTRA syncs the folder
// after that delete; without it a power cut can bring the journal back and roll the last commit
// back on the next start. The game saves a handful of small values at a time (a click on a toggle,
// a won level), so the extra syncs of a rollback journal cost nothing a player notices, while the
// save stays one single file at rest - no -wal and -shm companions to keep together, no
// shared-memory file on odd folders - which keeps moving a damaged file aside and backing a save
// up simple.
#include "platform/save/SqliteSaveFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <ctime>
#include <system_error>
#include <variant>
#include <vector>

namespace vortex {

namespace {

constexpr int kApplicationId = 0x4D565356;  // "MVSV": a Marble Vortex save
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;  // another copy of the game holding the file briefly

constexpr std::string_view kTypeInt = "int";
constexpr std::string_view kTypeFloat = "float";
constexpr std::string_view kTypeBool = "bool";
constexpr std::string_view kTypeString = "string";
constexpr std::string_view kTypeVector3 = "vector3";
constexpr std::string_view kTypeDateTime = "datetime";

// Errors that mean the bytes of the file are not a readable save; anything else (permissions,
// locks, a full disk) is the environment's and must not cost the player the file.
bool IsUnreadable(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

const char* NonNull(std::string_view text) { return text.data() ? text.data() : ""; }

std::string PathText(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

// A single integer answer of a pragma or query; rc is the failing code, SQLITE_OK on success.
bool QueryInt(sqlite3* db, const char* sql, long long& out, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return false;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        out = sqlite3_column_int64(stmt, 0);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_ERROR;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_OK;
}

// Every text row of a pragma that answers in rows (table_info's column names, quick_check's lines).
bool QueryTexts(sqlite3* db, const char* sql, int column, std::vector<std::string>& out, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return false;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, column);
        out.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return false;
    rc = SQLITE_OK;
    return true;
}

std::string FormatVector3(Vector3 v) {
    // Shortest text that reads back as the same float, so a saved position comes back exactly.
    char buffer[96];
    char* end = buffer + sizeof(buffer);
    char* at = buffer;
    for (float c : {v.x, v.y, v.z}) {
        if (at != buffer) *at++ = ' ';
        at = std::to_chars(at, end, c).ptr;
    }
    return std::string(buffer, at);
}

bool ParseVector3(std::string_view text, Vector3& out) {
    float c[3] = {};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (at == end || *at != ' ') return false;
            ++at;
        }
        auto [next, ec] = std::from_chars(at, end, c[i]);
        if (ec != std::errc{}) return false;
        at = next;
    }
    if (at != end) return false;
    out = {c[0], c[1], c[2]};
    return true;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof(buffer), "%Y%m%d-%H%M%S", &utc);
    return buffer;
}

}  // namespace

struct SqliteSaveFile::Bound {
    std::variant<long long, double, std::string_view> value;
};

struct SqliteSaveFile::Stored {
    int column = SQLITE_NULL;  // the storage class of the value column
    long long integer = 0;
    double real = 0.0;
    std::string text;
};

SqliteSaveFile::SqliteSaveFile(std::filesystem::path path, Log& log) : path_(std::move(path)), log_(&log) {}

SqliteSaveFile::~SqliteSaveFile() { Disconnect(); }

SaveFileOpenResult SqliteSaveFile::Open(const std::filesystem::path& path, Log& log) {
    std::unique_ptr<SqliteSaveFile> file(new SqliteSaveFile(path, log));
    std::string reason;
    switch (file->Connect(reason)) {
        case OpenOutcome::Opened:
            return {std::move(file), {}};
        case OpenOutcome::Failed:
            return {nullptr, "cannot open the save file " + PathText(path) + ": " + reason};
        case OpenOutcome::Unreadable:
            break;
    }
    std::string error;
    if (!file->StartFresh(reason, error)) return {nullptr, error};
    return {std::move(file), {}};
}

SqliteSaveFile::OpenOutcome SqliteSaveFile::Connect(std::string& reason) {
    const std::string name = PathText(path_);
    int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    auto fail = [&](int code, std::string what) {
        reason = std::move(what);
        if (db_ && code != SQLITE_OK && reason.empty()) reason = sqlite3_errmsg(db_);
        Disconnect();
        return IsUnreadable(code) ? OpenOutcome::Unreadable : OpenOutcome::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // The first read of the header: a file of garbage bytes fails here with "not a database".
    long long applicationId = 0;
    long long objects = 0;
    if (!QueryInt(db_, "PRAGMA application_id", applicationId, rc)) return fail(rc, {});
    if (!QueryInt(db_, "SELECT count(*) FROM sqlite_master", objects, rc)) return fail(rc, {});
    const bool fresh = objects == 0 && applicationId == 0;

    if (!fresh) {
        if (applicationId != kApplicationId) return fail(SQLITE_NOTADB, "it is another program's database");
        long long version = 0;
        if (!QueryInt(db_, "PRAGMA user_version", version, rc)) return fail(rc, {});
        // A newer build's save is the player's newest progress: never move it aside.
        if (version > kSchemaVersion) return ConnectReadOnly(reason);
        if (version != kSchemaVersion) {
            return fail(SQLITE_FORMAT, "it has schema version " + std::to_string(version) + ", expected " +
                                           std::to_string(kSchemaVersion));
        }
        std::vector<std::string> columns;
        if (!QueryTexts(db_, "PRAGMA table_info(save_values)", 1, columns, rc)) return fail(rc, {});
        if (columns != std::vector<std::string>{"key", "type", "value"}) {
            return fail(SQLITE_FORMAT, "its table of values is missing or has other columns");
        }
        // Small file, checked once per run: a damaged page shows here rather than as a lost value
        // in the middle of a level.
        std::vector<std::string> problems;
        if (!QueryTexts(db_, "PRAGMA quick_check", 0, problems, rc)) return fail(rc, {});
        if (problems != std::vector<std::string>{"ok"}) {
            return fail(SQLITE_CORRUPT, "damaged: " + (problems.empty() ? std::string("no check result") : problems[0]));
        }
    }

    std::vector<std::string> mode;
    if (!QueryTexts(db_, "PRAGMA journal_mode=DELETE", 0, mode, rc)) return fail(rc, {});
    if (mode != std::vector<std::string>{"delete"}) return fail(SQLITE_ERROR, "cannot use a rollback journal");
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=EXTRA", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return fail(rc, {});
    }

    if (fresh) {
        const std::string create =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS save_values ("
            "  key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID;"
            "PRAGMA application_id=" +
            std::to_string(kApplicationId) + ";PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";COMMIT;";
        if ((rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
            std::string what = sqlite3_errmsg(db_);
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return fail(rc, "cannot create the table of values: " + what);
        }
    }

    // Prepared once and reused for every load and save of the run.
    constexpr unsigned kPersistent = SQLITE_PREPARE_PERSISTENT;
    if ((rc = sqlite3_prepare_v3(db_, "SELECT type, value FROM save_values WHERE key = ?1", -1, kPersistent,
                                 &select_, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_,
                                 "INSERT INTO save_values (key, type, value) VALUES (?1, ?2, ?3) "
                                 "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                                 -1, kPersistent, &upsert_, nullptr)) != SQLITE_OK) {
        return fail(rc, {});
    }
    return OpenOutcome::Opened;
}

SqliteSaveFile::OpenOutcome SqliteSaveFile::ConnectReadOnly(std::string& reason) {
    Disconnect();
    const std::string name = PathText(path_);
    int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Disconnect();
        return OpenOutcome::Failed;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    fromNewerVersion_ = true;
    // Its values are shown as far as this build can read them; its table may have changed.
    std::vector<std::string> columns;
    if (QueryTexts(db_, "PRAGMA table_info(save_values)", 1, columns, rc) &&
        columns == std::vector<std::string>{"key", "type", "value"}) {
        sqlite3_prepare_v3(db_, "SELECT type, value FROM save_values WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                           &select_, nullptr);
    }
    log_->Write(LogSeverity::Warning, "save file",
                name + " is from a newer version of the game; playing without saving over it");
    ReportTrouble(SaveTrouble::NewerVersion, "the save file is from a newer version of the game");
    return OpenOutcome::Opened;
}

void SqliteSaveFile::SaveFailed(const std::string& what, const std::string& why) {
    log_->Write(LogSeverity::Warning, "save file", what + ": " + why);
    ReportTrouble(SaveTrouble::CannotWrite, what + ": " + why);
}

void SqliteSaveFile::BeginGroup() {
    if (groupDepth_++ > 0 || !upsert_) return;
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        groupFailed_ = true;
        SaveFailed("could not start a group of saves", sqlite3_errmsg(db_));
    }
}

bool SqliteSaveFile::EndGroup() {
    if (groupDepth_ == 0 || --groupDepth_ > 0) return true;
    if (!upsert_) return false;
    const bool failed = groupFailed_;
    groupFailed_ = false;
    if (!failed && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    if (!failed) SaveFailed("could not keep a group of saves", sqlite3_errmsg(db_));
    // Whatever of the group was written goes: the file keeps its state from before the group.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

void SqliteSaveFile::Disconnect() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    select_ = nullptr;
    upsert_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteSaveFile::StartFresh(const std::string& reason, std::string& error) {
    Disconnect();
    const std::string base = PathText(path_) + ".corrupt-" + Timestamp();
    std::filesystem::path target = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    std::filesystem::rename(path_, target, ec);
    if (ec) {
        error = "the save file " + PathText(path_) + " could not be read (" + reason + ") and could not be moved aside: " +
                ec.message();
        return false;
    }
    // A journal left by an interrupted save belongs to the old file: keep it beside the old file,
    // where it is still that file's journal, and never next to the fresh one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const std::filesystem::path companion = PathText(path_) + suffix;
        if (std::filesystem::exists(companion, ec)) {
            std::filesystem::rename(companion, PathText(target) + suffix, ec);
            if (ec) std::filesystem::remove(companion, ec);
        }
    }
    log_->Write(LogSeverity::Warning, "save file",
                PathText(path_) + " could not be read (" + reason + "); moved it aside as " + PathText(target) +
                    " and started a fresh one");
    std::string again;
    if (Connect(again) != OpenOutcome::Opened) {
        error = "cannot start a fresh save file " + PathText(path_) + ": " + again;
        return false;
    }
    return true;
}

bool SqliteSaveFile::Store(std::string_view key, std::string_view type, const Bound& value) {
    if (key.size() > INT_MAX || (std::holds_alternative<std::string_view>(value.value) &&
                                 std::get<std::string_view>(value.value).size() > INT_MAX)) {
        log_->Write(LogSeverity::Warning, "save file",
                    "the value for \"" + std::string(key.substr(0, 64)) + "\" is too large to save");
        return false;
    }
    if (const double* real = std::get_if<double>(&value.value); real && std::isnan(*real)) {
        // The database keeps no NaN (it would turn into a missing value).
        log_->Write(LogSeverity::Warning, "save file",
                    "\"" + std::string(key) + "\" was not saved: the value is not a number");
        return false;
    }
    // A newer version's save stays untouched; the player was told once.
    if (fromNewerVersion_) return false;
    // A group that already failed keeps nothing, not even its later saves.
    if (groupFailed_) return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!upsert_) break;
        sqlite3_bind_text(upsert_, 1, NonNull(key), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert_, 2, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
        if (const long long* integer = std::get_if<long long>(&value.value)) {
            sqlite3_bind_int64(upsert_, 3, *integer);
        } else if (const double* real = std::get_if<double>(&value.value)) {
            sqlite3_bind_double(upsert_, 3, *real);
        } else {
            const std::string_view text = std::get<std::string_view>(value.value);
            sqlite3_bind_text(upsert_, 3, NonNull(text), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        // One autocommit statement: its own transaction, synced before step returns.
        const int rc = sqlite3_step(upsert_);
        const std::string message = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (rc == SQLITE_DONE) return true;
        if (groupDepth_ > 0) {
            groupFailed_ = true;
            SaveFailed("could not save \"" + std::string(key) + "\"", message);
            return false;
        }
        if (attempt == 0 && IsUnreadable(rc)) {
            // The file went bad under the running game: start over and keep this value at least.
            std::string error;
            if (StartFresh(message, error)) continue;
            SaveFailed("could not save \"" + std::string(key) + "\"", error);
            return false;
        }
        SaveFailed("could not save \"" + std::string(key) + "\"", message);
        return false;
    }
    SaveFailed("could not save \"" + std::string(key) + "\"", "no save file is open");
    return false;
}

bool SqliteSaveFile::Fetch(std::string_view key, std::string_view type, Stored& out) const {
    if (!select_) return false;
    sqlite3_bind_text(select_, 1, NonNull(key), static_cast<int>(std::min<std::size_t>(key.size(), INT_MAX)),
                      SQLITE_STATIC);
    const int rc = sqlite3_step(select_);
    std::string storedType;
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(select_, 0);
        storedType = t ? reinterpret_cast<const char*>(t) : "";
        out.column = sqlite3_column_type(select_, 1);
        if (out.column == SQLITE_INTEGER) out.integer = sqlite3_column_int64(select_, 1);
        if (out.column == SQLITE_FLOAT) out.real = sqlite3_column_double(select_, 1);
        if (out.column == SQLITE_TEXT) {
            const unsigned char* v = sqlite3_column_text(select_, 1);
            out.text.assign(v ? reinterpret_cast<const char*>(v) : "",
                            static_cast<std::size_t>(sqlite3_column_bytes(select_, 1)));
        }
    }
    const std::string message = (rc == SQLITE_ROW || rc == SQLITE_DONE) ? std::string() : sqlite3_errmsg(db_);
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    if (!message.empty()) {
        ReportOnce(key, "could not read \"" + std::string(key) + "\": " + message);
        return false;
    }
    if (rc != SQLITE_ROW) return false;
    if (storedType != type) {
        ReportOnce(key, "\"" + std::string(key) + "\" holds a " + storedType + ", read as " + std::string(type) +
                            "; using the default");
        return false;
    }
    return true;
}

void SqliteSaveFile::ReportOnce(std::string_view key, const std::string& line) const {
    if (reportedKeys_.insert(std::string(key)).second) log_->Write(LogSeverity::Warning, "save file", line);
}

bool SqliteSaveFile::HasKey(std::string_view key) const {
    if (!select_) return false;
    sqlite3_bind_text(select_, 1, NonNull(key), static_cast<int>(std::min<std::size_t>(key.size(), INT_MAX)),
                      SQLITE_STATIC);
    const int rc = sqlite3_step(select_);
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return rc == SQLITE_ROW;
}

int SqliteSaveFile::LoadInt(std::string_view key, int defaultValue) const {
    Stored s;
    if (!Fetch(key, kTypeInt, s)) return defaultValue;
    if (s.column != SQLITE_INTEGER || s.integer < INT_MIN || s.integer > INT_MAX) {
        ReportOnce(key, "\"" + std::string(key) + "\" holds a damaged int; using the default");
        return defaultValue;
    }
    return static_cast<int>(s.integer);
}

void SqliteSaveFile::SaveInt(std::string_view key, int value) { Store(key, kTypeInt, {static_cast<long long>(value)}); }

float SqliteSaveFile::LoadFloat(std::string_view key, float defaultValue) const {
    Stored s;
    if (!Fetch(key, kTypeFloat, s)) return defaultValue;
    if (s.column == SQLITE_FLOAT) return static_cast<float>(s.real);
    // The database may keep a whole-numbered real as an integer.
    if (s.column == SQLITE_INTEGER) return static_cast<float>(s.integer);
    ReportOnce(key, "\"" + std::string(key) + "\" holds a damaged float; using the default");
    return defaultValue;
}

void SqliteSaveFile::SaveFloat(std::string_view key, float value) {
    Store(key, kTypeFloat, {static_cast<double>(value)});
}

bool SqliteSaveFile::LoadBool(std::string_view key, bool defaultValue) const {
    Stored s;
    if (!Fetch(key, kTypeBool, s)) return defaultValue;
    if (s.column != SQLITE_INTEGER || (s.integer != 0 && s.integer != 1)) {
        ReportOnce(key, "\"" + std::string(key) + "\" holds a damaged bool; using the default");
        return defaultValue;
    }
    return s.integer == 1;
}

void SqliteSaveFile::SaveBool(std::string_view key, bool value) { Store(key, kTypeBool, {value ? 1LL : 0LL}); }

std::string SqliteSaveFile::LoadString(std::string_view key, std::string_view defaultValue) const {
    Stored s;
    if (!Fetch(key, kTypeString, s)) return std::string(defaultValue);
    if (s.column != SQLITE_TEXT) {
        ReportOnce(key, "\"" + std::string(key) + "\" holds a damaged string; using the default");
        return std::string(defaultValue);
    }
    return s.text;
}

void SqliteSaveFile::SaveString(std::string_view key, std::string_view value) { Store(key, kTypeString, {value}); }

Vector3 SqliteSaveFile::LoadVector3(std::string_view key, Vector3 defaultValue) const {
    Stored s;
    if (!Fetch(key, kTypeVector3, s)) return defaultValue;
    Vector3 v;
    if (s.column != SQLITE_TEXT || !ParseVector3(s.text, v)) {
        ReportOnce(key, "\"" + std::string(key) + "\" holds a damaged vector3; using the default");
        return defaultValue;
    }
    return v;
}

void SqliteSaveFile::SaveVector3(std::string_view key, Vector3 value) {
    const std::string text = FormatVector3(value);
    Store(key, kTypeVector3, {std::string_view(text)});
}

SaveFile::DateTime SqliteSaveFile::LoadDateTime(std::string_view key, DateTime defaultValue) const {
    Stored s;
    if (!Fetch(key, kTypeDateTime, s)) return defaultValue;
    if (s.column != SQLITE_INTEGER) {
        ReportOnce(key, "\"" + std::string(key) + "\" holds a damaged datetime; using the default");
        return defaultValue;
    }
    return DateTime(std::chrono::duration_cast<DateTime::duration>(std::chrono::nanoseconds(s.integer)));
}

void SqliteSaveFile::SaveDateTime(std::string_view key, DateTime value) {
    // Nanoseconds since 1970-01-01 UTC: exact for the system clock of every desktop platform.
    const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(value.time_since_epoch());
    Store(key, kTypeDateTime, {static_cast<long long>(since.count())});
}

SaveFileOpenResult OpenSaveFileIn(const std::filesystem::path& folder, Log& log) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return {nullptr, "cannot use the save folder " + PathText(folder) + ": " + ec.message()};
    if (!std::filesystem::is_directory(folder, ec)) return {nullptr, "the save folder " + PathText(folder) + " is not a folder"};
    return SqliteSaveFile::Open(folder / std::string(SqliteSaveFile::kFileName), log);
}

}  // namespace vortex
