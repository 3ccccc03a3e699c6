// Checks of programmer errors: a broken invariant of our own code, never bad input (bad files,
// bad levels and bad network answers are logged and handled where they are read). A failed check
// stops the program at once in debug builds and in tests, so the fault is seen where it happens;
// a release build writes one error line and the caller carries on with a safe value.
//
//   if (!VORTEX_CHECK(index < list.size())) return nullptr;
//   VORTEX_CHECK_OR_RETURN(track != nullptr, false);
#pragma once

#include <functional>
#include <string_view>

namespace vortex {

/// What a failed check does: stop the process (debug builds, tests) or log and go on (release).
enum class CheckMode { Abort, LogAndContinue };

/// The process-wide mode: Abort in builds without NDEBUG, LogAndContinue with it.
CheckMode CurrentCheckMode();
void SetCheckMode(CheckMode mode);

/// Where the error line of a failed check goes in LogAndContinue mode (standard error by default;
/// an empty sink restores it). The line reads "[error] check failed: <condition> (<file>:<line>)".
void SetCheckLogSink(std::function<void(std::string_view line)> sink);

/// Reports a failed check: aborts, or logs the line and returns.
void ReportFailedCheck(const char* condition, const char* file, int line);

/// Sets a check mode for one scope (a test of what release builds do), then restores the old one.
class ScopedCheckMode {
public:
    explicit ScopedCheckMode(CheckMode mode) : previous_(CurrentCheckMode()) { SetCheckMode(mode); }
    ~ScopedCheckMode() { SetCheckMode(previous_); }
    ScopedCheckMode(const ScopedCheckMode&) = delete;
    ScopedCheckMode& operator=(const ScopedCheckMode&) = delete;

private:
    CheckMode previous_;
};

}  // namespace vortex

/// True when cond holds; otherwise reports the broken invariant and is false.
#define VORTEX_CHECK(cond) \
    (static_cast<bool>(cond) ? true : (::vortex::ReportFailedCheck(#cond, __FILE__, __LINE__), false))

/// Returns the safe value (nothing, in a void function) from the current function when cond fails.
#define VORTEX_CHECK_OR_RETURN(cond, ...)      \
    do {                                       \
        if (!VORTEX_CHECK(cond)) return __VA_ARGS__; \
    } while (false)
