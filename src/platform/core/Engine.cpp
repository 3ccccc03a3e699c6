/*
 * Builds the engine's facilities, lets the program swap in its own services, and drives each frame
 * through one fixed sequence. Pool returns, destructions and scene loads asked for during a frame
 * wait for a set point near its end, so the steps before it work on objects that are still there.
 * The kept scene goes before the active one in each phase they share.
 */
#include "platform/core/Engine.h"

#include "platform/core/Scene.h"
#include "platform/net/OfflineHttpClient.h"
#include "platform/save/MemorySaveFile.h"
#include "platform/services/HouseAds.h"

namespace vortex {

Engine::Engine(std::uint64_t seed)
    : random(seed), routines(time, log), pools(log), physics(log), localisation(log), scenes(*this),
      save_(std::make_unique<MemorySaveFile>(&log)), http_(std::make_unique<OfflineHttpClient>()),
      ads_(std::make_unique<HouseAds>()), analytics_(std::make_unique<LocalAnalytics>(clock, log)) {
    // The one-argument Write files the event bus's messages as warnings without a speaker.
    events.SetLogSink([this](std::string_view line) { log.Write(line); });
    tweens.SetLog(&log);
}

// Every scene object goes while the facilities it may use on its way out still exist.
Engine::~Engine() { scenes.UnloadAll(); }

void Engine::SetSaveFile(std::unique_ptr<SaveFile> save) {
    // Null is ignored and the current save file stays, whereas the other service setters answer
    // null with a default.
    if (save) save_ = std::move(save);
}

void Engine::SetHttpClient(std::unique_ptr<HttpClient> client) {
    http_ = client ? std::move(client) : std::make_unique<OfflineHttpClient>();
}

void Engine::SetAdsService(std::unique_ptr<AdsService> ads) {
    ads_ = ads ? std::move(ads) : std::make_unique<HouseAds>();
}

void Engine::SetAnalytics(std::unique_ptr<Analytics> analytics) {
    analytics_ = analytics ? std::move(analytics) : std::make_unique<LocalAnalytics>(clock, log);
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
    if (latchObserver_) latchObserver_(input);
    // An ad on screen takes the frame's presses; the game's buttons and playfield see none.
    const bool adCovers = ads_->Update(time.UnscaledDeltaTime(), input);
    Scene& kept = scenes.Persistent();
    kept.RunStarts();
    // Active may give null, so it is asked for and checked at each phase. The interface step needs
    // both a scene and no covering ad.
    if (Scene* scene = scenes.Active()) {
        scene->RunStarts();
        if (!adCovers) ui.Step(input);
    }
    kept.RunUpdates();
    if (Scene* scene = scenes.Active()) scene->RunUpdates();
    http_->Poll();
    routines.Step();
    tweens.Step(time.DeltaTime(), time.UnscaledDeltaTime());
    physics.Step();
    pools.ApplyDeferredDespawns();
    kept.ApplyDestroys();
    if (Scene* scene = scenes.Active()) scene->ApplyDestroys();
    if (renderer_) renderer_();
    // Loading comes last because its clear empties the routines, tweens, contacts and pools that
    // the steps above work on.
    scenes.ApplyPendingLoad();
}

}  // namespace vortex
