/*
 * Replays a kept run in a second engine that shares the player's sound device. WatchKeptRun picks
 * the recording, and Start prepares the engine with a lent mixer, the run's start values and the
 * player's language before loading the level; the feed supplies the input. The lent mixer keeps a
 * reference to the player's mixer, so that mixer must outlive the watch.
 */
#include "RunWatch.h"

#include "LentAudioMixer.h"

#include "menus/LevelData.h"
#include "platform/core/Scene.h"
#include "replay/RunArchive.h"
#include "replay/StartValues.h"
#include "wiring/AudioStatus.h"
#include "wiring/PlayerPrefHandler.h"

namespace vortex::app {

namespace {
// The world a scene's music belongs to (0 for the main menu and unknown scenes).
int WorldOfScene(const Engine& engine) {
    const Scene* scene = engine.ActiveScene();
    const int index = scene ? scene->BuildIndex() : 0;
    // Levels count from 1: indexes 1 to kLevelsPerWorld are world 1, and the next index starts
    // world 2.
    return index > 0 ? (index - 1) / LevelData::kLevelsPerWorld + 1 : 0;
}
}  // namespace

RunWatch::AudioSwitches::AudioSwitches()
    : dramaticMusic(AudioStatus::dramaticMusicOn), heartBeat(AudioStatus::heartBeatOn) {}

RunWatch::AudioSwitches::~AudioSwitches() {
    AudioStatus::dramaticMusicOn = dramaticMusic;
    AudioStatus::heartBeatOn = heartBeat;
}

RunWatch::RunWatch(const ReplayRun& run, SceneCatalog catalog) : run_(run), level_(std::move(catalog), run.seed) {}

RunWatch::~RunWatch() {
    // The watched scenes go before the singletons and the audio switches come back.
    level_.engine().scenes.Unload();
}

std::unique_ptr<RunWatch> RunWatch::Start(const ReplayRun& run, Engine& player, std::string& error) {
    std::unique_ptr<RunWatch> watch(new RunWatch(run, SceneCatalog()));
    Engine& engine = watch->engine();
    auto mixer = std::make_unique<LentAudioMixer>(player.audio());
    mixer->RestoreWorldOnReturn(WorldOfScene(player));
    engine.SetAudioMixer(std::move(mixer));
    ApplyStartValues(run.start, run.level, engine.Save());
    // Shown in the player's language; nothing else of the player's save reaches the watch.
    engine.Save().SaveString(PlayerPrefHandler::kLanguageChosenKey, player.localisation.CurrentLanguage());
    RunWatch* self = watch.get();
    // self stays valid because the watch stays at one heap address and holds, through level_, the
    // engine that keeps this callback.
    engine.SetInputSource([self] { self->engine().input.QueueFrame(self->feed_.Next()); });
    if (!watch->level_.Load(run.level, error)) return nullptr;
    return watch;
}

std::unique_ptr<RunWatch> WatchKeptRun(Engine& player, const RunArchive& archive, int level, std::string& error) {
    const Scene* scene = player.ActiveScene();
    ReplayReadResult read;
    if (scene && scene->BuildIndex() == level) {
        read = archive.LoadLastWonRun();
        // The last won run can belong to another level; it is then dropped and the best run of
        // this level is tried.
        if (read.Ok() && read.run->level != level) read = {};
    }
    if (!read.Ok()) read = archive.LoadBestRun(level);
    if (!read.Ok()) {
        error = read.error;
        return nullptr;
    }
    return RunWatch::Start(*read.run, player, error);
}

}  // namespace vortex::app
