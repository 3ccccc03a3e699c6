/*
 * Turns game events into showing or hiding the banner, and runs at most one watch routine that
 * keeps hiding it while the game state is Running. The field timer is shared by successive watches
 * and is not reset here, so a restart carries on the count.
 */
#include "economy/BannerAdScript.h"

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/services/AdsService.h"
#include "powerups/PowerUpValues.h"
#include "wiring/EventName.h"

namespace vortex {

void BannerAdScript::Awake() {
    // Subscribed on waking, ahead of the events in Start, so a game start reported in between is
    // still heard.
    engine().events.Subscribe(EventName::GameStarted, [this] { HideBannerAndWatch(); });
}

void BannerAdScript::Start() {
    EventBus& events = engine().events;
    for (std::string_view name : {EventName::GamePaused, EventName::ShowVictoryScreen, EventName::LevelLost,
                                  EventName::SkippedRewind}) {
        events.Subscribe(name, [this] { ShowBanner(); });
    }
    for (std::string_view name : {EventName::WatchedAd, EventName::TrackMarkerFinished}) {
        events.Subscribe(name, [this] { HideBannerAndWatch(); });
    }
    events.Subscribe(EventName::WatchVideoAdButtonPressed, [this] { RestartWatch(); });
}

void BannerAdScript::ShowBanner() { engine().ads().ShowBanner(); }

void BannerAdScript::HideBannerAndWatch() {
    engine().ads().HideBanner();
    // A running watch is left alone, so repeated events do not restart its wait.
    if (!engine().routines.IsRunning(bannerCheck)) RestartWatch();
}

void BannerAdScript::RestartWatch() {
    RoutineScheduler& routines = engine().routines;
    // Ends the old watch first; otherwise two would advance the same timer.
    if (routines.IsRunning(bannerCheck)) routines.Kill(bannerCheck);
    bannerCheck = StartRoutine(BannerWatch());
}

Routine BannerAdScript::BannerWatch() {
    Engine& e = engine();
    while (timer < PowerUpValues::BannerCheckLimit) {
        // Adds one frame's step per pass, not the time waited: at 0.02 seconds a frame, a limit of
        // 50 takes 2500 passes.
        timer += e.time.DeltaTime();
        if (GameManager::instance && GameManager::instance->ReturnGameState() == GameState::Running) e.ads().HideBanner();
        co_await WaitSeconds{PowerUpValues::BannerWaitForSeconds};
    }
}

}  // namespace vortex
