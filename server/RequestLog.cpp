// Buffered log lines. A background thread writes the buffer out four times a second; Write only
// appends under a lock, so logging never waits for the disk or a slow terminal.
#include "RequestLog.h"

#include <chrono>
#include <cstring>
#include <ctime>

#include <sys/time.h>

namespace vortex {

namespace {

constexpr std::size_t kFlushAtBytes = 64 * 1024;

std::string TimeStamp() {
    timeval now {};
    gettimeofday(&now, nullptr);
    std::tm utc {};
    gmtime_r(&now.tv_sec, &utc);
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(now.tv_usec / 1000));
    return text;
}

}  // namespace

RequestLog::RequestLog() : file_(stderr) { Start(); }

RequestLog::RequestLog(const std::string& path) {
    file_ = std::fopen(path.c_str(), "a");
    ownsFile_ = file_ != nullptr;
    if (!file_) {
        file_ = stderr;
        std::fprintf(stderr, "vortex-board: cannot open log file %s (%s); logging to standard error\n", path.c_str(),
                     std::strerror(errno));
    }
    Start();
}

void RequestLog::Start() {
    flusher_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            wake_.wait_for(lock, std::chrono::milliseconds(250));
            WriteOut(lock);
        }
    });
}

RequestLog::~RequestLog() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    flusher_.join();
    std::unique_lock lock(mutex_);
    WriteOut(lock);
    if (ownsFile_) std::fclose(file_);
}

void RequestLog::Write(std::string_view line) {
    std::string text = TimeStamp();
    text += ' ';
    text += line;
    text += '\n';
    std::lock_guard lock(mutex_);
    buffer_ += text;
    if (buffer_.size() >= kFlushAtBytes) wake_.notify_one();
}

void RequestLog::Flush() {
    std::unique_lock lock(mutex_);
    WriteOut(lock);
}

void RequestLog::WriteOut(std::unique_lock<std::mutex>& lock) {
    if (buffer_.empty()) return;
    std::string out;
    out.swap(buffer_);
    // The disk write happens outside the lock so request threads keep appending meanwhile; the
    // file lock keeps two write-outs in order.
    ::flockfile(file_);
    lock.unlock();
    std::fwrite(out.data(), 1, out.size(), file_);
    std::fflush(file_);
    ::funlockfile(file_);
    lock.lock();
}

std::string RequestLog::Escape(std::string_view text, std::size_t maxBytes) {
    std::string out;
    const std::size_t n = std::min(text.size(), maxBytes);
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\' && c != '"') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    if (text.size() > maxBytes) out += "...";
    return out;
}

}  // namespace vortex
