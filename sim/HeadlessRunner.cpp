#include "HeadlessRunner.h"

#include "Bot.h"
#include "RunSummary.h"
#include "ScriptPlayer.h"
#include "TraceWriter.h"

#include "level/LevelHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/files/CheckedOutput.h"
#include "platform/save/SqliteSaveFile.h"
#include "platform/services/Analytics.h"
#include "scenes/SceneCatalog.h"
#include "wiring/EventName.h"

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

}  // namespace

int RunHeadless(const SimOptions& options) {
    std::vector<ScriptInput> inputs;
    if (!options.scriptPath.empty()) {
        ScriptParseResult script = LoadInputScript(options.scriptPath);
        if (!script.error.empty()) {
            std::fprintf(stderr, "vortex-sim: %s\n", script.error.c_str());
            return 2;
        }
        inputs = std::move(script.inputs);
    }

    // Check the level before anything runs, so a bad file is one clear line and status 2.
    SceneCatalog catalog;
    int buildIndex = options.menu ? LevelHandler::kMainMenuBuildIndex : options.level;
    if (options.menu) {
        // The main menu is built from code, not from a level file: nothing to check.
    } else if (!options.levelFile.empty()) {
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

    std::unique_ptr<std::FILE, FileCloser> traceFile;
    if (options.tracePath == "-") {
        traceFile.reset(stdout);
    } else if (!options.tracePath.empty()) {
        traceFile.reset(std::fopen(options.tracePath.c_str(), "wb"));
        if (!traceFile) {
            std::fprintf(stderr, "vortex-sim: cannot write the trace to %s\n", options.tracePath.c_str());
            return 2;
        }
    }
    TraceWriter trace(traceFile.get());

    Engine engine(options.seed);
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
    bool levelOver = false;
    bool won = false;
    bool lost = false;
    engine.events.SetEmitObserver([&](std::string_view name, const Payload* payload) {
        trace.WriteEvent(engine, name, payload);
        if (name == EventName::ShowVictoryScreen || name == EventName::LevelLost) levelOver = true;
        if (name == EventName::LevelWon) won = true;
        if (name == EventName::LevelLost) lost = true;
    });
    engine.scenes.SetBuilder([&catalog](Scene& scene, std::string& error) { return catalog.Build(scene, error); });
    engine.scenes.SetSceneExists([&catalog](int index) { return catalog.SceneExists(index); });
    std::string error;
    if (!engine.scenes.LoadNow(buildIndex, &error)) {
        std::fprintf(stderr, "vortex-sim: %s\n", error.c_str());
        return 2;
    }

    ScriptPlayer player(std::move(inputs));
    std::optional<Bot> bot;
    if (options.bot) bot.emplace(engine);
    engine.SetInputSource([&] {
        player.Feed(engine);
        if (bot) bot->Feed();
    });
    const long long frames = options.FramesToRun();
    long long ran = 0;
    // The back key on the main menu's top page quits the game; the run ends there too. The bot's
    // run ends with its level.
    while (ran < frames && !engine.QuitRequested() && !(bot && levelOver)) {
        engine.RunFrame(options.step);
        ++ran;
    }

    // A loss in the frame of a win does not count (the win beats it).
    std::string summary = DescribeRun(engine, ran, won ? "won" : lost ? "lost" : "playing");
    if (bot) summary += ",\"bot\":{\"shots\":" + std::to_string(bot->ShotsFired()) + ",\"swaps\":" + std::to_string(bot->Swaps()) +
                        ",\"moves\":" + std::to_string(bot->Moves()) + "}";
    trace.WriteSummary(summary);
    // A trace that did not reach its file is a failed run, never a silent success.
    // (A trace on standard output is checked with it when the program ends.)
    std::string writeError;
    std::FILE* traceOut = traceFile.release();
    if (traceOut != stdout && !FinishStream(traceOut, "the trace to " + options.tracePath, writeError)) {
        std::fprintf(stderr, "vortex-sim: %s\n", writeError.c_str());
        return 2;
    }
    return 0;
}

}  // namespace vortex::sim
