// vortex-levels: the level tools of Marble Vortex. "generate" turns level descriptions into level
// files; "check" validates level files, fills their star thresholds, lets the bot play them and
// writes the table of levels.
#include "LevelChecker.h"
#include "LevelGenerator.h"

#include "platform/cli/CommandLine.h"
#include "platform/files/CheckedOutput.h"
#include "scenes/LevelLocator.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using vortex::levels::CheckOptions;

// These numbers are a promise to scripts: Fail and Generate return 2 for trouble, and Check
// returns 1 when a report is not Ok.
const char* kFooter =
    "Level descriptions and the checks are described in docs/level-tools.md.\n"
    "Exit status: 0 all good, 1 a level failed its check, 2 bad arguments or description.";

// The parser writes straight into these fields. An empty string means that the option was not
// given, which is what Generate tests.
struct GenerateArgs {
    std::vector<std::string> descriptions;
    std::string output, outDir;
};

// Options left off the command line keep the value they had before parsing, so defaults have to be
// set first.
struct CheckArgs {
    CheckOptions options;
    std::vector<std::string> files;
    std::string table;
};

// Declares both commands and their options; the same declaration gives the help text.
std::unique_ptr<CLI::App> MakeLevelsApp(GenerateArgs& g, CheckArgs& c) {
    auto app = vortex::cli::MakeApp("vortex-levels", "The level tools of Marble Vortex.", kFooter);
    // At most one command; none is a usage error main reports (a required one would refuse --version).
    app->require_subcommand(0, 1);

    // The app owns its subcommands; this pointer is only for adding options and must not be
    // deleted.
    CLI::App* generate = app->add_subcommand(
        "generate", "turn level descriptions into level files: one to FILE or standard output, or each to\n"
                    "DIR/levelNN.json");
    generate->add_option("descriptions", g.descriptions, "level description files")->type_name("DESCRIPTION.json");
    vortex::cli::AddText(*generate, "-o,--output", g.output, "a file", "write the level file here", "FILE");
    vortex::cli::AddText(*generate, "--out-dir", g.outDir, "a folder", "write each level file into this folder",
                         "DIR");

    CLI::App* check = app->add_subcommand(
        "check", "check level files (all of the game's levels when none are named) with the game's loader,\n"
                 "the layout rules and the lesson of tutorial levels; then let the bot play each");
    check->add_option("levels", c.files, "level files")->type_name("LEVEL.json");
    // Zero is allowed here, unlike for --jobs, because it asks for the checks without any games.
    vortex::cli::AddWholeNumber(*check, "--seeds", c.options.seeds, 0, 1000, "a count from 0 to 1000",
                                "games per level (default 8; 0 only checks)");
    vortex::cli::AddWholeNumber(*check, "--first-seed", c.options.firstSeed, 0, 1LL << 53, "a whole number >= 0",
                                "seed of the first game (default 1)", "S");
    check->add_flag("--write-thresholds", c.options.writeThresholds,
                    "store the star thresholds the bot's winning scores give (with --seeds 0: the\n"
                    "ball count's, for levels whose calculateStarSetting is on)");
    vortex::cli::AddText(*check, "--table", c.table, "a path", "write the table of levels (Markdown) here", "PATH");
    vortex::cli::AddWholeNumber(*check, "--jobs", c.options.jobs, 1, 256, "a count from 1 to 256",
                                "games played at once (default: the number of processors)");
    vortex::cli::AddWholeNumber(*check, "--max-seconds", c.options.maxSeconds, 1, 86400, "seconds from 1 to 86400",
                                "a game not over after T seconds counts as not won (default 600)", "T");
    return app;
}

// Returns the exit status as well as printing, so a caller can report and leave with a single
// return.
int Fail(const std::string& message) {
    std::fprintf(stderr, "vortex-levels: %s\n", message.c_str());
    return 2;
}

