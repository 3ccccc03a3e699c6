#include "SimOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace vortex::sim {

namespace {

bool ParseInt64(const std::string& text, long long& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

bool ParseReal(const std::string& text, double& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

long long SimOptions::FramesToRun() const {
    if (frames >= 0) return frames;
    const double length = seconds >= 0.0 ? seconds : 10.0;
    return static_cast<long long>(std::llround(length / static_cast<double>(step)));
}

ParseResult ParseSimOptions(const std::vector<std::string>& args) {
    SimOptions o;
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--bot") {
            o.bot = true;
        } else if (a == "--level") {
            long long n = 0;
            if (!value(v) || !ParseInt64(v, n) || n < 1 || n > 80)
                return fail("--level needs a level number from 1 to 80");
            o.level = static_cast<int>(n);
        } else if (a == "--level-file") {
            if (!value(o.levelFile) || o.levelFile.empty()) return fail("--level-file needs a path");
        } else if (a == "--seed") {
            long long n = 0;
            if (!value(v) || !ParseInt64(v, n) || n < 0) return fail("--seed needs a whole number >= 0");
            o.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--step") {
            double s = 0;
            if (!value(v) || !ParseReal(v, s) || s <= 0.0 || s > 1.0)
                return fail("--step needs seconds per frame, more than 0 and at most 1 (e.g. 0.0166667)");
            o.step = static_cast<float>(s);
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v) || !ParseReal(v, s) || s < 0.0 || s > 86400.0)
                return fail("--seconds needs a run length in seconds from 0 to 86400");
            o.seconds = s;
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v) || !ParseInt64(v, n) || n < 0 || n > 100000000)
                return fail("--frames needs a frame count from 0 to 100000000");
            o.frames = n;
        } else if (a == "--save-dir") {
            if (!value(o.saveDir) || o.saveDir.empty()) return fail("--save-dir needs a folder");
        } else if (a == "--script") {
            if (!value(o.scriptPath) || o.scriptPath.empty()) return fail("--script needs a path");
        } else if (a == "--trace") {
            if (!value(o.tracePath) || o.tracePath.empty()) return fail("--trace needs a path or -");
        } else {
            return fail("unknown option " + a + " (see --help)");
        }
    }
    if (o.help || o.version) return {o, {}};
    if (o.level < 0 && o.levelFile.empty()) return fail("give --level N or --level-file PATH");
    if (o.level >= 0 && !o.levelFile.empty()) return fail("give either --level or --level-file, not both");
    if (o.seconds >= 0.0 && o.frames >= 0) return fail("give either --seconds or --frames, not both");
    return {o, {}};
}

std::string SimUsage() {
    return "usage: vortex-sim (--level N | --level-file PATH) [options]\n"
           "Runs a level headless, with a fixed time step, and writes what happened.\n"
           "\n"
           "  --level N           level N (1-80), from data/levels/\n"
           "  --level-file PATH   a level file\n"
           "  --seed S            random seed (default 1)\n"
           "  --step SECONDS      time step per frame (default 1/60)\n"
           "  --seconds T         run T seconds of real time (default 10)\n"
           "  --frames N          run N frames instead\n"
           "  --script PATH       timed inputs, one a line: '<seconds> touch <x> <y>', '<seconds> back',\n"
           "                      '<seconds> emit <EventName>'; seconds since the scene started,\n"
           "                      x/y in pixels of the 1280x720 screen, origin bottom-left; '#' comments\n"
           "  --trace PATH        write every event as one JSON object a line ('-' = standard output)\n"
           "  --save-dir DIR      folder of the save file (save.db; without it nothing is kept)\n"
           "  --bot               let the bot play\n"
           "  --help, --version\n"
           "\n"
           "The last trace line is a summary of the run. Exit status: 0 ran, 2 bad arguments or level.\n";
}

}  // namespace vortex::sim
