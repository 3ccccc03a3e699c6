#include "platform/core/Log.h"

#include <cstdio>

namespace vortex {

Log::Log()
    : sink_([](std::string_view line) {
          std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
      }) {}

void Log::Write(std::string_view line) {
    ++count_;
    if (lines_.size() == kKeptLines) lines_.pop_front();
    lines_.emplace_back(line);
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
