#include "SimOptions.h"

#include "platform/cli/CommandLine.h"

#include <cmath>
#include <limits>

namespace vortex::sim {

namespace {

const char* kFooter =
    "A script has one input a line: '<seconds> touch <x> <y>', '<seconds> back' or\n"
    "'<seconds> emit <EventName>'; seconds since the scene started, x/y in pixels of the\n"
    "1280x720 screen, origin bottom-left; '#' starts a comment.\n"
    "The last trace line is a summary of the run. Exit status: 0 ran, 2 bad arguments or level.";

void DeclareOptions(CLI::App& app, SimOptions& o) {
    cli::AddWholeNumber(app, "--level", o.level, 1, 80, "a level number from 1 to 80",
                        "level N (1-80), from the game's data folder");
    cli::AddText(app, "--level-file", o.levelFile, "a path", "a level file", "PATH");
    app.add_flag("--menu", o.menu, "start on the main menu (its pages and first-start dialogs) instead of a level");
    cli::AddWholeNumber(app, "--seed", o.seed, 0, std::numeric_limits<long long>::max(), "a whole number >= 0",
                        "random seed (default 1)", "S");
    cli::AddRealNumber(app, "--step", o.step, 0.0, false, 1.0,
                       "seconds per frame, more than 0 and at most 1 (e.g. 0.0166667)",
                       "time step per frame (default 1/60)");
    cli::AddRealNumber(app, "--seconds", o.seconds, 0.0, true, 86400.0, "a run length in seconds from 0 to 86400",
                       "run for T seconds (default 10)", "T");
    cli::AddWholeNumber(app, "--frames", o.frames, 0, 100000000, "a frame count from 0 to 100000000",
                        "run N frames instead");
    cli::AddText(app, "--script", o.scriptPath, "a path", "timed inputs (see below)", "PATH");
    cli::AddText(app, "--trace", o.tracePath, "a path or -",
                 "write every event as one JSON object a line ('-' = standard output)", "PATH");
    cli::AddText(app, "--save-dir", o.saveDir, "a folder",
                 "folder of the save file (save.db; without it nothing is kept)", "DIR");
    app.add_flag("--bot", o.bot, "let the bot play");
}

std::unique_ptr<CLI::App> MakeSimApp(SimOptions& o) {
    auto app = cli::MakeApp("vortex-sim", "Runs a Marble Vortex level headless, with a fixed time step, and "
                                          "writes what happened.\nGive --level N, --level-file PATH or --menu.",
                            kFooter);
    DeclareOptions(*app, o);
    return app;
}

}  // namespace

long long SimOptions::FramesToRun() const {
    if (frames >= 0) return frames;
    const double length = seconds >= 0.0 ? seconds : 10.0;
    return static_cast<long long>(std::llround(length / static_cast<double>(step)));
}

ParseResult ParseSimOptions(const std::vector<std::string>& args) {
    SimOptions o;
    const auto app = MakeSimApp(o);
    const cli::ParseOutcome outcome = cli::Parse(*app, args);
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
    switch (outcome.kind) {
    case cli::ParseOutcome::Kind::Fail: return fail(outcome.error);
    case cli::ParseOutcome::Kind::Help: o.help = true; return {o, {}};
    case cli::ParseOutcome::Kind::Version: o.version = true; return {o, {}};
    case cli::ParseOutcome::Kind::Run: break;
    }
    const int starts = (o.level >= 0 ? 1 : 0) + (o.levelFile.empty() ? 0 : 1) + (o.menu ? 1 : 0);
    if (starts == 0) return fail("give --level N, --level-file PATH or --menu");
    if (starts > 1) return fail("give only one of --level, --level-file and --menu");
    if (o.menu && o.bot) return fail("the bot plays levels: give --level N or --level-file PATH with --bot");
    if (o.seconds >= 0.0 && o.frames >= 0) return fail("give either --seconds or --frames, not both");
    return {o, {}};
}

std::string SimUsage() {
    SimOptions o;
    return MakeSimApp(o)->help();
}

}  // namespace vortex::sim
