// Runs vortex-sim, the headless game, as a separate process for whole-run tests, and reads its trace.
#pragma once

#include <cstdio>
#include <string>

#include <sys/wait.h>

namespace vortex::test {

struct SimRunResult {
    int status = -1;  // exit status, -1 when the process did not exit normally
    std::string trace;
};

/// Runs vortex-sim with the arguments; its standard output is the result's trace (standard error,
/// where the log goes, is dropped).
inline SimRunResult RunSimProcess(const std::string& args) {
    const std::string command = std::string(VORTEX_SIM_PATH) + " " + args + " 2>/dev/null";
    SimRunResult result;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.trace.append(buffer, n);
    const int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

/// The trace of a run with the arguments.
inline std::string RunSim(const std::string& args) { return RunSimProcess(args).trace; }

/// How many times the event was emitted in the trace.
inline int CountInTrace(const std::string& trace, const std::string& event) {
    int n = 0;
    const std::string key = "\"event\":\"" + event + "\"";
    for (auto at = trace.find(key); at != std::string::npos; at = trace.find(key, at + 1)) ++n;
    return n;
}

}  // namespace vortex::test
