// PostgreSQL storage of the boards. libpqxx reports every failure by exception; they all end here
// and come back as a Failed outcome with the reason, so none crosses into the service.
//
// Table board_scores (board_id, name, points, reached): one row per name and board; "reached"
// takes the next number of board_reached_seq whenever a row gets a new best, so equal points rank
// by who got there first. A rename checks and moves the row in one transaction; the primary key
// turns a rename racing another into the same name into "name taken".
#include "PostgresBoardStore.h"

#include <pqxx/pqxx>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vortex {

namespace {

// Serialises the schema set-up of several services starting at once on one database.
constexpr long long kSchemaLock = 0x4D564C42;

constexpr const char* kSchema =
    "CREATE SEQUENCE IF NOT EXISTS board_reached_seq;"
    "CREATE TABLE IF NOT EXISTS board_scores ("
    "  board_id integer NOT NULL CHECK (board_id >= 0),"
    "  name text NOT NULL,"
    "  points integer NOT NULL CHECK (points >= 0),"
    "  reached bigint NOT NULL DEFAULT nextval('board_reached_seq'),"
    "  PRIMARY KEY (board_id, name));"
    "CREATE INDEX IF NOT EXISTS board_scores_by_rank ON board_scores (board_id, points DESC, reached);"
    // A player's best verified run of each level (the run's bytes only when the service keeps
    // them) and the sum of those bests, ranked as board_scores is.
    "CREATE TABLE IF NOT EXISTS verified_runs ("
    "  board_id integer NOT NULL CHECK (board_id >= 0),"
    "  name text NOT NULL,"
    "  level integer NOT NULL,"
    "  points integer NOT NULL CHECK (points >= 0),"
    "  frames bigint NOT NULL,"
    "  verified_at timestamptz NOT NULL,"
    "  run bytea,"
    "  PRIMARY KEY (board_id, name, level));"
    "CREATE TABLE IF NOT EXISTS verified_totals ("
    "  board_id integer NOT NULL CHECK (board_id >= 0),"
    "  name text NOT NULL,"
    "  points bigint NOT NULL CHECK (points >= 0),"
    "  reached bigint NOT NULL,"
    "  PRIMARY KEY (board_id, name));"
    "CREATE INDEX IF NOT EXISTS verified_totals_by_rank ON verified_totals (board_id, points DESC, reached);";

// The end of a batch's insert: a row is only replaced by a better score. The order of reaching
// is given with each row, taken from the sequence in the order the stores arrived, so a batch
// ranks ties exactly as one store after another would.
constexpr const char* kUpsertConflict =
    " ON CONFLICT (board_id, name) DO UPDATE SET points = EXCLUDED.points, reached = EXCLUDED.reached"
    " WHERE EXCLUDED.points > board_scores.points";
constexpr const char* kReachedNumbers = "SELECT nextval('board_reached_seq') FROM generate_series(1, $1)";
constexpr const char* kTop =
    "SELECT name, points FROM board_scores WHERE board_id = $1 ORDER BY points DESC, reached LIMIT $2";
constexpr const char* kExists = "SELECT 1 FROM board_scores WHERE board_id = $1 AND name = $2";
constexpr const char* kLockOld = "SELECT 1 FROM board_scores WHERE board_id = $1 AND name = $2 FOR UPDATE";
constexpr const char* kRename = "UPDATE board_scores SET name = $3 WHERE board_id = $1 AND name = $2";

// The level best is locked while a run's result is weighed against it, so two services keeping
// runs of one player never add the same improvement twice.
constexpr const char* kRunBest =
    "SELECT points FROM verified_runs WHERE board_id = $1 AND name = $2 AND level = $3 FOR UPDATE";
constexpr const char* kRunKeep =
    "INSERT INTO verified_runs (board_id, name, level, points, frames, verified_at, run)"
    " VALUES ($1, $2, $3, $4, $5, to_timestamp($6::double precision / 1000), $7)"
    " ON CONFLICT (board_id, name, level) DO UPDATE SET points = EXCLUDED.points, frames = EXCLUDED.frames,"
    " verified_at = EXCLUDED.verified_at, run = EXCLUDED.run";
constexpr const char* kTotalRaise =
    "INSERT INTO verified_totals (board_id, name, points, reached) VALUES ($1, $2, $3, nextval('board_reached_seq'))"
    " ON CONFLICT (board_id, name) DO UPDATE SET points = verified_totals.points + EXCLUDED.points,"
    " reached = EXCLUDED.reached RETURNING points";
constexpr const char* kVerifiedTop =
    "SELECT name, LEAST(points, 2147483647) FROM verified_totals WHERE board_id = $1 ORDER BY points DESC, reached"
    " LIMIT $2";
constexpr const char* kVerifiedExists = "SELECT 1 FROM verified_totals WHERE board_id = $1 AND name = $2";
constexpr const char* kVerifiedLockOld =
    "SELECT 1 FROM verified_totals WHERE board_id = $1 AND name = $2 FOR UPDATE";
constexpr const char* kVerifiedRenameTotal = "UPDATE verified_totals SET name = $3 WHERE board_id = $1 AND name = $2";
constexpr const char* kVerifiedRenameRuns = "UPDATE verified_runs SET name = $3 WHERE board_id = $1 AND name = $2";

// The prepared statements of a rename on one kind of board.
struct RenameStatements {
    const char* exists;
    const char* lockOld;
    std::vector<const char*> moves;
    const char* top;
};
const RenameStatements& RenameStatementsOf(bool verified) {
    static const RenameStatements plain{"exists", "lock_old", {"rename"}, "top"};
    static const RenameStatements ofTotals{"verified_exists", "verified_lock_old",
                                           {"verified_rename_total", "verified_rename_runs"}, "verified_top"};
    return verified ? ofTotals : plain;
}

std::vector<BoardEntry> EntriesOf(const pqxx::result& rows) {
    std::vector<BoardEntry> entries;
    entries.reserve(rows.size());
    for (const auto& row : rows) {
        entries.push_back({static_cast<std::int32_t>(entries.size() + 1), row[0].c_str(), row[1].as<std::int32_t>()});
    }
    return entries;
}

// True when the error may have left the link unusable, so it must not be used again.
bool LostLink(const pqxx::connection& link, const std::exception& e) {
    return !link.is_open() || dynamic_cast<const pqxx::broken_connection*>(&e) != nullptr;
}

}  // namespace

