#include "HeadlessRunner.h"

#include "Bot.h"
#include "RunSummary.h"
#include "ScriptPlayer.h"
#include "TraceWriter.h"

#include "platform/core/Scene.h"
#include "platform/files/CheckedOutput.h"
#include "platform/save/SqliteSaveFile.h"
#include "replay/HeadlessLevel.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"
#include "scenes/SceneCatalog.h"

#include <cstdio>
#include <memory>
#include <optional>

namespace vortex::sim {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f && f != stdout) std::fclose(f);
    }
};

using TraceFile = std::unique_ptr<std::FILE, FileCloser>;

// Opens the trace destination: none, standard output ("-") or a file. False after one line on
// standard error.
bool OpenTrace(const std::string& path, TraceFile& file) {
    if (path == "-") {
        file.reset(stdout);
    } else if (!path.empty()) {
        file.reset(std::fopen(path.c_str(), "wb"));
        if (!file) {
            std::fprintf(stderr, "vortex-sim: cannot write the trace to %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

// A trace that did not reach its file is a failed run, never a silent success. (A trace on
// standard output is checked with it when the program ends.)
bool CloseTrace(TraceFile& file, const std::string& path) {
    std::string writeError;
    std::FILE* traceOut = file.release();
    if (traceOut != stdout && !FinishStream(traceOut, "the trace to " + path, writeError)) {
        std::fprintf(stderr, "vortex-sim: %s\n", writeError.c_str());
        return false;
    }
    return true;
}

std::string ResultWord(RunResult result) { return result == RunResult::Unfinished ? "playing" : RunResultName(result); }

// Exit status of a replay that came out otherwise than its file claims.
constexpr int kReplayDiffers = 3;

int RunReplay(const SimOptions& options) {
    const ReplayReadResult read = LoadReplayFile(options.replayPath);
    if (!read.Ok()) {
        std::fprintf(stderr, "vortex-sim: %s\n", read.error.c_str());
        return 2;
    }
    const ReplayRun& run = *read.run;
    TraceFile traceFile;
    if (!OpenTrace(options.tracePath, traceFile)) return 2;
    TraceWriter trace(traceFile.get());

    ReplayPlayOptions play;
    play.levelFile = options.levelFile;
    play.onEvent = [&](const Engine& engine, std::string_view name, const Payload* payload) {
        trace.WriteEvent(engine, name, payload);
    };
    std::string summary;
    play.onEnd = [&](const Engine& engine, const ReplayOutcome& outcome) {
        summary = DescribeRun(engine, outcome.frames, ResultWord(outcome.Result()));
    };
    const ReplayOutcome outcome = PlayReplay(run, play);
    if (!outcome.error.empty()) {
        std::fprintf(stderr, "vortex-sim: %s: %s\n", options.replayPath.c_str(), outcome.error.c_str());
        return 2;
    }
    trace.WriteSummary(summary);
    if (!CloseTrace(traceFile, options.tracePath)) return 2;
    if (const std::string mismatch = DescribeMismatch(run, outcome); !mismatch.empty()) {
        std::fprintf(stderr, "vortex-sim: %s: %s\n", options.replayPath.c_str(), mismatch.c_str());
        return kReplayDiffers;
    }
    std::printf("replay %s: level %d %s\n", options.replayPath.c_str(), run.level,
                (std::string(RunResultName(outcome.Result())) + " with " + std::to_string(outcome.score) + " in " +
                 std::to_string(outcome.frames) + " frames, as claimed")
                    .c_str());
    return 0;
}

}  // namespace

int RunHeadless(const SimOptions& options) {
    if (!options.replayPath.empty()) return RunReplay(options);

    std::vector<ScriptInput> inputs;
    if (!options.scriptPath.empty()) {
        ScriptParseResult script = LoadInputScript(options.scriptPath);
        if (!script.error.empty()) {
            std::fprintf(stderr, "vortex-sim: %s\n", script.error.c_str());
            return 2;
        }
        inputs = std::move(script.inputs);
    }
    if (!options.recordPath.empty()) {
        // An emit line reaches the game past its input, where no recording can see it.
        for (const ScriptInput& input : inputs) {
            if (input.kind == ScriptInput::Kind::Emit) {
                std::fprintf(stderr, "vortex-sim: %s:%d: --record keeps input only, and an emit line is not input\n",
                             options.scriptPath.c_str(), input.line);
                return 2;
            }
        }
    }

    // Check the level before anything runs, so a bad file is one clear line and status 2.
    SceneCatalog catalog;
    int buildIndex = options.level;
    if (!options.levelFile.empty()) {
        LevelLoadResult fromFile = LoadLevelFile(options.levelFile);
        if (!fromFile.Ok()) {
            std::fprintf(stderr, "vortex-sim: %s\n", fromFile.error.c_str());
            return 2;
        }
        buildIndex = fromFile.level->level;
        catalog.UseLevelFile(options.levelFile);
    } else if (LevelLoadResult check = catalog.LoadDefinition(buildIndex); !check.Ok()) {
        std::fprintf(stderr, "vortex-sim: %s\n", check.error.c_str());
        return 2;
    }

    TraceFile traceFile;
    if (!OpenTrace(options.tracePath, traceFile)) return 2;
    TraceWriter trace(traceFile.get());

    HeadlessLevel level(std::move(catalog), options.seed);
    Engine& engine = level.engine();
    // With a save folder the run reads and keeps the player's progress there; without one it
    // starts from a fresh in-memory save and nothing outlives the run.
    if (!options.saveDir.empty()) {
        SaveFileOpenResult save = OpenSaveFileIn(options.saveDir, engine.log);
        if (!save.Ok()) {
            std::fprintf(stderr, "vortex-sim: %s\n", save.error.c_str());
            return 2;
        }
        engine.SetSaveFile(std::move(save.file));
        engine.SetAnalytics(std::make_unique<LocalAnalytics>(engine.clock, engine.log, options.saveDir));
    }
    level.SetEventObserver([&](const Engine& e, std::string_view name, const Payload* payload) {
        trace.WriteEvent(e, name, payload);
    });
    ReplayRecorder recorder;
    if (!options.recordPath.empty()) level.SetRecorder(&recorder);

    ScriptPlayer player(std::move(inputs));
    std::optional<Bot> bot;
    engine.SetInputSource([&] {
        player.Feed(engine);
        if (bot) bot->Feed();
    });
    std::string error;
    if (!level.Load(buildIndex, error)) {
        std::fprintf(stderr, "vortex-sim: %s\n", error.c_str());
        return 2;
    }
    if (options.bot) bot.emplace(engine);
    const long long frames = options.FramesToRun();
    // The back key on the main menu's top page quits the game; the run ends there too. The bot's
    // run ends with its level.
    while (level.Frames() < frames && !engine.QuitRequested() && !(bot && level.Over())) level.RunFrame(options.step);

    std::string summary = DescribeRun(engine, level.Frames(), ResultWord(level.Result()));
    if (bot) summary += ",\"bot\":{\"shots\":" + std::to_string(bot->ShotsFired()) + ",\"swaps\":" + std::to_string(bot->Swaps()) +
                        ",\"moves\":" + std::to_string(bot->Moves()) + "}";
    trace.WriteSummary(summary);
    if (!CloseTrace(traceFile, options.tracePath)) return 2;

    if (!options.recordPath.empty()) {
        level.EndRecording();
        if (!recorder.Overflow().empty()) {
            std::fprintf(stderr, "vortex-sim: the run is not kept: %s\n", recorder.Overflow().c_str());
            return 2;
        }
        if (!SaveReplayFile(options.recordPath, recorder.Run(), error)) {
            std::fprintf(stderr, "vortex-sim: %s\n", error.c_str());
            return 2;
        }
    }
    return 0;
}

}  // namespace vortex::sim
