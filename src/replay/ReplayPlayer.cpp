/*
 * Plays a recorded run on a HeadlessLevel and turns what happened into a ReplayOutcome. The frame
 * limit and the level hash are checked first, so a refused run costs no engine. The start values
 * must be in the engine's save before Load, because the level reads them as it starts; from then
 * on a ReplayInputFeed hands the engine one recorded frame at a time. DescribeMismatch afterwards
 * holds the outcome against the claim.
 */
#include "replay/ReplayPlayer.h"

#include "replay/ReplayInputFeed.h"
#include "replay/StartValues.h"
#include "wiring/AudioStatus.h"

#include <algorithm>

namespace vortex {

namespace {

// Any fixed moment: nothing a level plays reads the clock, and a fixed one keeps it that way.
const WallClock::DateTime kReplayClock = WallClock::DateTime{} + std::chrono::hours(24 * 365 * 50);

std::string Describe(RunResult result, int score, std::int64_t frames) {
    return std::string(RunResultName(result)) + " with " + std::to_string(score) + " in " + std::to_string(frames) + " frames";
}

}  // namespace

ReplayOutcome PlayReplay(const ReplayRun& run, const ReplayPlayOptions& options) {
    ReplayOutcome outcome;
    if (run.frames > options.maxFrames) {
        outcome.error = "the run's " + std::to_string(run.frames) + " frames are over the limit of " +
                        std::to_string(options.maxFrames);
        return outcome;
    }
    SceneCatalog catalog = options.dataDir.empty() ? SceneCatalog() : SceneCatalog(LevelLocator(options.dataDir));
    if (!options.levelFile.empty()) catalog.UseLevelFile(options.levelFile);
    if (options.checkLevelHash) {
        const std::string path = catalog.LevelPath(run.level);
        const std::string hash = HashLevelFile(path, outcome.error);
        // HashLevelFile was handed outcome.error for the reason, so an empty hash ends the play
        // right here.
        if (hash.empty()) return outcome;
        if (hash != run.levelHash) {
            outcome.error = "the run was played on another version of level " + std::to_string(run.level) + " than " + path;
            return outcome;
        }
    }

    // The audio switches are the game's for its whole run; a replay in the game's own process
    // (watching a run) gives them back as they were.
    struct KeepAudioSwitches {
        // Copied here, before ApplyStartValues overwrites both globals; the destructor puts them
        // back on each return below, a failed Load included. Being declared before level, this
        // object is destroyed after it, so the level's teardown cannot undo the restore.
        bool dramaticMusic = AudioStatus::dramaticMusicOn;
        bool heartBeat = AudioStatus::heartBeatOn;
        ~KeepAudioSwitches() {
            AudioStatus::dramaticMusicOn = dramaticMusic;
            AudioStatus::heartBeatOn = heartBeat;
        }
    } keepAudioSwitches;
    HeadlessLevel level(std::move(catalog), run.seed);
    Engine& engine = level.engine();
    engine.clock.Set(kReplayClock);
    ApplyStartValues(run.start, run.level, engine.Save());
    level.SetEventObserver(options.onEvent);

    ReplayInputFeed feed(run);
    engine.SetInputSource([&] { engine.input.QueueFrame(feed.Next()); });
    if (!level.Load(run.level, outcome.error)) return outcome;
    while (level.Frames() < run.frames && !level.Over()) level.RunFrame(options.step);

    const RunResult result = level.Result();
    // A run that spends its frames before the level ends leaves both flags false, which Result()
    // reads as Unfinished.
    outcome.won = result == RunResult::Won;
    outcome.lost = result == RunResult::Lost;
    outcome.score = level.Score();
    outcome.frames = level.Frames();
    if (options.onEnd) options.onEnd(engine, outcome);
    return outcome;
}

std::string DescribeMismatch(const ReplayRun& run, const ReplayOutcome& played) {
    if (run.result == played.Result() && run.score == played.score && run.frames == played.frames) return {};
    return "claimed " + Describe(run.result, run.score, run.frames) + ", played " +
           Describe(played.Result(), played.score, played.frames);
}

}  // namespace vortex
