// One game of a level played by the bot, in this process: the same scene, input path and fixed
// step as a headless run, with a look at the chains after every frame to see how near the front
// ball came to its hole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vortex::levels {

struct TrialResult {
    /// The level could be built and played; otherwise error says why.
    bool played = false;
    std::string error;
    bool won = false;
    bool lost = false;
    int score = 0;
    /// The level clock at the end, seconds.
    int levelSeconds = 0;
    /// The least share of its track (0 to 1) still ahead of any track's front ball, over the game.
    float closestShare = 1.0f;
    int shots = 0;
    /// Pool templates that had to grow during the game (scene objects made during play), named.
    std::vector<std::string> grownPools;
};

struct TrialOptions {
    std::uint64_t seed = 1;
    /// Real seconds of play before the game counts as unfinished.
    double maxSeconds = 600.0;
};

/// Plays the level file with the bot.
TrialResult RunBotTrial(const std::string& levelFile, const TrialOptions& options);

/// One game to play: a level file and the options of its game.
struct TrialJob {
    std::string levelFile;
    TrialOptions options;
};

/// Plays every job, up to jobs games at a time in child processes (the game keeps its scene
/// singletons per process, so games in one process run one after another); results come back in
/// the order of the jobs. jobs 1 plays them all here, one by one.
std::vector<TrialResult> RunBotTrials(const std::vector<TrialJob>& trials, int jobs);

}  // namespace vortex::levels
