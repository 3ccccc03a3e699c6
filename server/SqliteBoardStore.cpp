// SQLite storage of the boards.
//
// Table board_scores (board_id, name, points, reached) holds one row per name and board.
// "reached" numbers the bests in the order they were stored: a new best takes one more than the
// highest number in the file, so equal points rank by who got there first. The rank index makes
// the top of a board one index walk. The file carries an application id and a schema version so
// the service never writes into someone else's database.
//
// Writes: the writer thread takes every write queued at that moment (up to kMaxBatch), runs them
// in one IMMEDIATE transaction in queue order and commits. Each write is one statement, so a
// statement that fails is undone alone and its neighbours still commit; an error that ends the
// whole transaction (disk full, I/O) fails every write of the batch, which the callers report as
// a passing fault so the game sends them again.
#include "SqliteBoardStore.h"

#include <sqlite3.h>

#include <filesystem>

namespace vortex {

namespace {

constexpr int kApplicationId = 0x4D564C42;  // "MVLB": a Marble Vortex leaderboard
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 5000;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS board_scores ("
    "  board_id INTEGER NOT NULL,"
    "  name TEXT NOT NULL,"
    "  points INTEGER NOT NULL CHECK (points >= 0),"
    "  reached INTEGER NOT NULL,"
    "  PRIMARY KEY (board_id, name)"
    ") WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS board_scores_by_rank ON board_scores (board_id, points DESC, reached);"
    "CREATE INDEX IF NOT EXISTS board_scores_by_reached ON board_scores (reached);";

constexpr const char* kUpsert =
    "INSERT INTO board_scores (board_id, name, points, reached)"
    " VALUES (?1, ?2, ?3, (SELECT COALESCE(MAX(reached), 0) + 1 FROM board_scores))"
    " ON CONFLICT (board_id, name) DO UPDATE SET points = excluded.points, reached = excluded.reached"
    " WHERE excluded.points > board_scores.points";
constexpr const char* kTop =
    "SELECT name, points FROM board_scores WHERE board_id = ?1 ORDER BY points DESC, reached LIMIT ?2";
constexpr const char* kExists = "SELECT 1 FROM board_scores WHERE board_id = ?1 AND name = ?2";
constexpr const char* kRename = "UPDATE board_scores SET name = ?3 WHERE board_id = ?1 AND name = ?2";

std::string ErrorText(sqlite3* db, const char* what) {
    return std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
}

}  // namespace

struct SqliteBoardStore::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* top = nullptr;
    sqlite3_stmt* exists = nullptr;
    sqlite3_stmt* rename = nullptr;

    ~Connection() {
        for (sqlite3_stmt* s : {upsert, top, exists, rename}) sqlite3_finalize(s);
        sqlite3_close_v2(db);
    }

    bool Execute(const char* sql, std::string& error) {
        char* message = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
        error = std::string(sql).substr(0, 40) + ": " + (message ? message : sqlite3_errmsg(db));
        sqlite3_free(message);
        return false;
    }

