// marble-vortex: the desktop game. Reads the command line and hands over to the desktop run.
#include "DesktopGame.h"
#include "DesktopOptions.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const vortex::app::DesktopParseResult parsed = vortex::app::ParseDesktopOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "marble-vortex: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options->help) {
        std::printf("%s", vortex::app::DesktopUsage().c_str());
        return 0;
    }
    if (parsed.options->version) {
        std::printf("marble-vortex %s\n", VORTEX_VERSION);
        return 0;
    }
    return vortex::app::RunDesktop(*parsed.options);
}
