// The engine the game runs on: the facilities every component reaches (time, random numbers, the
// log, the event bus, routines, pools, trigger contacts, tweens, input, the camera, the language of
// texts) and the frame loop that drives the active scene.
//
// One frame, in this order (RunFrame):
//   1. advance time: the real step, and the scaled step (real step x time scale);
//   2. read input: the back end queues presses, the input step latches them for this frame;
//   3. Start of every component that became active and has not started yet (the objects kept
//      across scene loads first, then the active scene's);
//   4. the interface step: presses, releases and navigation keys reach the top-most button;
//   5. Update of every active component, in creation order (kept objects first);
//   6. poll the network: finished web requests complete their handles, so the routines that
//      wait on them see the answer in this frame's routine step;
//   7. step routines (those whose wait is over resume);
//   8. step tweens (scaled or real time per tween);
//   9. find new trigger contacts and deliver OnTriggerEnter to both sides;
//  10. apply deferred despawns (pool returns) and destructions;
//  11. render;
//  then, if a scene load was asked for during the frame, the full clear and the load.
#pragma once

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/events/EventBus.h"
#include "platform/i18n/Localisation.h"
#include "platform/input/Input.h"
#include "platform/physics/TriggerWorld.h"
#include "platform/pool/PoolManager.h"
#include "platform/render/Camera.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/save/SaveFile.h"
#include "platform/services/BuildSettings.h"
#include "platform/services/Consent.h"
#include "platform/services/DailyRewardsCalendar.h"
#include "platform/services/Share.h"
#include "platform/services/StoreReview.h"
#include "platform/services/WallClock.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UIEventSystem.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace vortex {

// Held by pointer: their users include them (a change there rebuilds only those).
class AdsService;
class Analytics;
class AudioMixer;
class HttpClient;
class Scene;

class Engine {
public:
    explicit Engine(std::uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Declared in the order they must be built: later members use earlier ones.
    Log log;
    Time time;
    Random random;
    EventBus events;
    RoutineScheduler routines;
    PoolManager pools;
    TriggerWorld physics;
    TweenManager tweens;
    Input input;
    UIEventSystem ui;
    Camera camera;
    Localisation localisation;
    SceneManager scenes;
    /// The build's settings (service addresses and keys); the program loads them at start.
    BuildSettings settings;
    /// Asks the player for a store rating and opens the store page (the platform decides how).
    StoreReview storeReview{log};
    /// The wall clock (calendar days, ad periods); tests and scripts may fix it.
    WallClock clock;
    /// The player's consent answers and the dialogs that ask for them.
    Consent consent;
    /// The daily-rewards calendar.
    DailyRewardsCalendar dailyRewards;
    /// Sharing an address (the clipboard on the desktop).
    Share share{log};

    /// Runs one frame that took realSeconds (seconds, usually 1/60 headless).
    void RunFrame(float realSeconds);

    /// Called in the input step, before the input is latched: the back end queues input there.
    void SetInputSource(std::function<void()> source) { inputSource_ = std::move(source); }
    /// Called in the input step, right after the latch, with the frame's input as the game will
    /// read it (a run recorder keeps it).
    void SetLatchObserver(std::function<void(const Input&)> observer) { latchObserver_ = std::move(observer); }
    /// Called in the render step.
    void SetRenderer(std::function<void()> renderer) { renderer_ = std::move(renderer); }

    Scene* ActiveScene() const { return scenes.Active(); }

    /// True when the player can watch a kept run of the level (the program that keeps runs says;
    /// none by default).
    bool CanWatchRun(int level) const { return runWatchCheck_ && runWatchCheck_(level); }
    void SetRunWatchCheck(std::function<bool(int level)> check) { runWatchCheck_ = std::move(check); }

    /// The player's save file (in memory until a durable one is set).
    SaveFile& Save() const { return *save_; }
    void SetSaveFile(std::unique_ptr<SaveFile> save);

    /// The sound mixer (the null mixer, which plays nothing, until a device's mixer is set).
    AudioMixer& audio() const { return *audio_; }
    /// The ads service (house ads until a platform's is set).
    AdsService& ads() const { return *ads_; }
    void SetAdsService(std::unique_ptr<AdsService> ads);
    /// The analytics service (local, in memory until a save folder is given).
    Analytics& analytics() const { return *analytics_; }
    void SetAnalytics(std::unique_ptr<Analytics> analytics);

    /// The web client (the offline one, which fails every post, until the network's is set).
    HttpClient& http() const { return *http_; }
    /// Replaces the web client; null puts the offline one back. The network and offline clients
    /// fail the posts still waiting on them as they go, so their requesters send them again
    /// through the new one.
    void SetHttpClient(std::unique_ptr<HttpClient> client);

    /// Replaces the mixer; null puts the null mixer back. Set it before scenes are built: sound
    /// components take the mixer when they start.
    void SetAudioMixer(std::unique_ptr<AudioMixer> mixer);

    /// The full clear that precedes every scene load: kill routines (but the persistent ones),
    /// stop all, dispose all, kill tweens, forget contacts and pools.
    void ClearSceneState();

    /// Asks the program to end after the current frame (the back key on the main menu's top
    /// screen). The window or headless loop reads QuitRequested and stops.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

private:
    std::unique_ptr<SaveFile> save_;
    std::unique_ptr<AudioMixer> audio_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<AdsService> ads_;
    std::unique_ptr<Analytics> analytics_;
    std::function<void()> inputSource_;
    std::function<void()> renderer_;
    std::function<void(const Input&)> latchObserver_;
    bool quitRequested_ = false;
    std::function<bool(int)> runWatchCheck_;
};

}  // namespace vortex