    // Reads the top rows with the prepared statement; false on a storage error.
    bool ReadTop(std::int32_t board, int limit, std::vector<BoardEntry>& out, std::string& error) {
        sqlite3_reset(top);
        sqlite3_bind_int(top, 1, board);
        sqlite3_bind_int(top, 2, limit);
        out.clear();
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(top)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(top, 0));
            const int bytes = sqlite3_column_bytes(top, 0);
            out.push_back({static_cast<std::int32_t>(out.size() + 1), std::string(text ? text : "", static_cast<std::size_t>(bytes)),
                           sqlite3_column_int(top, 1)});
        }
        sqlite3_reset(top);
        if (rc != SQLITE_DONE) {
            error = ErrorText(db, "reading the board");
            return false;
        }
        return true;
    }

    bool Upsert(std::int32_t board, std::string_view name, std::int32_t points, std::string& error) {
        sqlite3_reset(upsert);
        sqlite3_bind_int(upsert, 1, board);
        sqlite3_bind_text(upsert, 2, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 3, points);
        const int rc = sqlite3_step(upsert);
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
        if (rc == SQLITE_DONE) return true;
        error = ErrorText(db, "storing a score");
        return false;
    }

    // The checks and the move of a rename, inside the caller's transaction. The new name is
    // checked first so that a caller is never told to adopt a name another row holds.
    StoreOutcome Rename(std::int32_t board, std::string_view oldName, std::string_view newName, int limit) {
        StoreOutcome outcome;
        auto fail = [&outcome]() {
            outcome.kind = StoreOutcome::Kind::Failed;
            outcome.entries.clear();
            return outcome;
        };
        if (oldName != newName) {
            const int taken = RowExists(board, newName, outcome.reason);
            if (taken < 0) return fail();
            if (taken == 1) {
                outcome.kind = StoreOutcome::Kind::NewNameTaken;
                return outcome;
            }
        }
        const int known = RowExists(board, oldName, outcome.reason);
        if (known < 0) return fail();
        if (known == 0) {
            outcome.kind = StoreOutcome::Kind::OldNameUnknown;
            return outcome;
        }
        if (oldName != newName) {
            sqlite3_reset(rename);
            sqlite3_bind_int(rename, 1, board);
            sqlite3_bind_text(rename, 2, oldName.data(), static_cast<int>(oldName.size()), SQLITE_STATIC);
            sqlite3_bind_text(rename, 3, newName.data(), static_cast<int>(newName.size()), SQLITE_STATIC);
            const int rc = sqlite3_step(rename);
            sqlite3_reset(rename);
            sqlite3_clear_bindings(rename);
            if (rc != SQLITE_DONE) {
                outcome.reason = ErrorText(db, "renaming");
                return fail();
            }
        }
        if (!ReadTop(board, limit, outcome.entries, outcome.reason)) return fail();
        return outcome;
    }

    // 1 when the row exists, 0 when not, -1 on a storage error.
    int RowExists(std::int32_t board, std::string_view name, std::string& error) {
        sqlite3_reset(exists);
        sqlite3_bind_int(exists, 1, board);
        sqlite3_bind_text(exists, 2, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
        const int rc = sqlite3_step(exists);
        sqlite3_reset(exists);
        if (rc == SQLITE_ROW) return 1;
        if (rc == SQLITE_DONE) return 0;
        error = ErrorText(db, "looking up a name");
        return -1;
    }
};

// Hands a pooled connection back when the call ends, whatever path it took.
class SqliteBoardStore::Lease {
public:
    Lease(SqliteBoardStore& store, std::string& error) : store_(store), connection_(store.Acquire(error)) {}
    ~Lease() {
        if (connection_) store_.Release(std::move(connection_));
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Connection* operator->() const { return connection_.get(); }
    explicit operator bool() const { return connection_ != nullptr; }

private:
    SqliteBoardStore& store_;
    std::unique_ptr<Connection> connection_;
};

// One write waiting for the writer thread. A waiting caller's strings outlive it; a queued write
// that answers through "then" owns a copy of its name instead.
SqliteBoardStore::SqliteBoardStore(std::string path, SqliteSync sync) : path_(std::move(path)), sync_(sync) {}

SqliteBoardStore::~SqliteBoardStore() {
    // The writer finishes every queued write before it ends.
    writes_.reset();
}

SqliteBoardStoreOpenResult SqliteBoardStore::Open(const std::string& path, SqliteSync sync) {
    SqliteBoardStoreOpenResult result;
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty() && !std::filesystem::exists(parent, ec)) {
        std::filesystem::create_directories(parent, ec);
        if (ec) {
            result.error = "cannot create folder " + parent.string() + ": " + ec.message();
            return result;
        }
    }

    std::unique_ptr<SqliteBoardStore> store(new SqliteBoardStore(path, sync));
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        result.error = ErrorText(db, ("cannot open " + path).c_str());
        sqlite3_close_v2(db);
        return result;
    }
    Connection setup;
    setup.db = db;
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    sqlite3_stmt* stmt = nullptr;
    int applicationId = 0;
    int tables = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        applicationId = sqlite3_column_int(stmt, 0);
    } else {
        sqlite3_finalize(stmt);
        result.error = ErrorText(db, ("cannot read " + path).c_str());
        return result;
    }
    sqlite3_finalize(stmt);
    stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        tables = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
    if (applicationId != kApplicationId && (applicationId != 0 || tables != 0)) {
        result.error = path + " is not a vortex-board database; give another --database";
        return result;
    }

    std::string error;
    // WAL is a property of the file: set once here, every later connection finds it.
    if (!setup.Execute("PRAGMA journal_mode=WAL", error)) {
        result.error = "cannot switch " + path + " to WAL mode: " + error;
        return result;
    }
    const std::string init = std::string("BEGIN IMMEDIATE;") + kSchema + "PRAGMA application_id=" +
                             std::to_string(kApplicationId) + ";PRAGMA user_version=" + std::to_string(kSchemaVersion) +
                             ";COMMIT;";
    if (!setup.Execute(init.c_str(), error)) {
        setup.Execute("ROLLBACK", error);
        result.error = "cannot set up " + path + ": " + error;
        return result;
    }

    // The first pooled connection proves the statements prepare before the service starts.
    auto first = store->Connect(error);
    if (!first) {
        result.error = error;
        return result;
    }
    store->Release(std::move(first));
    SqliteBoardStore* self = store.get();
    store->writes_ =
        std::make_unique<BoardWriteQueue>(kMaxBatch, [self](std::vector<BoardWrite*>& batch) { self->CommitBatch(batch); });
    result.store = std::move(store);
    return result;
}

