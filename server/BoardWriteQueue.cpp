/*
 * Callers append write pointers to one deque under a mutex, and a single writer thread takes them
 * off the front in batches, commits each batch with the mutex released and then answers it. A
 * write with a "then" belongs to the queue once handed over; one without stays its caller's, who
 * sleeps until the writer sets done.
 */
#include "BoardWriteQueue.h"

namespace vortex {

// The thread starts in the last initializer because writer_ is declared last, so Run finds the
// mutex, conditions and deque already built.
BoardWriteQueue::BoardWriteQueue(std::size_t maxBatch, CommitBatch commit)
    : maxBatch_(maxBatch), commit_(std::move(commit)), writer_([this] { Run(); }) {}

BoardWriteQueue::~BoardWriteQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    // The writer finishes every queued write before it ends.
    writer_.join();
}

std::unique_ptr<BoardWrite> BoardWriteQueue::StoreWrite(std::int32_t board, std::string_view name, std::int32_t points,
                                                        BoardStore::Then then) {
    auto write = std::make_unique<BoardWrite>();
    write->kind = BoardWrite::Kind::Store;
    write->board = board;
    write->ownedName = std::string(name);
    // The view points into this same object, so the write must stay at its heap address and not be
    // moved or copied.
    write->name = write->ownedName;
    write->points = points;
    write->then = std::move(then);
    return write;
}

StoreOutcome BoardWriteQueue::Store(std::int32_t board, std::string_view name, std::int32_t points) {
    BoardWrite write;
    write.kind = BoardWrite::Kind::Store;
    write.board = board;
    write.name = name;
    write.points = points;
    Submit(write);
    return std::move(write.outcome);
}

void BoardWriteQueue::Submit(BoardWrite& write) {
    std::unique_lock lock(mutex_);
    writes_.push_back(&write);
    queued_.notify_one();
    done_.wait(lock, [&write] { return write.done; });
}

void BoardWriteQueue::Queue(std::unique_ptr<BoardWrite> write) {
    std::lock_guard lock(mutex_);
    writes_.push_back(write.release());
    queued_.notify_one();
}

void BoardWriteQueue::Run() {
    std::vector<BoardWrite*> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        queued_.wait(lock, [this] { return stopping_ || !writes_.empty(); });
        if (writes_.empty()) return;  // stopping, and nothing left to write
        batch.clear();
        // With maxBatch_ 100 and 250 writes waiting, three rounds take 100, 100 and 50.
        while (!writes_.empty() && batch.size() < maxBatch_) {
            batch.push_back(writes_.front());
            writes_.pop_front();
        }
        lock.unlock();
        commit_(batch);
        // Answers outside the lock: a "then" may take its time without holding up the queue.
        bool anyWaiting = false;
        for (BoardWrite*& w : batch) {
            if (!w->then) {
                anyWaiting = true;
                continue;
            }
            std::unique_ptr<BoardWrite> owned(w);
            // Cleared because owned deletes the write, and the loop below must skip it.
            w = nullptr;
            owned->then(std::move(owned->outcome));
        }
        lock.lock();
        for (BoardWrite* w : batch) {
            // Set under the mutex: once it is released, the woken caller may destroy its write, so
            // w is not touched again.
            if (w) w->done = true;
        }
        if (anyWaiting) done_.notify_all();
    }
}

void BoardWriteQueue::FailBatch(std::vector<BoardWrite*>& batch, const std::string& reason) {
    for (BoardWrite* w : batch) w->outcome = {StoreOutcome::Kind::Failed, reason, {}};
}

}  // namespace vortex
