// Group commit for a board store: every write goes to one writer thread, which takes all the
// writes waiting at that moment (up to a limit) and hands them to the store to commit in one
// transaction, so a busy evening costs one commit per batch rather than one per score. A write
// is either waited for by its caller or answered through its "then" from the writer thread.
#pragma once

#include "BoardStore.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vortex {

/// One write of a batch: a store, a rename, a verified run's result or a rename of verified
/// totals; the store sets outcome for each.
struct BoardWrite {
    enum class Kind { Store, Rename, Run, VerifiedRename };
    Kind kind = Kind::Store;
    std::int32_t board = 0;
    std::string_view name;
    std::string_view newName;
    std::int32_t points = 0;
    int limit = 0;
    const RunResult* run = nullptr;  // Kind::Run
    StoreOutcome outcome;
    bool done = false;
    std::string ownedName;
    BoardStore::Then then;  // set: nobody waits, the writer answers and deletes the write
};

class BoardWriteQueue {
public:
    /// Commits one batch: sets every write's outcome. Runs on the writer thread only.
    using CommitBatch = std::function<void(std::vector<BoardWrite*>&)>;

    BoardWriteQueue(std::size_t maxBatch, CommitBatch commit);
    /// Commits and answers every write still queued, then stops the writer.
    ~BoardWriteQueue();
    BoardWriteQueue(const BoardWriteQueue&) = delete;
    BoardWriteQueue& operator=(const BoardWriteQueue&) = delete;

    /// Hands write to the writer and waits until its batch is committed or failed.
    void Submit(BoardWrite& write);
    /// Hands write to the writer, which calls its "then" and deletes it after the commit.
    void Queue(std::unique_ptr<BoardWrite> write);

    /// A store, waited for: its outcome once its batch is committed or failed.
    StoreOutcome Store(std::int32_t board, std::string_view name, std::int32_t points);

    /// Marks every write of a batch failed with reason: nothing of it was kept.
    static void FailBatch(std::vector<BoardWrite*>& batch, const std::string& reason);

    /// A store answered through then, its name copied.
    static std::unique_ptr<BoardWrite> StoreWrite(std::int32_t board, std::string_view name, std::int32_t points,
                                                  BoardStore::Then then);

private:
    void Run();

    const std::size_t maxBatch_;
    CommitBatch commit_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable done_;
    std::deque<BoardWrite*> writes_;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace vortex
