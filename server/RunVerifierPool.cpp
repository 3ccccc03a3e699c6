/*
 * Workers started by the constructor share one queue under one mutex: TrySubmit appends and wakes
 * one of them, Run takes from the front, and the destructor joins them once the queue is empty.
 */
#include "RunVerifierPool.h"

#include <algorithm>

namespace vortex {

RunVerifierPool::RunVerifierPool(unsigned threads, std::size_t capacity) : capacity_(capacity) {
    const unsigned count = std::max(1u, threads);
    workers_.reserve(count);
    for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { Run(); });
}

RunVerifierPool::~RunVerifierPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

bool RunVerifierPool::TrySubmit(Job job) {
    {
        std::lock_guard lock(mutex_);
        // Running jobs have left jobs_, so 2 workers and a capacity of 3 allow 5 jobs in all.
        if (jobs_.size() >= capacity_) return false;
        jobs_.push_back(std::move(job));
    }
    queued_.notify_one();
    return true;
}

void RunVerifierPool::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        queued_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and every waiting job has run
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Other workers and TrySubmit need the mutex while this job runs.
        lock.unlock();
        job();
        lock.lock();
    }
}

}  // namespace vortex