struct PostgresBoardStore::Connection {
    std::unique_ptr<pqxx::connection> link;
    bool broken = false;  // set after a failure that may have left the link unusable
};

class PostgresBoardStore::Lease {
public:
    Lease(PostgresBoardStore& store, std::string& error) : store_(store), connection_(store.Acquire(error)) {}
    ~Lease() {
        if (connection_ && !connection_->broken) store_.Release(std::move(connection_));
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Connection* operator->() const { return connection_.get(); }
    explicit operator bool() const { return connection_ != nullptr; }

private:
    PostgresBoardStore& store_;
    std::unique_ptr<Connection> connection_;
};

PostgresBoardStore::PostgresBoardStore(std::string conninfo) : conninfo_(std::move(conninfo)) {}

PostgresBoardStore::~PostgresBoardStore() {
    // The writer commits and answers every queued store before it ends.
    writes_.reset();
}

PostgresBoardStoreOpenResult PostgresBoardStore::Open(const std::string& conninfo) {
    PostgresBoardStoreOpenResult result;
    std::unique_ptr<PostgresBoardStore> store(new PostgresBoardStore(conninfo));
    try {
        pqxx::connection setup(conninfo);
        pqxx::nontransaction tx(setup);
        tx.exec("SELECT pg_advisory_lock(" + std::to_string(kSchemaLock) + ")");
        try {
            tx.exec(kSchema);
        } catch (...) {
            tx.exec("SELECT pg_advisory_unlock(" + std::to_string(kSchemaLock) + ")");
            throw;
        }
        tx.exec("SELECT pg_advisory_unlock(" + std::to_string(kSchemaLock) + ")");
        // Only names that say where the data is, never the password of the connection string.
        const char* host = setup.hostname();
        store->description_ = std::string("PostgreSQL database ") + setup.dbname() + " on " +
                              (host && *host ? host : "local socket");
    } catch (const std::exception& e) {
        result.error = std::string("cannot set up the PostgreSQL database: ") + e.what();
        return result;
    }
    std::string error;
    auto first = store->Connect(error);
    if (!first) {
        result.error = error;
        return result;
    }
    store->Release(std::move(first));
    PostgresBoardStore* self = store.get();
    store->writes_ =
        std::make_unique<BoardWriteQueue>(kMaxBatch, [self](std::vector<BoardWrite*>& batch) { self->CommitBatch(batch); });
    result.store = std::move(store);
    return result;
}

std::unique_ptr<PostgresBoardStore::Connection> PostgresBoardStore::Connect(std::string& error) const {
    try {
        auto c = std::make_unique<Connection>();
        c->link = std::make_unique<pqxx::connection>(conninfo_);
        c->link->set_client_encoding("UTF8");
        {
            pqxx::nontransaction tx(*c->link);
            // A lock held too long fails the request (the game sends it again) instead of
            // tying up a worker thread.
            tx.exec("SET statement_timeout = '5s'");
        }
        c->link->prepare("reached_numbers", kReachedNumbers);
        c->link->prepare("top", kTop);
        c->link->prepare("exists", kExists);
        c->link->prepare("lock_old", kLockOld);
        c->link->prepare("rename", kRename);
        c->link->prepare("run_best", kRunBest);
        c->link->prepare("run_keep", kRunKeep);
        c->link->prepare("total_raise", kTotalRaise);
        c->link->prepare("verified_top", kVerifiedTop);
        c->link->prepare("verified_exists", kVerifiedExists);
        c->link->prepare("verified_lock_old", kVerifiedLockOld);
        c->link->prepare("verified_rename_total", kVerifiedRenameTotal);
        c->link->prepare("verified_rename_runs", kVerifiedRenameRuns);
        return c;
    } catch (const std::exception& e) {
        error = std::string("cannot connect to PostgreSQL: ") + e.what();
        return nullptr;
    }
}

std::unique_ptr<PostgresBoardStore::Connection> PostgresBoardStore::Acquire(std::string& error) {
    if (auto idle = pool_.Take()) return idle;
    return Connect(error);
}

void PostgresBoardStore::Release(std::unique_ptr<Connection> connection) {
    pool_.Give(std::move(connection));
}

StoreOutcome PostgresBoardStore::StoreScore(std::int32_t board, std::string_view name, std::int32_t points) {
    return writes_->Store(board, name, points);
}

void PostgresBoardStore::StoreScoreThen(std::int32_t board, std::string_view name, std::int32_t points, Then then) {
    writes_->Queue(BoardWriteQueue::StoreWrite(board, name, points, std::move(then)));
}

void PostgresBoardStore::CommitBatch(std::vector<BoardWrite*>& batch) {
    auto failAll = [&batch](const std::string& reason) { BoardWriteQueue::FailBatch(batch, reason); };
    std::string error;
    if (!writerConnection_) writerConnection_ = Connect(error);
    if (!writerConnection_) return failAll(error);
    Connection& c = *writerConnection_;
    try {
        pqxx::work tx(*c.link);
        // Numbers of reaching, in the order the stores arrived.
        const pqxx::result numbers = tx.exec_prepared("reached_numbers", static_cast<int>(batch.size()));
        // One row per player: the batch's best for it, reached by its first store of that score -
        // what storing one after another would have kept.
        struct Row {
            std::int32_t board;
            std::string_view name;
            std::int32_t points;
            long long reached;
        };
        std::map<std::pair<std::int32_t, std::string_view>, Row> rows;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            const BoardWrite& w = *batch[i];
            const long long reached = numbers.at(static_cast<pqxx::result::size_type>(i))[0].as<long long>();
            auto [it, inserted] = rows.try_emplace({w.board, w.name}, Row{w.board, w.name, w.points, reached});
            if (!inserted && w.points > it->second.points) it->second = Row{w.board, w.name, w.points, reached};
        }
        // One statement for the whole batch, its rows in a fixed order (board, name), so the writers
        // of two services sharing the database never wait on each other in a circle. Names go in
        // through the connection's own quoting.
        std::string sql = "INSERT INTO board_scores (board_id, name, points, reached) VALUES ";
        bool first = true;
        for (const auto& [key, row] : rows) {
            sql += first ? "(" : ",(";
            first = false;
            sql += std::to_string(row.board) + "," + tx.quote(std::string(row.name)) + "," + std::to_string(row.points) +
                   "," + std::to_string(row.reached) + ")";
        }
        sql += kUpsertConflict;
        tx.exec(sql);
        tx.commit();
        for (BoardWrite* w : batch) w->outcome = {};
    } catch (const std::exception& e) {
        // Nothing of the batch was kept: every store is answered failed and may be sent again.
        if (LostLink(*c.link, e)) writerConnection_.reset();
        failAll(e.what());
    }
}

