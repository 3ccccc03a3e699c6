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

#include <algorithm>
#include <filesystem>

namespace vortex {

namespace {

constexpr int kApplicationId = 0x4D564C42;  // "MVLB": a Marble Vortex leaderboard
// 2: the verified runs' results and the verified totals beside the plain boards.
constexpr int kSchemaVersion = 2;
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
    "CREATE INDEX IF NOT EXISTS board_scores_by_reached ON board_scores (reached);"
    // A player's best verified run of each level; the run's bytes only when the service keeps them.
    "CREATE TABLE IF NOT EXISTS verified_runs ("
    "  board_id INTEGER NOT NULL,"
    "  name TEXT NOT NULL,"
    "  level INTEGER NOT NULL,"
    "  points INTEGER NOT NULL CHECK (points >= 0),"
    "  frames INTEGER NOT NULL,"
    "  verified_at INTEGER NOT NULL,"
    "  run BLOB,"
    "  PRIMARY KEY (board_id, name, level)"
    ") WITHOUT ROWID;"
    // The sum of a player's level bests, ranked as board_scores is.
    "CREATE TABLE IF NOT EXISTS verified_totals ("
    "  board_id INTEGER NOT NULL,"
    "  name TEXT NOT NULL,"
    "  points INTEGER NOT NULL CHECK (points >= 0),"
    "  reached INTEGER NOT NULL,"
    "  PRIMARY KEY (board_id, name)"
    ") WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS verified_totals_by_rank ON verified_totals (board_id, points DESC, reached);"
    "CREATE INDEX IF NOT EXISTS verified_totals_by_reached ON verified_totals (reached);";

constexpr const char* kUpsert =
    "INSERT INTO board_scores (board_id, name, points, reached)"
    " VALUES (?1, ?2, ?3, (SELECT COALESCE(MAX(reached), 0) + 1 FROM board_scores))"
    " ON CONFLICT (board_id, name) DO UPDATE SET points = excluded.points, reached = excluded.reached"
    " WHERE excluded.points > board_scores.points";
constexpr const char* kTop =
    "SELECT name, points FROM board_scores WHERE board_id = ?1 ORDER BY points DESC, reached LIMIT ?2";
constexpr const char* kExists = "SELECT 1 FROM board_scores WHERE board_id = ?1 AND name = ?2";
constexpr const char* kRename = "UPDATE board_scores SET name = ?3 WHERE board_id = ?1 AND name = ?2";

constexpr const char* kRunBest = "SELECT points FROM verified_runs WHERE board_id = ?1 AND name = ?2 AND level = ?3";
constexpr const char* kRunKeep =
    "INSERT INTO verified_runs (board_id, name, level, points, frames, verified_at, run)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"
    " ON CONFLICT (board_id, name, level) DO UPDATE SET points = excluded.points, frames = excluded.frames,"
    " verified_at = excluded.verified_at, run = excluded.run";
constexpr const char* kTotalRaise =
    "INSERT INTO verified_totals (board_id, name, points, reached)"
    " VALUES (?1, ?2, ?3, (SELECT COALESCE(MAX(reached), 0) + 1 FROM verified_totals))"
    " ON CONFLICT (board_id, name) DO UPDATE SET points = verified_totals.points + excluded.points,"
    " reached = excluded.reached RETURNING points";
constexpr const char* kVerifiedTop =
    "SELECT name, points FROM verified_totals WHERE board_id = ?1 ORDER BY points DESC, reached LIMIT ?2";
constexpr const char* kVerifiedExists = "SELECT 1 FROM verified_totals WHERE board_id = ?1 AND name = ?2";
constexpr const char* kVerifiedRenameTotal = "UPDATE verified_totals SET name = ?3 WHERE board_id = ?1 AND name = ?2";
constexpr const char* kVerifiedRenameRuns = "UPDATE verified_runs SET name = ?3 WHERE board_id = ?1 AND name = ?2";

// Totals are summed in 64 bits; the game reads 32-bit points, so a larger one shows as the largest.
std::int32_t ShownPoints(sqlite3_int64 points) {
    return static_cast<std::int32_t>(std::min<sqlite3_int64>(points, 2147483647));
}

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
    sqlite3_stmt* runBest = nullptr;
    sqlite3_stmt* runKeep = nullptr;
    sqlite3_stmt* totalRaise = nullptr;
    sqlite3_stmt* verifiedTop = nullptr;
    sqlite3_stmt* verifiedExists = nullptr;
    sqlite3_stmt* verifiedRenameTotal = nullptr;
    sqlite3_stmt* verifiedRenameRuns = nullptr;

