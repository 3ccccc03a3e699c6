// The service's log: one line per request (time, client, path, HTTP status, answer code, board,
// names, duration) and the start-up and error lines. It never receives the access key. Lines are
// buffered and written out at least every quarter second, so a busy service does not pay one
// system call per request; a line is never split or mixed with another.
#pragma once

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace vortex {

class RequestLog {
public:
    /// Writes to standard error.
    RequestLog();
    /// Appends to path; falls back to standard error (with a line saying so) when it cannot be opened.
    explicit RequestLog(const std::string& path);
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    /// Adds one line, prefixed with the UTC time; a newline is added.
    void Write(std::string_view line);

    /// Writes out every buffered line now.
    void Flush();

    /// text made safe for a quoted field of one log line: bytes outside printable ASCII, quotes and
    /// backslashes become \xNN, and at most
    /// maxBytes bytes of it are kept.
    static std::string Escape(std::string_view text, std::size_t maxBytes = 64);

private:
    void Start();
    void WriteOut(std::unique_lock<std::mutex>& lock);

    std::FILE* file_ = nullptr;
    bool ownsFile_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string buffer_;
    bool stopping_ = false;
    std::thread flusher_;
};

}  // namespace vortex