template <class Query>
StoreOutcome PostgresBoardStore::OnLeasedConnection(Query&& query) {
    StoreOutcome outcome;
    Lease c(*this, outcome.reason);
    if (!c) {
        outcome.kind = StoreOutcome::Kind::Failed;
        return outcome;
    }
    try {
        query(*c->link, outcome);
    } catch (const std::exception& e) {
        c->broken = LostLink(*c->link, e);
        outcome.kind = StoreOutcome::Kind::Failed;
        outcome.reason = e.what();
        outcome.entries.clear();
    }
    return outcome;
}

StoreOutcome PostgresBoardStore::FetchTop(std::int32_t board, int limit) { return ReadTop("top", board, limit); }

StoreOutcome PostgresBoardStore::FetchVerifiedTop(std::int32_t board, int limit) {
    return ReadTop("verified_top", board, limit);
}

StoreOutcome PostgresBoardStore::ReadTop(const char* statement, std::int32_t board, int limit) {
    return OnLeasedConnection([&](pqxx::connection& link, StoreOutcome& outcome) {
        pqxx::nontransaction tx(link);
        outcome.entries = EntriesOf(tx.exec_prepared(statement, board, limit));
    });
}

StoreOutcome PostgresBoardStore::ChangeName(std::int32_t board, std::string_view oldName, std::string_view newName,
                                            int limit) {
    return Rename(/*verified=*/false, board, oldName, newName, limit);
}

