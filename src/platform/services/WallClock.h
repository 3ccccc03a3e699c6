// The wall clock the game reads for calendar days and ad periods. It is the system clock, unless a
// test or a script fixes it (then it stays where it was put until moved again), so that day changes
// and a clock going backwards can be played through.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace vortex {

class WallClock {
public:
    using DateTime = std::chrono::system_clock::time_point;

    DateTime Now() const { return fixed_ ? *fixed_ : std::chrono::system_clock::now(); }

    /// Fixes the clock at when (tests, scripts).
    void Set(DateTime when) { fixed_ = when; }
    /// Moves a fixed clock (or fixes the real one) by a span, which may be negative.
    void Advance(std::chrono::system_clock::duration span) { fixed_ = Now() + span; }
    /// Back to the system clock.
    void Release() { fixed_.reset(); }
    bool IsFixed() const { return fixed_.has_value(); }

    /// The local calendar day of when, counted in days since 1 January 1970.
    static int LocalDayNumber(DateTime when);
    /// when as local "MM.dd.yy".
    static std::string LocalDateText(DateTime when);
    /// when as local "yyyy-MM-dd HH:mm:ss".
    static std::string LocalTimeText(DateTime when);
    /// A local date and time as a clock moment (tests and scripts use it to fix the clock).
    static DateTime LocalTime(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);

private:
    std::optional<DateTime> fixed_;
};

}  // namespace vortex
