// The boards in PostgreSQL, for when one machine is not enough: several vortex-board processes
// can share one database. Same table and ranking as the SQLite store; the order of reaching a score
// comes from a sequence. Each worker thread borrows a connection of its own; a connection that
// breaks is dropped and the next call opens a fresh one.
#pragma once

#include "BoardStore.h"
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
    StoreOutcome FetchTop(std::int32_t board, int limit) override;
    StoreOutcome ChangeName(std::int32_t board, std::string_view oldName, std::string_view newName,
                            int limit) override;
    std::string Describe() const override;

private:
    struct Connection;
    class Lease;

    explicit PostgresBoardStore(std::string conninfo);

    std::unique_ptr<Connection> Acquire(std::string& error);
    void Release(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> Connect(std::string& error) const;

    std::string conninfo_;
    std::string description_;
    ConnectionPool<Connection> pool_;
};

}  // namespace vortex