    ~Connection() {
        for (sqlite3_stmt* s : {upsert, top, exists, rename, runBest, runKeep, totalRaise, verifiedTop, verifiedExists,
                                verifiedRenameTotal, verifiedRenameRuns}) {
            sqlite3_finalize(s);
        }
        sqlite3_close_v2(db);
    }

    bool Execute(const char* sql, std::string& error) {
        char* message = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
        error = std::string(sql).substr(0, 40) + ": " + (message ? message : sqlite3_errmsg(db));
        sqlite3_free(message);
        return false;
    }

    // Reads the top rows of the plain board (or the verified totals); false on a storage error.
    bool ReadTop(std::int32_t board, int limit, std::vector<BoardEntry>& out, std::string& error, bool verified = false) {
        sqlite3_stmt* const rows = verified ? verifiedTop : top;
        sqlite3_reset(rows);
        sqlite3_bind_int(rows, 1, board);
        sqlite3_bind_int(rows, 2, limit);
        out.clear();
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
            const int bytes = sqlite3_column_bytes(rows, 0);
            out.push_back({static_cast<std::int32_t>(out.size() + 1), std::string(text ? text : "", static_cast<std::size_t>(bytes)),
                           ShownPoints(sqlite3_column_int64(rows, 1))});
        }
        sqlite3_reset(rows);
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
    // verified: the rename of a verified board, which moves the total and every level best.
    StoreOutcome Rename(std::int32_t board, std::string_view oldName, std::string_view newName, int limit,
                        bool verified = false) {
        sqlite3_stmt* const existsStatement = verified ? verifiedExists : exists;
        StoreOutcome outcome;
        auto fail = [&outcome]() {
            outcome.kind = StoreOutcome::Kind::Failed;
            outcome.entries.clear();
            return outcome;
        };
        if (oldName != newName) {
            const int taken = RowExists(existsStatement, board, newName, outcome.reason);
            if (taken < 0) return fail();
            if (taken == 1) {
                outcome.kind = StoreOutcome::Kind::NewNameTaken;
                return outcome;
            }
        }
        const int known = RowExists(existsStatement, board, oldName, outcome.reason);
        if (known < 0) return fail();
        if (known == 0) {
            outcome.kind = StoreOutcome::Kind::OldNameUnknown;
            return outcome;
        }
        if (oldName != newName) {
            for (sqlite3_stmt* move : verified ? std::vector{verifiedRenameTotal, verifiedRenameRuns} : std::vector{rename}) {
                sqlite3_reset(move);
                sqlite3_bind_int(move, 1, board);
                sqlite3_bind_text(move, 2, oldName.data(), static_cast<int>(oldName.size()), SQLITE_STATIC);
                sqlite3_bind_text(move, 3, newName.data(), static_cast<int>(newName.size()), SQLITE_STATIC);
                const int rc = sqlite3_step(move);
                sqlite3_reset(move);
                sqlite3_clear_bindings(move);
                if (rc != SQLITE_DONE) {
                    outcome.reason = ErrorText(db, "renaming");
                    return fail();
                }
            }
        }
        if (!ReadTop(board, limit, outcome.entries, outcome.reason, verified)) return fail();
        return outcome;
    }

