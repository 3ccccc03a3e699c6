/*
 * Formats a failed check into one line and, by the current mode, either prints it and aborts or
 * hands it to the log sink. The mode is atomic and the sink sits behind a mutex, so both can be
 * changed while other threads report.
 */
#include "platform/core/Check.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace vortex {

namespace {

#ifdef NDEBUG
std::atomic<CheckMode> gMode{CheckMode::LogAndContinue};
#else
std::atomic<CheckMode> gMode{CheckMode::Abort};
#endif

// Checks may fail on any thread (the sound synthesiser, the painters), so the sink is guarded.
std::mutex gSinkMutex;
std::function<void(std::string_view)> gSink;

// The result points into path, which must outlive it: "core/Check.cpp" gives "Check.cpp".
std::string_view FileName(const char* path) {
    const std::string_view full(path);
    const std::size_t slash = full.find_last_of('/');
    return slash == std::string_view::npos ? full : full.substr(slash + 1);
}

}  // namespace

CheckMode CurrentCheckMode() {
    return gMode.load();
}

void SetCheckMode(CheckMode mode) {
    gMode.store(mode);
}

void SetCheckLogSink(std::function<void(std::string_view line)> sink) {
    const std::lock_guard<std::mutex> lock(gSinkMutex);
    gSink = std::move(sink);
}

void ReportFailedCheck(const char* condition, const char* file, int line) {
    const std::string text = "[error] check failed: " + std::string(condition) + " (" + std::string(FileName(file)) +
                             ":" + std::to_string(line) + ")";
    if (gMode.load() == CheckMode::Abort) {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::fflush(stderr);
        std::abort();
    }
    // Held while the sink runs, so its calls come one at a time; the sink must not fail a check or
    // replace itself, as one thread cannot lock this mutex twice.
    const std::lock_guard<std::mutex> lock(gSinkMutex);
    if (gSink) {
        gSink(text);
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

}  // namespace vortex
