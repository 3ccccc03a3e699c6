// A deadline for every request: a connection must deliver a whole request (head and body) within
// a few seconds of opening, or of its previous answer. The idle timeout alone is not enough: a
// client that trickles one header byte at a time resets it forever and so holds its connection,
// and a few thousand such clients hold them all. A connection past its deadline is shut down
// (the library then closes it as it would any connection its client dropped). While its request
// is with the service the connection has no deadline: a store waits for its commit however long.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace vortex {

class RequestDeadlines {
public:
    using Clock = std::chrono::steady_clock;

    /// onCut hears how many connections one look cut (for the log), from the watcher's thread.
    RequestDeadlines(std::chrono::milliseconds allowed, std::function<void(int)> onCut);
    ~RequestDeadlines();
    RequestDeadlines(const RequestDeadlines&) = delete;
    RequestDeadlines& operator=(const RequestDeadlines&) = delete;

    /// A connection opened on socket fd; key identifies it until Closed.
    void Opened(const void* key, int fd);
    /// Its whole request arrived: no deadline while it is answered.
    void Arrived(const void* key);
    /// Its answer went out: the next request has the full time again.
    void Answered(const void* key);
    /// The connection is about to close its socket.
    void Closed(const void* key);

    /// How many connections were cut so far.
    long long Cuts() const;

private:
    struct Watch {
        int fd = -1;
        Clock::time_point deadline;
        bool busy = false;
        bool cut = false;
    };

    void Run();

    const std::chrono::milliseconds allowed_;
    std::function<void(int)> onCut_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::unordered_map<const void*, Watch> watches_;
    long long cuts_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace vortex