StoreOutcome PostgresBoardStore::ChangeVerifiedName(std::int32_t board, std::string_view oldName,
                                                    std::string_view newName, int limit) {
    return Rename(/*verified=*/true, board, oldName, newName, limit);
}

StoreOutcome PostgresBoardStore::StoreRunResult(const RunResult& r) {
    // A first best racing another service's into the same level trips the primary key: a passing
    // fault (Failed), the game sends the run again.
    return OnLeasedConnection([&](pqxx::connection& link, StoreOutcome& outcome) {
        pqxx::work tx(link);
        const pqxx::result best = tx.exec_prepared("run_best", r.board, r.name, r.level);
        const long long before = best.empty() ? -1 : best[0][0].as<long long>();
        if (before >= r.points) return;  // not a new best; the transaction rolls back
        if (r.run.empty()) {
            tx.exec_prepared("run_keep", r.board, r.name, r.level, r.points, r.frames, r.verifiedAtMs, nullptr);
        } else {
            tx.exec_prepared("run_keep", r.board, r.name, r.level, r.points, r.frames, r.verifiedAtMs,
                             pqxx::binarystring(r.run));
        }
        const pqxx::result total =
            tx.exec_prepared("total_raise", r.board, r.name, static_cast<long long>(r.points) - std::max(before, 0LL));
        outcome.total = total.at(0)[0].as<std::int64_t>();
        tx.commit();
        outcome.improved = true;
    });
}

StoreOutcome PostgresBoardStore::Rename(bool verified, std::int32_t board, std::string_view oldName,
                                        std::string_view newName, int limit) {
    const RenameStatements& statements = RenameStatementsOf(verified);
    const std::string oldText(oldName);
    const std::string newText(newName);
    return OnLeasedConnection([&](pqxx::connection& link, StoreOutcome& outcome) {
        try {
            pqxx::work tx(link);
            if (oldText != newText && !tx.exec_prepared(statements.exists, board, newText).empty()) {
                outcome.kind = StoreOutcome::Kind::NewNameTaken;
                return;  // the transaction rolls back as it goes
            }
            if (tx.exec_prepared(statements.lockOld, board, oldText).empty()) {
                outcome.kind = StoreOutcome::Kind::OldNameUnknown;
                return;
            }
            if (oldText != newText) {
                for (const char* move : statements.moves) tx.exec_prepared(move, board, oldText, newText);
            }
            outcome.entries = EntriesOf(tx.exec_prepared(statements.top, board, limit));
            tx.commit();
        } catch (const pqxx::unique_violation&) {
            // Another rename or store took the new name between the check and the move.
            outcome.kind = StoreOutcome::Kind::NewNameTaken;
            outcome.entries.clear();
        }
    });
}

std::string PostgresBoardStore::Describe() const { return description_; }

}  // namespace vortex
