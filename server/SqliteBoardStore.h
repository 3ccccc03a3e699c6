// The boards in one SQLite file, the service's default storage. The file is made on first start
// and runs in WAL mode, so the many fetches never wait for a store. Reads run on connections the
// worker threads borrow from a pool; every write goes to one writer thread that commits all the
// writes waiting at that moment in one transaction (group commit), so a busy evening costs one
// disk sync per batch rather than one per score, and writers never fight over SQLite's lock.
// A call returns once its write is committed.
#pragma once

#include "BoardOptions.h"
#include "BoardStore.h"
#include "BoardWriteQueue.h"
#include "ConnectionPool.h"

#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vortex {

class SqliteBoardStore;

/// The outcome of opening the database: the store, or why there is none.
struct SqliteBoardStoreOpenResult {
    std::unique_ptr<SqliteBoardStore> store;
    std::string error;
};

class SqliteBoardStore : public BoardStore {
public:
    /// Opens path, creating the file (and its folder) with the board table when missing. Refuses
    /// a file that is another program's database rather than touching it.
    static SqliteBoardStoreOpenResult Open(const std::string& path, SqliteSync sync);

    ~SqliteBoardStore() override;
    SqliteBoardStore(const SqliteBoardStore&) = delete;
    SqliteBoardStore& operator=(const SqliteBoardStore&) = delete;

    StoreOutcome StoreScore(std::int32_t board, std::string_view name, std::int32_t points) override;
    void StoreScoreThen(std::int32_t board, std::string_view name, std::int32_t points, Then then) override;
    StoreOutcome FetchTop(std::int32_t board, int limit) override;
    StoreOutcome ChangeName(std::int32_t board, std::string_view oldName, std::string_view newName,
                            int limit) override;
    StoreOutcome StoreRunResult(const RunResult& result) override;
    StoreOutcome FetchVerifiedTop(std::int32_t board, int limit) override;
    StoreOutcome ChangeVerifiedName(std::int32_t board, std::string_view oldName, std::string_view newName,
                                    int limit) override;
    std::string Describe() const override;

    /// Writes committed together at most.
    static constexpr std::size_t kMaxBatch = 512;

private:
    struct Connection;
    class Lease;

    SqliteBoardStore(std::string path, SqliteSync sync);

    // A connection from the pool, or a fresh one; null with a reason when the file cannot be opened.
    std::unique_ptr<Connection> Acquire(std::string& error);
    void Release(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> Connect(std::string& error) const;

    // A rename of either kind through the writer thread, waited for.
    StoreOutcome SubmitRename(BoardWrite::Kind kind, std::int32_t board, std::string_view oldName,
                              std::string_view newName, int limit);
    // Runs one batch in one transaction on the writer's own connection; each write's outcome is
    // set, all failed when the commit fails.
    void CommitBatch(std::vector<BoardWrite*>& batch);

    std::string path_;
    SqliteSync sync_;
    ConnectionPool<Connection> pool_;
    std::unique_ptr<Connection> writerConnection_;  // used on the writer thread only
    std::unique_ptr<BoardWriteQueue> writes_;       // last: stops before the connections go
};

}  // namespace vortex
