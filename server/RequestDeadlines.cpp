#include "RequestDeadlines.h"

#include <sys/socket.h>

namespace vortex {

namespace {

// How often the deadlines are looked at: a cut comes at most this late.
constexpr std::chrono::milliseconds kTick{100};

}  // namespace

RequestDeadlines::RequestDeadlines(std::chrono::milliseconds allowed, std::function<void(int)> onCut)
    : allowed_(allowed), onCut_(std::move(onCut)), thread_([this] { Run(); }) {}

RequestDeadlines::~RequestDeadlines() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void RequestDeadlines::Opened(const void* key, int fd) {
    std::lock_guard lock(mutex_);
    watches_[key] = Watch{fd, Clock::now() + allowed_, false, false};
}

void RequestDeadlines::Arrived(const void* key) {
    std::lock_guard lock(mutex_);
    if (auto it = watches_.find(key); it != watches_.end()) it->second.busy = true;
}

void RequestDeadlines::Answered(const void* key) {
    std::lock_guard lock(mutex_);
    if (auto it = watches_.find(key); it != watches_.end()) {
        it->second.busy = false;
        it->second.deadline = Clock::now() + allowed_;
    }
}

void RequestDeadlines::Closed(const void* key) {
    // Under the lock: once this returns the socket may close and its number be reused, and the
    // watcher must never shut down a stranger's socket.
    std::lock_guard lock(mutex_);
    watches_.erase(key);
}

long long RequestDeadlines::Cuts() const {
    std::lock_guard lock(mutex_);
    return cuts_;
}

void RequestDeadlines::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        wake_.wait_for(lock, kTick);
        const Clock::time_point now = Clock::now();
        int cutNow = 0;
        for (auto& [key, watch] : watches_) {
            if (watch.busy || watch.cut || now < watch.deadline) continue;
            ::shutdown(watch.fd, SHUT_RDWR);
            watch.cut = true;
            ++cuts_;
            ++cutNow;
        }
        if (cutNow > 0 && onCut_) {
            lock.unlock();
            onCut_(cutNow);
            lock.lock();
        }
    }
}

}  // namespace vortex
