// The debug log: plain text lines about internal inconsistencies and bad data. Every line has a
// severity and reads "[severity] where: what"; lines go to a sink (standard error by default) and
// the most recent ones are kept so tests can read them.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace vortex {

enum class LogSeverity { Info, Warning, Error };

/// "info", "warning" or "error".
std::string_view SeverityName(LogSeverity severity);

class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    Log();

    /// Writes "[severity] where: what" (no trailing newline needed). `where` names the part of the
    /// game that speaks ("booster bar", "LevelHandler"); empty leaves the line as `what`.
    void Write(LogSeverity severity, std::string_view where, std::string_view what);
    /// Writes a warning whose text already says where it comes from ("PlayerHealth: ...").
    void Write(std::string_view line) { Write(LogSeverity::Warning, {}, line); }

    /// Replaces the sink; an empty sink silences output (lines are still kept).
    void SetSink(Sink sink) { sink_ = std::move(sink); }

    /// The most recent lines, oldest first (at most kKeptLines).
    const std::deque<std::string>& Lines() const { return lines_; }

    /// True when a kept line contains the text.
    bool Contains(std::string_view text) const;

    /// Number of lines written since construction or the last Clear().
    std::size_t Count() const { return count_; }

    void Clear();

    static constexpr std::size_t kKeptLines = 256;

private:
    Sink sink_;
    std::deque<std::string> lines_;
    std::size_t count_ = 0;
};

}  // namespace vortex
