#include "DesktopOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace vortex::app {

namespace {
bool ToInt(const std::string& text, long long& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}
bool ToReal(const std::string& text, double& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(out);
}
}  // namespace

DesktopParseResult ParseDesktopOptions(const std::vector<std::string>& args) {
    DesktopOptions o;
    auto fail = [](std::string message) { return DesktopParseResult{std::nullopt, std::move(message)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return !out.empty();
        };
        std::string v;
        long long n = 0;
        double d = 0;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--window") o.fullscreen = false;
        else if (a == "--no-sound") o.sound = false;
        else if (a == "--no-music") o.music = false;
        else if (a == "--bot") o.bot = true;
        else if (a == "--quit-at-end") o.quitAtEnd = true;
        else if (a == "--stats") o.stats = true;
        else if (a == "--save-dir") {
            if (!value(o.saveDir)) return fail("--save-dir needs a folder");
        } else if (a == "--level") {
            if (!value(v) || !ToInt(v, n) || n < 0 || n > 80) return fail("--level needs a level number from 0 to 80");
            o.level = static_cast<int>(n);
        } else if (a == "--level-file") {
            if (!value(o.levelFile)) return fail("--level-file needs a path");
        } else if (a == "--seed") {
            if (!value(v) || !ToInt(v, n) || n < 0) return fail("--seed needs a whole number >= 0");
            o.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--screenshot") {
            if (!value(o.screenshotPath)) return fail("--screenshot needs a PNG path");
        } else if (a == "--at") {
            if (!value(v) || !ToReal(v, d) || d < 0 || d > 3600) return fail("--at needs seconds from 0 to 3600");
            o.screenshotAt = d;
        } else if (a == "--quit-after") {
            if (!value(v) || !ToReal(v, d) || d <= 0 || d > 86400) return fail("--quit-after needs seconds above 0");
            o.quitAfter = d;
        } else if (a == "--script") {
            if (!value(o.scriptPath)) return fail("--script needs a path");
        } else {
            return fail("unknown option " + a + " (see --help)");
        }
    }
    if (o.screenshotAt > 0.0 && o.screenshotPath.empty()) return fail("--at goes with --screenshot PATH");
    return {o, {}};
}

std::string DesktopUsage() {
    return "usage: marble-vortex [options]\n"
           "  --fullscreen, --window   start fullscreen or in a window (F11 or Alt+Enter toggles;\n"
           "                           without either, as it was when the game last closed)\n"
           "  --save-dir DIR           folder of the save file\n"
           "  --no-sound, --no-music   start with sound effects or music off\n"
           "  --help, --version\n"
           "developer options:\n"
           "  --level N | --level-file PATH   start that level directly (0: the main menu)\n"
           "  --seed S                 random seed\n"
           "  --bot                    let the bot play\n"
           "  --script PATH            timed inputs, as for vortex-sim\n"
           "  --screenshot PATH --at SECONDS   save that moment as a PNG and quit (no window needed)\n"
           "  --quit-at-end            quit when the level is won (status 0) or lost (status 3)\n"
           "  --quit-after SECONDS     quit after that many seconds\n"
           "  --stats                  print the time to the first frame, frame times and peak memory\n"
           "in menus: click or tap, or move with the arrow keys and press Enter; Esc goes back\n"
           "in play: click or tap to shoot, click the cannon to swap balls, Esc pauses,\n"
           "F11 or Alt+Enter toggles fullscreen\n"
           "with a controller: d-pad or stick and A in menus, B back; in play the stick aims,\n"
           "A fires, X swaps, Start pauses\n";
}

}  // namespace vortex::app
