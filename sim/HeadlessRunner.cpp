#include "HeadlessRunner.h"

#include "ScriptPlayer.h"
#include "TraceWriter.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <cstdio>
#include <memory>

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
    engine.events.SetEmitObserver(
        [&](std::string_view name, const Payload* payload) { trace.WriteEvent(engine, name, payload); });
    engine.scenes.SetBuilder([](Scene&, std::string&) { return true; });
    std::string error;
    const int buildIndex = options.level > 0 ? options.level : 1;
    if (!engine.scenes.LoadNow(buildIndex, &error)) {
        std::fprintf(stderr, "vortex-sim: %s\n", error.c_str());
        return 2;
    }

    ScriptPlayer player(std::move(inputs));
    engine.SetInputSource([&] { player.Feed(engine); });
    const long long frames = options.FramesToRun();
    for (long long i = 0; i < frames; ++i) engine.RunFrame(options.step);

    std::string summary = "\"frames\":" + std::to_string(frames);
    summary += ",\"seconds\":";
    AppendJsonNumber(summary, engine.time.SceneRealTime());
    trace.WriteSummary(summary);
    return 0;
}

}  // namespace vortex::sim
