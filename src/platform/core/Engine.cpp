#include "platform/core/Engine.h"

#include "platform/core/Scene.h"
#include "platform/save/MemorySaveFile.h"

namespace vortex {

Engine::Engine(std::uint64_t seed)
    : random(seed), routines(time, log), pools(log), physics(log), localisation(log), scenes(*this),
      save_(std::make_unique<MemorySaveFile>(&log)) {
    events.SetLogSink([this](std::string_view line) { log.Write(line); });
    tweens.SetLog(&log);
}

Engine::~Engine() { scenes.Unload(); }

void Engine::SetSaveFile(std::unique_ptr<SaveFile> save) {
    if (save) save_ = std::move(save);
}

void Engine::SetAudioMixer(std::unique_ptr<AudioMixer> mixer) {
    audio_ = mixer ? std::move(mixer) : std::make_unique<NullAudioMixer>();
}

void Engine::ClearSceneState() {
    routines.KillAll();
    routines.ResumeAll();
    events.StopAll();
    events.DisposeAll();
    tweens.KillAll();
    physics.Clear();
    pools.Clear();
    ui.Clear();
}

void Engine::RunFrame(float realSeconds) {
    time.Advance(realSeconds);
    if (inputSource_) inputSource_();
    input.Latch();
    if (Scene* scene = scenes.Active()) {
        scene->RunStarts();
        ui.Step(input);
        scene->RunUpdates();
    }
    routines.Step();
    tweens.Step(time.DeltaTime(), time.UnscaledDeltaTime());
    physics.Step();
    pools.ApplyDeferredDespawns();
    if (Scene* scene = scenes.Active()) scene->ApplyDestroys();
    if (renderer_) renderer_();
    scenes.ApplyPendingLoad();
}

}  // namespace vortex
