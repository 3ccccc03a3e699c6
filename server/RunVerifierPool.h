// The threads that play submitted runs. Playing a run costs real processor time, so it never runs
// on an HTTP thread: a run waits in a bounded queue for one of a fixed number of workers, and a run
// that finds the queue full is refused at once rather than left waiting without end.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vortex {

class RunVerifierPool {
public:
    using Job = std::function<void()>;

    /// threads: workers (at least one); capacity: jobs that may wait for a worker.
    RunVerifierPool(unsigned threads, std::size_t capacity);
    /// Runs every job still waiting, then joins the workers.
    ~RunVerifierPool();
    RunVerifierPool(const RunVerifierPool&) = delete;
    RunVerifierPool& operator=(const RunVerifierPool&) = delete;

    /// Queues job for a worker; false (and job dropped) when capacity jobs are waiting already.
    bool TrySubmit(Job job);

    unsigned Threads() const { return static_cast<unsigned>(workers_.size()); }

private:
    void Run();

    const std::size_t capacity_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace vortex
