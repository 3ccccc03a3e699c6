// marble-vortex: the desktop game. Reads the command line and hands over to the desktop run.
#include "DesktopGame.h"
#include "DesktopOptions.h"

#include "platform/cli/CommandLine.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const vortex::app::DesktopParseResult parsed = vortex::app::ParseDesktopOptions(args);
    if (!parsed.options) return vortex::cli::ReportUsageError("marble-vortex", parsed.error);
    if (parsed.options->help) {
        std::fputs(vortex::app::DesktopUsage().c_str(), stdout);
        return 0;
    }
    if (parsed.options->version) {
        std::puts(vortex::cli::VersionLine("marble-vortex").c_str());
        return 0;
    }
    return vortex::app::RunDesktop(*parsed.options);
}
