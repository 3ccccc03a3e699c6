// vortex-sim: runs Marble Vortex headless for tests, the bot, benchmarks and debugging.
#include "HeadlessRunner.h"
#include "SimOptions.h"

#include "platform/cli/CommandLine.h"
#include "platform/files/CheckedOutput.h"

#include <cstdio>
#include <string>
#include <vector>

// Parses the arguments and then does one of three things: prints the help, prints the version or
// runs the level, with help winning over version. Bad arguments return at once with the status of
// the usage report. Otherwise standard output is finished last, and if that fails, 2 replaces even
// a successful run's status, so lost output does not pass as success.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const vortex::sim::ParseResult parsed = vortex::sim::ParseSimOptions(args);
    if (!parsed.options) return vortex::cli::ReportUsageError("vortex-sim", parsed.error);
    int status = 0;
    if (parsed.options->help) {
        std::fputs(vortex::sim::SimUsage().c_str(), stdout);
    } else if (parsed.options->version) {
        std::puts(vortex::cli::VersionLine("vortex-sim").c_str());
    } else {
        status = vortex::sim::RunHeadless(*parsed.options);
    }
    std::string error;
    if (!vortex::FinishStandardOutput(error)) {
        std::fprintf(stderr, "vortex-sim: %s\n", error.c_str());
        return 2;
    }
    return status;
}