    // Keeps a verified run's result when it beats the player's best of its level, and raises
    // their total by the difference; inside the caller's transaction.
    StoreOutcome KeepRun(const RunResult& r) {
        StoreOutcome outcome;
        auto fail = [&](const char* what) {
            outcome.kind = StoreOutcome::Kind::Failed;
            outcome.reason = ErrorText(db, what);
            return outcome;
        };
        sqlite3_reset(runBest);
        sqlite3_bind_int(runBest, 1, r.board);
        sqlite3_bind_text(runBest, 2, r.name.data(), static_cast<int>(r.name.size()), SQLITE_STATIC);
        sqlite3_bind_int(runBest, 3, r.level);
        int rc = sqlite3_step(runBest);
        const sqlite3_int64 before = rc == SQLITE_ROW ? sqlite3_column_int64(runBest, 0) : -1;
        sqlite3_reset(runBest);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail("reading a level best");
        if (before >= r.points) return outcome;  // not a new best: nothing changes

        sqlite3_reset(runKeep);
        sqlite3_bind_int(runKeep, 1, r.board);
        sqlite3_bind_text(runKeep, 2, r.name.data(), static_cast<int>(r.name.size()), SQLITE_STATIC);
        sqlite3_bind_int(runKeep, 3, r.level);
        sqlite3_bind_int(runKeep, 4, r.points);
        sqlite3_bind_int64(runKeep, 5, r.frames);
        sqlite3_bind_int64(runKeep, 6, r.verifiedAtMs);
        if (r.run.empty()) sqlite3_bind_null(runKeep, 7);
        else sqlite3_bind_blob(runKeep, 7, r.run.data(), static_cast<int>(r.run.size()), SQLITE_STATIC);
        rc = sqlite3_step(runKeep);
        sqlite3_reset(runKeep);
        sqlite3_clear_bindings(runKeep);
        if (rc != SQLITE_DONE) return fail("keeping a verified run");

        sqlite3_reset(totalRaise);
        sqlite3_bind_int(totalRaise, 1, r.board);
        sqlite3_bind_text(totalRaise, 2, r.name.data(), static_cast<int>(r.name.size()), SQLITE_STATIC);
        sqlite3_bind_int64(totalRaise, 3, r.points - std::max<sqlite3_int64>(before, 0));
        rc = sqlite3_step(totalRaise);
        outcome.total = rc == SQLITE_ROW ? sqlite3_column_int64(totalRaise, 0) : 0;
        if (rc == SQLITE_ROW) rc = sqlite3_step(totalRaise);
        sqlite3_reset(totalRaise);
        sqlite3_clear_bindings(totalRaise);
        if (rc != SQLITE_DONE) return fail("raising a verified total");
        outcome.improved = true;
        return outcome;
    }

    // 1 when the row exists, 0 when not, -1 on a storage error.
    int RowExists(sqlite3_stmt* statement, std::int32_t board, std::string_view name, std::string& error) {
        sqlite3_reset(statement);
        sqlite3_bind_int(statement, 1, board);
        sqlite3_bind_text(statement, 2, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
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
        } else if (w->kind == BoardWrite::Kind::Run) {
            w->outcome = c.KeepRun(*w->run);
        } else {
            w->outcome = c.Rename(w->board, w->name, w->newName, w->limit, w->kind == BoardWrite::Kind::VerifiedRename);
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
        {&c->upsert, kUpsert},
        {&c->top, kTop},
        {&c->exists, kExists},
        {&c->rename, kRename},
        {&c->runBest, kRunBest},
        {&c->runKeep, kRunKeep},
        {&c->totalRaise, kTotalRaise},
        {&c->verifiedTop, kVerifiedTop},
        {&c->verifiedExists, kVerifiedExists},
        {&c->verifiedRenameTotal, kVerifiedRenameTotal},
        {&c->verifiedRenameRuns, kVerifiedRenameRuns}};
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

StoreOutcome SqliteBoardStore::StoreRunResult(const RunResult& result) {
    BoardWrite write;
    write.kind = BoardWrite::Kind::Run;
    write.run = &result;
    writes_->Submit(write);
    return std::move(write.outcome);
}

StoreOutcome SqliteBoardStore::FetchVerifiedTop(std::int32_t board, int limit) {
    StoreOutcome outcome;
    Lease c(*this, outcome.reason);
    if (!c || !c->ReadTop(board, limit, outcome.entries, outcome.reason, /*verified=*/true)) {
        outcome.kind = StoreOutcome::Kind::Failed;
    }
    return outcome;
}

StoreOutcome SqliteBoardStore::ChangeName(std::int32_t board, std::string_view oldName, std::string_view newName,
                                          int limit) {
    return SubmitRename(BoardWrite::Kind::Rename, board, oldName, newName, limit);
}

StoreOutcome SqliteBoardStore::ChangeVerifiedName(std::int32_t board, std::string_view oldName, std::string_view newName,
                                                  int limit) {
    return SubmitRename(BoardWrite::Kind::VerifiedRename, board, oldName, newName, limit);
}

StoreOutcome SqliteBoardStore::SubmitRename(BoardWrite::Kind kind, std::int32_t board, std::string_view oldName,
                                            std::string_view newName, int limit) {
    BoardWrite write;
    write.kind = kind;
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
