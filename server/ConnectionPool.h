// Idle database connections shared by the service's worker threads: a worker takes one (or gets
// none and opens a fresh one) and gives it back when its request is done.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

namespace vortex {

template <class Connection>
class ConnectionPool {
public:
    /// An idle connection, or nullptr when none is waiting.
    std::unique_ptr<Connection> Take() {
        std::lock_guard lock(mutex_);
        if (idle_.empty()) return nullptr;
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return connection;
    }

    /// Keeps a connection for the next request.
    void Give(std::unique_ptr<Connection> connection) {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }

private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace vortex