void SqliteBoardStore::CommitBatch(std::vector<BoardWrite*>& batch) {
    auto failAll = [&batch](const std::string& reason) { BoardWriteQueue::FailBatch(batch, reason); };
    std::string error;
    if (!writerConnection_) writerConnection_ = Connect(error);
    if (!writerConnection_) return failAll(error);
    Connection& c = *writerConnection_;
    if (!c.Execute("BEGIN IMMEDIATE", error)) return failAll(error);
    for (BoardWrite* w : batch) {
        if (w->kind == BoardWrite::Kind::Store) {
            if (!c.Upsert(w->board, w->name, w->points, w->outcome.reason)) w->outcome.kind = StoreOutcome::Kind::Failed;
        } else {
            w->outcome = c.Rename(w->board, w->name, w->newName, w->limit);
        }
        // Some errors end the whole transaction; what ran before is gone with it.
        if (sqlite3_get_autocommit(c.db)) return failAll(w->outcome.reason.empty() ? "transaction lost" : w->outcome.reason);
    }
    if (!c.Execute("COMMIT", error)) {
        std::string ignored;
        c.Execute("ROLLBACK", ignored);
        failAll(error);
    }
}

std::unique_ptr<SqliteBoardStore::Connection> SqliteBoardStore::Connect(std::string& error) const {
    auto c = std::make_unique<Connection>();
    // NOMUTEX: a connection is only ever used by the thread that leased it.
    if (sqlite3_open_v2(path_.c_str(), &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        error = ErrorText(c->db, ("cannot open " + path_).c_str());
        return nullptr;
    }
    sqlite3_busy_timeout(c->db, kBusyTimeoutMs);
    // In WAL mode NORMAL still survives a crash of the service; FULL also survives a power cut.
    const char* syncPragma = sync_ == SqliteSync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
    if (!c->Execute(syncPragma, error)) return nullptr;
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&c->upsert, kUpsert}, {&c->top, kTop}, {&c->exists, kExists}, {&c->rename, kRename}};
    for (const auto& [slot, sql] : statements) {
        if (sqlite3_prepare_v3(c->db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr) != SQLITE_OK) {
            error = ErrorText(c->db, "cannot prepare a statement");
            return nullptr;
        }
    }
    return c;
}

std::unique_ptr<SqliteBoardStore::Connection> SqliteBoardStore::Acquire(std::string& error) {
    if (auto idle = pool_.Take()) return idle;
    return Connect(error);
}

void SqliteBoardStore::Release(std::unique_ptr<Connection> connection) {
    pool_.Give(std::move(connection));
}

StoreOutcome SqliteBoardStore::StoreScore(std::int32_t board, std::string_view name, std::int32_t points) {
    return writes_->Store(board, name, points);
}

void SqliteBoardStore::StoreScoreThen(std::int32_t board, std::string_view name, std::int32_t points, Then then) {
    writes_->Queue(BoardWriteQueue::StoreWrite(board, name, points, std::move(then)));
}

StoreOutcome SqliteBoardStore::FetchTop(std::int32_t board, int limit) {
    StoreOutcome outcome;
    Lease c(*this, outcome.reason);
    if (!c || !c->ReadTop(board, limit, outcome.entries, outcome.reason)) outcome.kind = StoreOutcome::Kind::Failed;
    return outcome;
}

StoreOutcome SqliteBoardStore::ChangeName(std::int32_t board, std::string_view oldName, std::string_view newName,
                                          int limit) {
    BoardWrite write;
    write.kind = BoardWrite::Kind::Rename;
    write.board = board;
    write.name = oldName;
    write.newName = newName;
    write.limit = limit;
    writes_->Submit(write);
    return std::move(write.outcome);
}

std::string SqliteBoardStore::Describe() const {
    return "SQLite " + path_ + " (WAL, synchronous=" + (sync_ == SqliteSync::Full ? "full" : "normal") + ")";
}

}  // namespace vortex
