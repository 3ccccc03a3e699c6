// Records every level the game plays, from its first frame to its end, and keeps each win in the
// save folder (RunArchive): the level's best run to watch again, the last win to send to the
// leaderboard. Each level starts from a fresh seed of its own, so its run can be played again in
// an engine that never saw the menus.
#pragma once

#include "platform/core/SceneManager.h"
#include "replay/ReplayRecorder.h"
#include "replay/RunArchive.h"

#include <functional>
#include <optional>
#include <string>

namespace vortex {

class Engine;
class SceneCatalog;

class LevelRunRecorder {
public:
    /// Wins are kept under saveDir/replays; an empty saveDir records runs but keeps none on disk.
    LevelRunRecorder(Engine& engine, const SceneCatalog& catalog, std::string saveDir);
    ~LevelRunRecorder();
    LevelRunRecorder(const LevelRunRecorder&) = delete;
    LevelRunRecorder& operator=(const LevelRunRecorder&) = delete;

    /// Sets the scene manager's builder to the catalog's, with a run started before each level.
    void Install();

    /// While paused no new run starts (a replay being watched is not a run of the player's).
    void SetPaused(bool paused) { paused_ = paused; }

    /// Called with every finished run that was won and kept, and its file's text (to send).
    void SetOnWin(std::function<void(const ReplayRun& run, const std::string& text)> onWin) { onWin_ = std::move(onWin); }

    /// The recorder of the current or last run.
    const ReplayRecorder& recorder() const { return recorder_; }
    /// The runs kept in the save folder (none when there is no save folder).
    const std::optional<RunArchive>& archive() const { return archive_; }

private:
    void BeginLevel(int buildIndex);
    void OnLatch();
    void FinishRun(RunResult result);

    Engine& engine_;
    const SceneCatalog& catalog_;
    std::optional<RunArchive> archive_;
    ReplayRecorder recorder_;
    std::function<void(const ReplayRun&, const std::string&)> onWin_;
    bool paused_ = false;
    // Set by the level's end events; the run ends at the next latch, once the ending frame is over.
    bool won_ = false;
    bool lost_ = false;
    bool over_ = false;
};

}  // namespace vortex
