// The boards in PostgreSQL, for when one machine is not enough: several vortex-board processes
// can share one database. Same table and ranking as the SQLite store; the order of reaching a score
// comes from a sequence. Reads and renames borrow a connection of their own per worker thread; a
// connection that breaks is dropped and the next call opens a fresh one. Stores go to one writer
// thread that commits all the stores waiting at that moment in one transaction (group commit), so
// a busy evening costs one commit - one flush of PostgreSQL's log - per batch, not per score.
#pragma once

#include "BoardStore.h"
#include "BoardWriteQueue.h"
#include "ConnectionPool.h"

#include <memory>
#include <string>

namespace vortex {

class PostgresBoardStore;

/// The outcome of connecting: the store, or why there is none.
struct PostgresBoardStoreOpenResult {
    std::unique_ptr<PostgresBoardStore> store;
    std::string error;
};

class PostgresBoardStore : public BoardStore {
public:
    /// Connects with the libpq connection string conninfo and makes the table when missing.
    static PostgresBoardStoreOpenResult Open(const std::string& conninfo);

    ~PostgresBoardStore() override;
    PostgresBoardStore(const PostgresBoardStore&) = delete;
    PostgresBoardStore& operator=(const PostgresBoardStore&) = delete;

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

    /// Stores committed together at most.
    static constexpr std::size_t kMaxBatch = 512;

private:
    struct Connection;
    class Lease;

    explicit PostgresBoardStore(std::string conninfo);

    std::unique_ptr<Connection> Acquire(std::string& error);
    void Release(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> Connect(std::string& error) const;
    // Runs query(link, outcome) on a leased connection. No connection, or an exception out of the
    // query, makes the outcome Failed with the reason; a connection the error may have broken is
    // dropped instead of going back to the pool.
    template <class Query>
    StoreOutcome OnLeasedConnection(Query&& query);
    // The top rows through the prepared statement of that name (plain board or verified totals).
    StoreOutcome ReadTop(const char* statement, std::int32_t board, int limit);
    // A rename on a plain board, or of the verified totals and level bests.
    StoreOutcome Rename(bool verified, std::int32_t board, std::string_view oldName, std::string_view newName, int limit);
    // Commits one batch of stores in one transaction on the writer's own connection.
    void CommitBatch(std::vector<BoardWrite*>& batch);

    std::string conninfo_;
    std::string description_;
    ConnectionPool<Connection> pool_;
    std::unique_ptr<Connection> writerConnection_;  // used on the writer thread only
    std::unique_ptr<BoardWriteQueue> writes_;       // last: stops before the connections go
};

}  // namespace vortex
