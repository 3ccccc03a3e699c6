#include "replay/LevelRunRecorder.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "replay/HeadlessLevel.h"
#include "replay/ReplayFile.h"
#include "scenes/SceneCatalog.h"
#include "scoring/ScoreManager.h"
#include "wiring/EventName.h"

namespace vortex {

LevelRunRecorder::LevelRunRecorder(Engine& engine, const SceneCatalog& catalog, std::string saveDir)
    : engine_(engine), catalog_(catalog) {
    if (!saveDir.empty()) archive_.emplace(std::move(saveDir));
}

LevelRunRecorder::~LevelRunRecorder() { engine_.SetLatchObserver({}); }

void LevelRunRecorder::Install() {
    engine_.SetLatchObserver([this](const Input&) { OnLatch(); });
    engine_.scenes.SetBuilder([this](Scene& scene, std::string& error) {
        // Leaving a level before its end (a restart, the main menu) ends its run unfinished.
        if (recorder_.Recording()) FinishRun(RunResult::Unfinished);
        if (scene.BuildIndex() >= 1 && !paused_) BeginLevel(scene.BuildIndex());
        const bool built = catalog_.Build(scene, error);
        if (!built && recorder_.Recording()) recorder_.End(RunResult::Unfinished, 0);
        return built;
    });
}

void LevelRunRecorder::BeginLevel(int buildIndex) {
    std::string error;
    const std::string hash = HashLevelFile(catalog_.LevelPath(buildIndex), error);
    if (hash.empty()) {
        engine_.log.Write(LogSeverity::Warning, "replay", "level " + std::to_string(buildIndex) + " is not recorded: " + error);
        return;
    }
    // A seed of the level's own, drawn from the game's generator, so the level plays as it would
    // in a fresh engine seeded with it.
    const std::uint64_t seed = engine_.random.NextU64();
    engine_.random.Seed(seed);
    recorder_.Begin(engine_.Save(), buildIndex, hash, seed);
    won_ = lost_ = over_ = false;
    // Handlers subscribed now last as long as the level's scene.
    engine_.events.Subscribe(EventName::LevelWon, [this] { won_ = true; });
    engine_.events.Subscribe(EventName::LevelLost, [this] { lost_ = over_ = true; });
    engine_.events.Subscribe(EventName::ShowVictoryScreen, [this] { over_ = true; });
}

void LevelRunRecorder::OnLatch() {
    if (!recorder_.Recording()) return;
    // The frame in which the level ended was the run's last.
    if (over_) {
        FinishRun(won_ ? RunResult::Won : lost_ ? RunResult::Lost : RunResult::Unfinished);
        return;
    }
    recorder_.RecordFrame(engine_.input.Latched());
}

void LevelRunRecorder::FinishRun(RunResult result) {
    recorder_.End(result, ScoreManager::instance ? ScoreManager::instance->currentScore : 0);
    if (result != RunResult::Won) return;
    if (!recorder_.Overflow().empty()) {
        engine_.log.Write(LogSeverity::Warning, "replay",
                          "the run of level " + std::to_string(recorder_.Run().level) + " is not kept: " + recorder_.Overflow());
        return;
    }
    if (archive_) {
        const RunArchive::KeepResult kept = archive_->Keep(recorder_.Run());
        if (!kept.error.empty()) {
            engine_.log.Write(LogSeverity::Warning, "replay", kept.error);
            return;
        }
    }
    if (onWin_) onWin_(recorder_.Run(), WriteReplay(recorder_.Run()));
}

}  // namespace vortex
