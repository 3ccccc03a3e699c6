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
    bool improved = false;            ///< a verified result: it became the player's level best
    std::int64_t total = 0;           ///< a verified result: the player's verified total after it

    bool Ok() const { return kind == Kind::Ok; }
};

/// The result of one played and verified run, as a board keeps it.
struct RunResult {
    std::int32_t board = 0;
    std::string name;
    std::int32_t level = 0;
    std::int32_t points = 0;
    long long frames = 0;
    std::int64_t verifiedAtMs = 0;  ///< when it was verified, milliseconds since 1970 (UTC)
    std::string run;                ///< the run's own bytes; empty unless the service keeps runs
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

    /// Keeps result as name's verified best of its level on its board unless a best as high or
    /// higher is kept already; a new best raises the player's verified total (the sum of their
    /// level bests) by the difference and becomes the total's time of reaching it. Waits for the
    /// commit; sets improved and total.
    virtual StoreOutcome StoreRunResult(const RunResult& result) {
        (void)result;
        return {StoreOutcome::Kind::Failed, "this storage keeps no verified runs", {}};
    }

    /// The best limit verified totals of board in rank order (highest first, a tie going to who
    /// reached the total first), ranks numbered from 1.
    virtual StoreOutcome FetchVerifiedTop(std::int32_t board, int limit) {
        (void)board, (void)limit;
        return {StoreOutcome::Kind::Failed, "this storage keeps no verified runs", {}};
    }

    /// ChangeName for the verified totals of board: the checks and the move act on the player's
    /// total and every level best under the old name.
    virtual StoreOutcome ChangeVerifiedName(std::int32_t board, std::string_view oldName, std::string_view newName,
                                            int limit) {
        (void)board, (void)oldName, (void)newName, (void)limit;
        return {StoreOutcome::Kind::Failed, "this storage keeps no verified runs", {}};
    }

    /// A short description for the start-up log line ("SQLite /var/lib/board.db (WAL)"), never
    /// holding a password.
    virtual std::string Describe() const = 0;
};

}  // namespace vortex
