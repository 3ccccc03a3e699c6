// A kept run played again in the window, for the player to watch: the run's level in an engine of
// its own, on a save that lives only in memory and holds the run's starting values, fed the run's
// inputs frame by frame. The player's engine, save, scene and progress stay exactly as they were
// and come back when the watch ends; the watch lends itself the player's sound device and puts
// the player's music back afterwards.
#pragma once

#include "replay/HeadlessLevel.h"
#include "replay/ReplayInputFeed.h"
#include "replay/ReplayRun.h"
#include "wiring/SceneSingletons.h"

#include <memory>
#include <string>

namespace vortex {
class RunArchive;
}

namespace vortex::app {

class RunWatch {
public:
    /// Builds the run's level for watching; null with the reason when it cannot be. player is the
    /// player's engine: its sound device, language and (for the music) scene are borrowed.
    static std::unique_ptr<RunWatch> Start(const ReplayRun& run, Engine& player, std::string& error);
    ~RunWatch();
    RunWatch(const RunWatch&) = delete;
    RunWatch& operator=(const RunWatch&) = delete;

    Engine& engine() { return level_.engine(); }
    int Level() const { return run_.level; }
    /// One fixed step of the watched run.
    void Step(float seconds) { level_.RunFrame(seconds); }
    /// Frames played so far, and the run's length.
    std::int64_t Frames() const { return level_.Frames(); }
    std::int64_t RunFrames() const { return run_.frames; }
    /// How the watched level stands: over (won or lost), its result and score so far.
    bool Over() const { return level_.Over(); }
    RunResult Result() const { return level_.Result(); }
    int Score() const { return level_.Score(); }
    /// The run being watched.
    const ReplayRun& Run() const { return run_; }

private:
    RunWatch(const ReplayRun& run, SceneCatalog catalog);

    // The player's scene singletons and audio switches are set aside first and come back last,
    // once the watched engine and its scenes are gone.
    SceneSingletonsAside singletons_;
    struct AudioSwitches {
        AudioSwitches();
        ~AudioSwitches();
        bool dramaticMusic;
        bool heartBeat;
    } audioSwitches_;
    ReplayRun run_;
    HeadlessLevel level_;
    ReplayInputFeed feed_{run_};
};

/// The kept run "watch" plays for a level: from the level's own victory card (the player's scene is
/// that level) the run just won, else the level's best; null with the reason when there is none
/// or it cannot be read or built.
std::unique_ptr<RunWatch> WatchKeptRun(Engine& player, const RunArchive& archive, int level, std::string& error);

}  // namespace vortex::app
