// vortex-levels: the level tools of Marble Vortex. "generate" turns level descriptions into level
// files; "check" validates level files, fills their star thresholds, lets the bot play them and
// writes the table of levels.
#include "LevelChecker.h"
#include "LevelGenerator.h"

#include "platform/files/CheckedOutput.h"
#include "scenes/LevelLocator.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using vortex::levels::CheckOptions;

const char* kUsage =
    "usage: vortex-levels generate DESCRIPTION.json... [-o FILE | --out-dir DIR]\n"
    "       vortex-levels check [LEVEL.json...] [options]\n"
    "\n"
    "generate  turns level descriptions (track shapes, colours, speeds, balls, specials, hazards;\n"
    "          docs/level-tools.md) into level files: one description to FILE (or standard output),\n"
    "          or each to DIR/levelNN.json\n"
    "check     checks level files (all of data/levels when none are named): the game's loader,\n"
    "          the layout rules, the lesson of tutorial levels; then the bot plays each\n"
    "  --seeds N           games per level (default 8; 0 only checks)\n"
    "  --first-seed S      seed of the first game (default 1)\n"
    "  --write-thresholds  fill the star thresholds of levels whose calculateStarSetting is on\n"
    "  --table PATH        write the table of levels (Markdown) to PATH\n"
    "  --jobs N            games played at once (default: the number of processors)\n"
    "  --max-seconds T     a game not over after T seconds counts as not won (default 600)\n"
    "\n"
    "Exit status: 0 all good, 1 a level failed its check, 2 bad arguments or description.\n";

bool ParseCount(const std::string& text, long long min, long long max, long long& out) {
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || errno != 0 || *end != '\0' || v < min || v > max) return false;
    out = v;
    return true;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "vortex-levels: %s\n", message.c_str());
    return 2;
}


int Generate(const std::vector<std::string>& args) {
    std::vector<std::string> descriptions;
    std::string output, outDir;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" || args[i] == "--output") {
            if (i + 1 >= args.size()) return Fail(args[i] + " needs a file");
            output = args[++i];
        } else if (args[i] == "--out-dir") {
            if (i + 1 >= args.size()) return Fail("--out-dir needs a folder");
            outDir = args[++i];
        } else if (!args[i].empty() && args[i][0] == '-') {
            return Fail("unknown option " + args[i] + " (see --help)");
        } else {
            descriptions.push_back(args[i]);
        }
    }
    if (descriptions.empty()) return Fail("generate needs a description file");
    if (!output.empty() && !outDir.empty()) return Fail("give either -o or --out-dir, not both");
    if (descriptions.size() > 1 && outDir.empty()) return Fail("several descriptions need --out-dir");
    int status = 0;
    for (const std::string& path : descriptions) {
        const vortex::levels::GenerateResult result = vortex::levels::GenerateLevelFile(path);
        if (!result.Ok()) {
            std::fprintf(stderr, "vortex-levels: %s\n", result.error.c_str());
            status = 2;
            continue;
        }
        const std::string text = vortex::levels::FormatLevelJson(result.level);
        std::string target = output;
        if (!outDir.empty()) {
            target = (std::filesystem::path(outDir) / vortex::LevelLocator::FileNameForLevel(result.level["level"].get<int>())).string();
        }
        if (target.empty()) {
            std::fputs(text.c_str(), stdout);
        } else if (std::string error; !vortex::WriteWholeFile(target, text, error)) {
            std::fprintf(stderr, "vortex-levels: %s\n", error.c_str());
            status = 2;
        } else {
            std::printf("%s -> %s\n", path.c_str(), target.c_str());
        }
    }
    return status;
}

int Check(const std::vector<std::string>& args) {
    CheckOptions options;
    options.jobs = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::string> files;
    std::string table;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        long long n = 0;
        if (a == "--seeds") {
            if (!hasValue || !ParseCount(args[++i], 0, 1000, n)) return Fail("--seeds needs a count from 0 to 1000");
            options.seeds = static_cast<int>(n);
        } else if (a == "--first-seed") {
            if (!hasValue || !ParseCount(args[++i], 0, 1LL << 53, n)) return Fail("--first-seed needs a whole number >= 0");
            options.firstSeed = static_cast<std::uint64_t>(n);
        } else if (a == "--jobs") {
            if (!hasValue || !ParseCount(args[++i], 1, 256, n)) return Fail("--jobs needs a count from 1 to 256");
            options.jobs = static_cast<int>(n);
        } else if (a == "--max-seconds") {
            if (!hasValue || !ParseCount(args[++i], 1, 86400, n)) return Fail("--max-seconds needs seconds from 1 to 86400");
            options.maxSeconds = static_cast<double>(n);
        } else if (a == "--write-thresholds") {
            options.writeThresholds = true;
        } else if (a == "--table") {
            if (!hasValue) return Fail("--table needs a path");
            table = args[++i];
        } else if (!a.empty() && a[0] == '-') {
            return Fail("unknown option " + a + " (see --help)");
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) {
        const vortex::LevelLocator locator;
        for (int level = 1; level <= 80; ++level) {
            if (locator.HasLevel(level)) files.push_back(locator.PathForLevel(level));
        }
        if (files.empty()) return Fail("no level files in " + locator.DataDir() + "/levels");
    }
    const std::vector<vortex::levels::LevelReport> reports = vortex::levels::CheckLevels(files, options);
    int status = 0;
    for (const vortex::levels::LevelReport& report : reports) {
        std::fputs(vortex::levels::FormatReport(report).c_str(), stdout);
        if (!report.Ok()) status = 1;
    }
    if (!table.empty()) {
        if (std::string error; !vortex::WriteWholeFile(table, vortex::levels::FormatLevelTable(reports, options), error)) {
            std::fprintf(stderr, "vortex-levels: %s\n", error.c_str());
            return 2;
        }
        std::printf("table written to %s\n", table.c_str());
    }
    return status;
}

int Run(const std::vector<std::string>& args) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::fputs(kUsage, args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "--version") {
        std::printf("vortex-levels %s\n", VORTEX_VERSION);
        return 0;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "generate") return Generate(rest);
    if (args[0] == "check") return Check(rest);
    return Fail("unknown command " + args[0] + " (generate or check; see --help)");
}

}  // namespace

int main(int argc, char** argv) {
    const int status = Run(std::vector<std::string>(argv + 1, argv + argc));
    // What was printed must have reached standard output: a full disk is a failure, not a success.
    if (std::string error; !vortex::FinishStandardOutput(error)) return Fail(error);
    return status;
}
