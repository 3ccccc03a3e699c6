// An engine that plays one level without a window, for vortex-sim and for replaying runs: the
// scene catalog builds its scenes, every emitted event reaches an observer (the trace), the level's
// end is watched, and a recorder may keep the run.
#pragma once

#include "platform/core/Engine.h"
#include "replay/ReplayRecorder.h"
#include "replay/RunEndWatch.h"
#include "scenes/SceneCatalog.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vortex {

class HeadlessLevel {
public:
    using EventObserver = std::function<void(const Engine& engine, std::string_view name, const Payload* payload)>;

    HeadlessLevel(SceneCatalog catalog, std::uint64_t seed);
    HeadlessLevel(const HeadlessLevel&) = delete;
    HeadlessLevel& operator=(const HeadlessLevel&) = delete;

    /// The engine, to set its save file, clock or input source before Load.
    Engine& engine() { return engine_; }
    const SceneCatalog& catalog() const { return catalog_; }

    /// Every event emitted, as it is emitted.
    void SetEventObserver(EventObserver observer) { observer_ = std::move(observer); }
    /// Records the run of the level Load loads (not owned; set before Load).
    void SetRecorder(ReplayRecorder* recorder) { recorder_ = recorder; }

    /// Seeds the random generator and loads the level (build index 1-80) now; false with the
    /// reason when it cannot be read.
    bool Load(int buildIndex, std::string& error);

    /// Runs one frame of step seconds (usually 1/60). The frame in which the run ends ends the
    /// recorded run.
    void RunFrame(float step);

    /// The run is over: the victory screen showed, or the level was lost for good (the rewind
    /// turned down or already used).
    bool Over() const { return end_.Ended(); }
    /// The victory screen showed or the level was lost, even with the rewind still on offer (a
    /// bot's run ends here: it never takes the rewind).
    bool LevelEnded() const { return end_.LevelEnded(); }
    /// Won, lost (also while the rewind is on offer) or unfinished; a win beats a loss.
    RunResult Result() const { return end_.Result(); }
    /// The level's score as it stands (0 before the level has a score keeper).
    int Score() const;
    /// Frames run since Load.
    std::int64_t Frames() const { return frames_; }

    /// Ends the recorded run (if still recording) as it stands: unfinished unless the level ended.
    void EndRecording();

private:
    // Declared before the engine: the engine's scenes are built and torn down through it.
    SceneCatalog catalog_;
    std::uint64_t seed_;
    Engine engine_;
    EventObserver observer_;
    ReplayRecorder* recorder_ = nullptr;
    int loads_ = 0;
    std::int64_t frames_ = 0;
    RunEndWatch end_;
};

/// The SHA-256 of the level file's bytes (64 hex digits); empty with error when it cannot be read.
std::string HashLevelFile(const std::string& path, std::string& error);

}  // namespace vortex
