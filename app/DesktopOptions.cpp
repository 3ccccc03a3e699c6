/*
 * Reads the game's command line into a DesktopOptions with the CLI11 library. Each option is
 * declared once, bound to a field of the struct, and that declaration serves both parsing and the
 * help text. ParseDesktopOptions lets the library check single values, then tests the combinations
 * itself, and returns either options or an error message. Defaults outside an option's range mark
 * it as not given.
 */
#include "DesktopOptions.h"

#include "platform/cli/CommandLine.h"

#include <limits>

namespace vortex::app {

namespace {

// Describes what DesktopInput does with keys and buttons, so a binding changed there must be
// changed here too.
const char* kControls =
    "In menus: click or tap, or move with the arrow keys and press Enter; Esc goes back.\n"
    "In play: click or tap to shoot, click the cannon to swap balls, Esc pauses,\n"
    "F11 or Alt+Enter toggles fullscreen.\n"
    "With a controller: d-pad or stick and A in menus, B back; in play the stick aims,\n"
    "A fires, X swaps, Start pauses.";

// Declares every option on `app`, storing into `o`; the same declaration gives the help text.
void DeclareOptions(CLI::App& app, DesktopOptions& o) {
    // A callback rather than a plain flag, because the field has three states: true, false, and
    // unset when neither switch is given.
    app.add_flag_callback("--fullscreen", [&o] { o.fullscreen = true; }, "start fullscreen (F11 or Alt+Enter toggles; without --fullscreen or --window, as when the game last closed)");
    app.add_flag_callback("--window", [&o] { o.fullscreen = false; }, "start in a window");
    cli::AddText(app, "--save-dir", o.saveDir, "a folder", "folder of the save file", "DIR");
    // Sound and music are on by default, so their switches clear the field.
    app.add_flag_callback("--no-sound", [&o] { o.sound = false; }, "start with sound effects off");
    app.add_flag_callback("--no-music", [&o] { o.music = false; }, "start with music off");
    // Left empty when not given, which differs from auto: empty falls back to the saved setting,
    // while auto is itself a choice.
    cli::AddText(app, "--renderer", o.renderer, "auto, gpu or software",
                 "how to draw, kept as the setting; auto draws in software where the GPU driver is itself "
                 "a software rasteriser (found once and remembered; --renderer auto looks again)",
                 "auto|gpu|software")
        ->check(CLI::IsMember({"auto", "gpu", "software"}));

    const std::string dev = "Developer options";
    // 0 is a real choice here, the main menu, so the field's default of -1 stands for no level
    // given.
    cli::AddWholeNumber(app, "--level", o.level, 0, 80, "a level number from 0 to 80",
                        "start that level directly (0: the main menu)")
        ->group(dev);
    cli::AddText(app, "--level-file", o.levelFile, "a path", "start the level in that file", "PATH")->group(dev);
    // The top is the largest signed 64-bit number, half the range the unsigned field could hold.
    cli::AddWholeNumber(app, "--seed", o.seed, 0, std::numeric_limits<long long>::max(), "a whole number >= 0",
                        "random seed (default: from the clock)", "S")
        ->group(dev);
    app.add_flag("--bot", o.bot, "let the bot play")->group(dev);
    cli::AddText(app, "--script", o.scriptPath, "a path", "timed inputs, as for vortex-sim", "PATH")->group(dev);
    cli::AddText(app, "--screenshot", o.screenshotPath, "a PNG path",
                 "save the moment --at names as a PNG and quit (no window needed)", "PATH")
        ->group(dev);
    cli::AddText(app, "--contact-sheet", o.contactSheetPath, "a PNG path",
                 "draw every level a few seconds in (or --at) on one picture with its number and name, and quit",
                 "PATH")
        ->group(dev);
    cli::AddRealNumber(app, "--picture-scale", o.pictureScale, 0.5, true, 2.0, "a number from 0.5 to 2",
                       "draw the --screenshot as a window of that many times 1280 x 720 would (0.5: the smallest)")
        ->group(dev);
    cli::AddRealNumber(app, "--at", o.screenshotAt, 0.0, true, 3600.0, "seconds from 0 to 3600",
                       "game seconds of the screenshot")
        ->group(dev);
    app.add_flag("--quit-at-end", o.quitAtEnd, "quit when the level is won (status 0) or lost (status 3)")
        ->group(dev);
    // Zero is kept out of the range because 0 in the field means never quit.
    cli::AddRealNumber(app, "--quit-after", o.quitAfter, 0.0, false, 86400.0, "seconds above 0",
                       "quit after that many seconds")
        ->group(dev);
    // The default of -1 cannot be typed, so it can only mean no limit. 600 frames are ten seconds
    // of game.
    cli::AddWholeNumber(app, "--frames", o.frames, 1, std::numeric_limits<long long>::max(), "a whole number >= 1",
                        "quit after that many simulation frames (sixtieths of a second of game)", "N")
        ->group(dev);
    cli::AddText(app, "--trace", o.tracePath, "a path",
                 "write the run's events and its summary as vortex-sim does (- for standard output); the run "
                 "stays offline so the trace depends only on the level, seed, save and inputs",
                 "PATH")
        ->group(dev);
    app.add_flag("--stats", o.stats, "print the time to the first frame, frame times and peak memory")->group(dev);
}

// The returned app writes into o through references, so o must outlive it.
std::unique_ptr<CLI::App> MakeDesktopApp(DesktopOptions& o) {
    auto app = cli::MakeApp("marble-vortex", "Marble Vortex, the marble shooter.", kControls);
    DeclareOptions(*app, o);
    return app;
}

}  // namespace

DesktopParseResult ParseDesktopOptions(const std::vector<std::string>& args) {
    // Declared before the app, and so destroyed after it.
    DesktopOptions o;
    const auto app = MakeDesktopApp(o);
    const cli::ParseOutcome outcome = cli::Parse(*app, args);
    // Help and version return before the combination checks below, so they answer even beside
    // options that do not go together.
    switch (outcome.kind) {
    case cli::ParseOutcome::Kind::Fail: return {std::nullopt, outcome.error};
    case cli::ParseOutcome::Kind::Help: o.help = true; return {o, {}};
    case cli::ParseOutcome::Kind::Version: o.version = true; return {o, {}};
    case cli::ParseOutcome::Kind::Run: break;
    }
    // Flag callbacks run in declaration order, not command-line order, so the later of the two cannot
    // simply win.
    if (app->count("--fullscreen") > 0 && app->count("--window") > 0)
        return {std::nullopt, "give either --fullscreen or --window, not both"};
    // Tests the value, not whether the option was given, so --at 0, the default moment, passes
    // alone.
    if (o.screenshotAt > 0.0 && o.screenshotPath.empty() && o.contactSheetPath.empty())
        return {std::nullopt, "--at goes with --screenshot PATH or --contact-sheet PATH"};
    // Asks for the count, because the default scale of 1 is also a value the player may type.
    if (app->count("--picture-scale") > 0 && o.screenshotPath.empty())
        return {std::nullopt, "--picture-scale goes with --screenshot PATH"};
    if (!o.screenshotPath.empty() && !o.contactSheetPath.empty())
        return {std::nullopt, "--screenshot and --contact-sheet go one at a time"};
    return {o, {}};
}

std::string DesktopUsage() {
    // Holds nothing of use; the declarations just need a struct to bind to.
    DesktopOptions o;
    return MakeDesktopApp(o)->help();
}

}  // namespace vortex::app
