/*
 * Turns the argument list into SimOptions in two stages. The command-line library first fills the
 * fields bound in DeclareOptions and checks each value against its own range; ParseSimOptions then
 * checks which options may stand together. The second stage sees only the filled fields, so the
 * defaults of -1 and the empty string double as "not given". The help text comes from the same
 * declarations, which keeps it in step with what is accepted.
 */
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
    "The last trace line is a summary of the run. --record keeps the run as a replay file\n"
    "(see docs/replay-format.md); --replay plays one, prints its summary and compares it\n"
    "with what the file claims.\n"
    "Exit status: 0 ran (a replay came out as claimed), 2 bad arguments, level or replay\n"
    "file, 3 a replay came out otherwise than it claims.";

void DeclareOptions(CLI::App& app, SimOptions& o) {
    cli::AddWholeNumber(app, "--level", o.level, 1, 80, "a level number from 1 to 80",
                        "level N (1-80), from the game's data folder");
    cli::AddText(app, "--level-file", o.levelFile, "a path", "a level file", "PATH");
    cli::AddWholeNumber(app, "--seed", o.seed, 0, std::numeric_limits<long long>::max(), "a whole number >= 0",
                        "random seed (default 1)", "S");
    // Zero is excluded here because FramesToRun divides by the step; a run length of zero below is
    // allowed and gives zero frames.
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
    cli::AddText(app, "--record", o.recordPath, "a path", "write the run as a replay file", "PATH");
    cli::AddText(app, "--replay", o.replayPath, "a path", "play a replay file (its level, seed and inputs)", "PATH");
}

// The app writes into o while it parses, so o has to outlive the app and stay where it is until
// parsing is over.
std::unique_ptr<CLI::App> MakeSimApp(SimOptions& o) {
    auto app = cli::MakeApp("vortex-sim", "Runs a Marble Vortex level headless, with a fixed time step, and "
                                          "writes what happened.\nGive --level N or --level-file PATH.",
                            kFooter);
    DeclareOptions(*app, o);
    return app;
}

}  // namespace

// An explicit frame count wins, zero included. Otherwise the quotient is rounded, not cut: 1/60 as
// a float is slightly too large, so 10 s gives about 599.99997, which must become 600 and not 599.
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
    // Help and version return before the combination checks, so they work without a level.
    switch (outcome.kind) {
    case cli::ParseOutcome::Kind::Fail: return fail(outcome.error);
    case cli::ParseOutcome::Kind::Help: o.help = true; return {o, {}};
    case cli::ParseOutcome::Kind::Version: o.version = true; return {o, {}};
    case cli::ParseOutcome::Kind::Run: break;
    }
    // A replay brings its own level, seed and inputs, so this branch returns before the rule that
    // demands a level. Seed and step have no "not given" value and are compared with their
    // defaults, so typing --seed 1 passes.
    if (!o.replayPath.empty()) {
        if (o.level >= 0 || o.bot || !o.scriptPath.empty() || !o.saveDir.empty() || !o.recordPath.empty() ||
            o.seconds >= 0.0 || o.frames >= 0 || o.seed != 1 || o.step != 1.0f / 60.0f) {
            return fail("--replay takes only --level-file and --trace: the run gives the rest");
        }
        return {o, {}};
    }
    // The comparison is exact: --step 0.0166667 is a different float from 1/60 and is refused.
    if (!o.recordPath.empty() && o.step != 1.0f / 60.0f) return fail("--record keeps runs at the default step of 1/60 s");
    if (o.level < 0 && o.levelFile.empty()) return fail("give --level N or --level-file PATH");
    if (o.level >= 0 && !o.levelFile.empty()) return fail("give either --level or --level-file, not both");
    if (o.seconds >= 0.0 && o.frames >= 0) return fail("give either --seconds or --frames, not both");
    return {o, {}};
}

// The options object is a throwaway: the app needs fields to bind to, even when only its help text
// is wanted.
std::string SimUsage() {
    SimOptions o;
    return MakeSimApp(o)->help();
}

}  // namespace vortex::sim