int Generate(const GenerateArgs& args) {
    const std::vector<std::string>& descriptions = args.descriptions;
    const std::string& output = args.output;
    const std::string& outDir = args.outDir;
    // The combinations are refused before any level is built, so a usage mistake writes nothing.
    if (descriptions.empty()) return Fail("generate needs a description file");
    if (!output.empty() && !outDir.empty()) return Fail("give either -o or --out-dir, not both");
    // Several levels sent to a single file or to standard output would replace each other or run
    // together.
    if (descriptions.size() > 1 && outDir.empty()) return Fail("several descriptions need --out-dir");
    int status = 0;
    for (const std::string& path : descriptions) {
        const vortex::levels::GenerateResult result = vortex::levels::GenerateLevelFile(path);
        if (!result.Ok()) {
            std::fprintf(stderr, "vortex-levels: %s\n", result.error.c_str());
            // One bad description does not stop the rest. The status stays at 2 even when later
            // ones succeed.
            status = 2;
            continue;
        }
        const std::string text = vortex::levels::FormatLevelJson(result.level);
        std::string target = output;
        if (!outDir.empty()) {
            // The name comes from the level number inside the generated level, so the name of the
            // description file plays no part in it.
            target = (std::filesystem::path(outDir) / vortex::LevelLocator::FileNameForLevel(result.level["level"].get<int>())).string();
        }
        // An empty target means that neither option was given. The "->" line is printed only when
        // a file was written, so it does not get mixed into JSON on standard output.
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

// The arguments are not const because an empty file list is filled in here.
int Check(CheckArgs& args) {
    const CheckOptions& options = args.options;
    std::vector<std::string>& files = args.files;
    const std::string& table = args.table;
    if (files.empty()) {
        const vortex::LevelLocator locator;
        // Numbers without a file are skipped, so gaps are no error; finding none at all is. The
        // files are checked in rising order of level.
        for (int level = 1; level <= 80; ++level) {
            if (locator.HasLevel(level)) files.push_back(locator.PathForLevel(level));
        }
        if (files.empty()) return Fail("no level files in " + locator.DataDir() + "/levels");
    }
    // All levels are checked before the first report is printed, and the same reports then serve
    // for the table.
    const std::vector<vortex::levels::LevelReport> reports = vortex::levels::CheckLevels(files, options);
    int status = 0;
    for (const vortex::levels::LevelReport& report : reports) {
        std::fputs(vortex::levels::FormatReport(report).c_str(), stdout);
        // A failed level only marks the status, so the remaining reports and the table still come
        // out.
        if (!report.Ok()) status = 1;
    }
    if (!table.empty()) {
        if (std::string error; !vortex::WriteWholeFile(table, vortex::levels::FormatLevelTable(reports, options), error)) {
            std::fprintf(stderr, "vortex-levels: %s\n", error.c_str());
            // A table that cannot be written returns 2, even when a level has already set the
            // status to 1.
            return 2;
        }
        std::printf("table written to %s\n", table.c_str());
    }
    return status;
}

int Run(std::vector<std::string> args) {
    // "vortex-levels help" has always meant --help.
    if (args.size() == 1 && args[0] == "help") args[0] = "--help";
    // Both structs must outlive the app, since its options hold references to their fields and
    // parsing writes through them.
    GenerateArgs generate;
    CheckArgs check;
    // hardware_concurrency may return 0 when the number is unknown, and at least one job is
    // needed. This is set before parsing so that --jobs can override it.
    check.options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const auto app = MakeLevelsApp(generate, check);
    const vortex::cli::ParseOutcome outcome = vortex::cli::Parse(*app, args);
    // Parsing only reports what was asked for. The printing and the exit status are settled here,
    // and Run alone goes on to a command.
    switch (outcome.kind) {
    case vortex::cli::ParseOutcome::Kind::Fail: return vortex::cli::ReportUsageError("vortex-levels", outcome.error);
    case vortex::cli::ParseOutcome::Kind::Help:
        // The All mode adds the options of both commands to the main help.
        std::fputs(app->help("", CLI::AppFormatMode::All).c_str(), stdout);
        return 0;
    case vortex::cli::ParseOutcome::Kind::Version:
        std::puts(vortex::cli::VersionLine("vortex-levels").c_str());
        return 0;
    case vortex::cli::ParseOutcome::Kind::Run: break;
    }
    if (app->got_subcommand("generate")) return Generate(generate);
    if (app->got_subcommand("check")) return Check(check);
    // Reached when no command was given, which the parser lets through.
    return vortex::cli::ReportUsageError("vortex-levels", "give a command: generate or check");
}

}  // namespace

int main(int argc, char** argv) {
    // The program name is left out of the arguments. Run returns its status instead of exiting, so
    // the check of standard output below also covers help and version text; if that check fails,
    // its 2 replaces whatever Run returned.
    const int status = Run(std::vector<std::string>(argv + 1, argv + argc));
    // What was printed must have reached standard output: a full disk is a failure, not a success.
    if (std::string error; !vortex::FinishStandardOutput(error)) return Fail(error);
    return status;
}
