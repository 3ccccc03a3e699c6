// Command line of the desktop game: window or fullscreen, save folder, sound and music switches,
// and the developer options (a level, a seed, the bot, a screenshot at a moment).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vortex::app {

struct DesktopOptions {
    std::optional<bool> fullscreen;  // --fullscreen / --window; unset: as the player left it last time
    std::string saveDir;          // --save-dir DIR
    bool sound = true;            // --no-sound
    bool music = true;            // --no-music
    int level = -1;               // --level N (developer)
    std::string levelFile;        // --level-file PATH (developer)
    std::uint64_t seed = 0;       // --seed S (developer; 0 = from the clock)
    bool bot = false;             // --bot (developer)
    std::string screenshotPath;   // --screenshot PATH (developer)
    double screenshotAt = 0.0;    // --at SECONDS
    double pictureScale = 1.0;    // --picture-scale S: the screenshot as a window S times 1280 x 720 shows it
    std::string contactSheetPath; // --contact-sheet PATH (developer): every level on one PNG
    std::string scriptPath;       // --script PATH (developer)
    bool quitAtEnd = false;       // --quit-at-end (developer): quit once the level is won or lost
    bool stats = false;           // --stats (developer): print start-up and frame times at exit
    double quitAfter = 0.0;       // --quit-after SECONDS (developer): quit after that much real time; 0 never
    long long frames = -1;        // --frames N (developer): quit after that many simulation frames
    std::string tracePath;        // --trace PATH (developer): the run's events, as vortex-sim writes them
    std::string renderer;         // --renderer auto|gpu|software; empty: the saved setting, else auto
    bool help = false;
    bool version = false;
};

struct DesktopParseResult {
    std::optional<DesktopOptions> options;
    std::string error;
};

/// Reads the arguments (without the program name).
DesktopParseResult ParseDesktopOptions(const std::vector<std::string>& args);

/// The --help text.
std::string DesktopUsage();

}  // namespace vortex::app
