/*
 * Formats each message into one line, keeps the newest lines in a bounded queue and hands the line
 * to the sink.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace vortex {

Log::Log()
    : sink_([](std::string_view line) {
          // A string_view need not end in a null character, so its length is passed.
          std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
      }) {}

std::string_view SeverityName(LogSeverity severity) {
    switch (severity) {
    case LogSeverity::Info: return "info";
    case LogSeverity::Warning: return "warning";
    case LogSeverity::Error: return "error";
    }
    return "error";
}

void Log::Write(LogSeverity severity, std::string_view where, std::string_view what) {
    std::string line;
    // 12 covers the longest fixed text: "[warning] " takes 10 characters and ": " takes 2.
    line.reserve(12 + where.size() + what.size());
    line.append("[").append(SeverityName(severity)).append("] ");
    if (!where.empty()) line.append(where).append(": ");
    line.append(what);
    ++count_;
    // The oldest line makes room first. After 300 writes Count gives 300, while Lines holds 256.
    if (lines_.size() == kKeptLines) lines_.pop_front();
    lines_.push_back(line);
    if (sink_) sink_(line);
}

bool Log::Contains(std::string_view text) const {
    for (const std::string& line : lines_) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

void Log::Clear() {
    lines_.clear();
    count_ = 0;
}

}  // namespace vortex
