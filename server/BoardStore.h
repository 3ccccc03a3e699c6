// Where the boards live. A board holds one row per player name; storing a score keeps the
// player's best, and the board ranks rows by points, highest first, a tie going to whoever reached
// that score first. SQLite and PostgreSQL keep this same contract, so the service never knows which
// one it talks to. Calls come from many worker threads at once.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vortex {

/// One row of a board as the game shows it; rank 1 is the best.
struct BoardEntry {
    std::int32_t rank = 0;
    std::string name;
    std::int32_t points = 0;

    bool operator==(const BoardEntry&) const = default;
};

/// The outcome of a storage call. Failed means the storage could not answer (lost connection,
/// disk full, locked too long); the request may be tried again.
struct StoreOutcome {
    enum class Kind { Ok, OldNameUnknown, NewNameTaken, Failed };
    Kind kind = Kind::Ok;
    std::string reason;               ///< set when kind is Failed
    std::vector<BoardEntry> entries;  ///< the board's top rows, for calls that return them

    bool Ok() const { return kind == Kind::Ok; }
};

class BoardStore {
public:
    virtual ~BoardStore() = default;

    /// Keeps points as name's score on board unless the row already holds as many or more.
    /// A new best also becomes the row's time of reaching it, for ties.
    virtual StoreOutcome StoreScore(std::int32_t board, std::string_view name, std::int32_t points) = 0;

    /// Called with the outcome of a write; may run on a storage thread.
    using Then = std::function<void(StoreOutcome)>;

    /// StoreScore that answers through then instead of waiting: a storage that queues its
    /// writes calls then from its own thread once the write is committed, so the caller's thread
    /// is free meanwhile. name is copied before this returns. The default stores and calls at once.
    virtual void StoreScoreThen(std::int32_t board, std::string_view name, std::int32_t points, Then then) {
        then(StoreScore(board, name, points));
    }

    /// The best limit rows of board in rank order, ranks numbered from 1.
    virtual StoreOutcome FetchTop(std::int32_t board, int limit) = 0;

    /// Renames oldName's row on board to newName in one transaction and returns the top limit
    /// rows after it. NewNameTaken when another row already carries newName (checked first, so a
    /// player never learns to post under a name someone holds); OldNameUnknown when there is no
    /// row called oldName. Renaming a row to its own name succeeds and changes nothing.
    virtual StoreOutcome ChangeName(std::int32_t board, std::string_view oldName, std::string_view newName,
                                    int limit) = 0;

    /// A short description for the start-up log line ("SQLite /var/lib/board.db (WAL)"), never
    /// holding a password.
    virtual std::string Describe() const = 0;
};

}  // namespace vortex
