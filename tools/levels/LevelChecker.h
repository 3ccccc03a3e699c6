// The level checker: holds a level file to the game's loader and to the rules of a readable level
// (tracks on screen, clear of the HUD, the booster bar and the cannon, loops apart, tracks crossing
// only on purpose, items where they can act, the lesson a tutorial level teaches), fills the
// level's star thresholds from the bot's winning scores over several seeds (or its ball count).
#pragma once

#include "BotTrial.h"

#include "level/LevelStarSetting.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vortex::levels {

struct CheckOptions {
    /// Bot games per level; 0 checks the file only.
    int seeds = 8;
    std::uint64_t firstSeed = 1;
    /// Store the thresholds the bot's winning scores give (with seeds 0: the ball count's, for
    /// levels whose authoring switch is on) and clear the switch.
    bool writeThresholds = false;
    /// Games played at once (child processes).
    int jobs = 1;
    double maxSeconds = 600.0;
};

/// What the checker found in one level file, and the facts its table shows.
struct LevelReport {
    std::string file;
    int level = 0;
    std::string name;
    /// Problems that make the level unfit to ship.
    std::vector<std::string> errors;
    /// Things worth a look that do not stop the level.
    std::vector<std::string> warnings;

    int tracks = 0;
    int balls = 0;
    /// World units of track, all tracks together.
    float trackLength = 0.0f;
    int colours = 0;
    float slowest = 0.0f;
    float fastest = 0.0f;
    /// Specials and other ideas of the level, as short words ("ice 10%", "relocation"...).
    std::vector<std::string> specials;
    /// Hazards, enemies and bosses, counted by kind ("2 mines", "shooter"...).
    std::vector<std::string> hazards;
    int par = 0;
    /// The stored thresholds (the ball count's while the authoring switch is on).
    LevelStarSetting stars;
    bool switchOn = false;
    /// The file's thresholds were written by this check.
    bool thresholdsWritten = false;

    std::vector<TrialResult> trials;

    bool Ok() const { return errors.empty(); }
    int Wins() const;
    /// The bot's wins rated one, two and three stars by the thresholds in stars.
    std::array<int, 3> WinsByStars() const;
    /// Averages over the games played; 0 when none.
    double AverageScore() const;
    double AverageSeconds() const;
    /// The least share of track left ahead of a front ball over all games, and its average.
    float ClosestShare() const;
    float AverageClosestShare() const;
};

/// Checks the file without playing it (and writes its thresholds when asked).
LevelReport CheckLevelFile(const std::string& path, const CheckOptions& options);

/// Checks every file and plays each that passed options.seeds games with the bot.
std::vector<LevelReport> CheckLevels(const std::vector<std::string>& paths, const CheckOptions& options);

/// The three thresholds the level's ball count gives.
LevelStarSetting ThresholdsForBalls(int totalBalls, int level);

/// The Markdown table of the reports (with a short header that says how it was made).
std::string FormatLevelTable(const std::vector<LevelReport>& reports, const CheckOptions& options);

/// One line per problem, "file: error: ..." or "file: warning: ...", and a line per level with the
/// bot's results.
std::string FormatReport(const LevelReport& report);

}  // namespace vortex::levels
