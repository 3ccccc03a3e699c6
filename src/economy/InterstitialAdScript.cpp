/*
 * Decides whether a full-screen ad comes between a level button and the level event it asks for. A
 * button handler first stores the event's name in eventName, then AdRolling checks the one allowed
 * try and the age of the ad period. When an ad is shown, nothing is emitted on the spot: the
 * listener registered in OnEnable sends the stored event. Otherwise EmitLevelEvent runs at once.
 * The name must therefore be stored before AdRolling is called.
 */
#include "economy/InterstitialAdScript.h"

#include "platform/core/Engine.h"
#include "platform/services/AdsService.h"
#include "wiring/EventName.h"

#include <chrono>

namespace vortex {
namespace {

constexpr std::string_view kPlacement = "betweenLevels";

}  // namespace

void InterstitialAdScript::Start() {
    RenewAdPeriod();
    rollForAd = true;
    EventBus& events = engine().events;
    events.Subscribe(EventName::RestartButton, [this] { OnRestartButton(); });
    events.Subscribe(EventName::LevelWonButton, [this] { OnLevelWonButton(); });
    events.Subscribe(EventName::SkippedRewind, [this] { rollForAd = true; });
    events.Subscribe(EventName::WatchedAd, [this] { rollForAd = true; });
}

void InterstitialAdScript::OnEnable() { engine().ads().SetInterstitialListener(this, [this] { EmitLevelEvent(); }); }

void InterstitialAdScript::OnDisable() { engine().ads().ClearInterstitialListener(this); }

// A clock set backwards gives a negative span: the period is kept.
void InterstitialAdScript::RenewAdPeriod() {
    Engine& e = engine();
    SaveFile& save = e.Save();
    const SaveFile::DateTime now = e.clock.Now();
    if (!save.HasKey(kLastAdTimeKey)) {
        save.SaveDateTime(kLastAdTimeKey, now);
        return;
    }
    // The saved start moves only when it is more than 6 hours old. After 5 hours it stays, so the
    // minutes go on counting across level loads.
    if (now - save.LoadDateTime(kLastAdTimeKey) > std::chrono::hours(kPeriodHours)) save.SaveDateTime(kLastAdTimeKey, now);
}

void InterstitialAdScript::OnRestartButton() {
    eventName = std::string(EventName::RestartLevel);
    AdRolling();
}

void InterstitialAdScript::OnLevelWonButton() {
    eventName = std::string(EventName::NextLevelActivated);
    AdRolling();
}

int InterstitialAdScript::CheckLastTimeSinceAd() const {
    const Engine& e = engine();
    const SaveFile& save = e.Save();
    // The key is checked first because this LoadInt is given no default to fall back on.
    if (!save.HasKey(kSavedLevelKey) || save.LoadInt(kSavedLevelKey) < kFirstLevelWithAds) return -1;
    if (!save.HasKey(kLastAdTimeKey)) return -1;
    const auto span = e.clock.Now() - save.LoadDateTime(kLastAdTimeKey);
    return static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(span).count());
}

void InterstitialAdScript::AdRolling() {
    if (!rollForAd) {
        EmitLevelEvent();
        return;
    }
    // The try is spent before the age is checked, so a period that is still too young uses it up
    // as well. Start or one of the two rewind events gives it back.
    rollForAd = false;
    // The minutes are cut to whole ones and the test is strict: with the default of 6, an age of 6
    // min 59 s counts as 6 and shows no ad, while 7 min does. The -1 results fail here too.
    if (CheckLastTimeSinceAd() > minutesBetweenAd) {
        RunInterstitalAd();
    } else {
        EmitLevelEvent();
    }
}

void InterstitialAdScript::RunInterstitalAd() {
    AdsService& ads = engine().ads();
    if (!ads.IsInitialised() || !ads.IsNetworkInitialised(AdNetworkName::Kestrel)) {
        EmitLevelEvent();
        return;
    }
    if (ads.IsReady(AdNetworkName::Kestrel, AdKind::Interstitial) &&
        ads.Show(AdNetworkName::Kestrel, AdKind::Interstitial, kPlacement) == AdShowResult::Shown) {
        return;
    }
    TryFallback();
}

void InterstitialAdScript::TryFallback() {
    AdsService& ads = engine().ads();
    if (ads.IsNetworkInitialised(AdNetworkName::PloverAds) && ads.IsReady(AdNetworkName::PloverAds, AdKind::Interstitial)) {
        const AdShowResult result = ads.Show(AdNetworkName::PloverAds, AdKind::Interstitial, kPlacement);
        // As with the first network, the level event is now left to the listener; emitting it here
        // as well would send it twice.
        if (result == AdShowResult::Shown) return;
        if (result == AdShowResult::Error)
            engine().log.Write(LogSeverity::Warning, "interstitial", "the fallback network failed to show one");
    }
    EmitLevelEvent();
}

void InterstitialAdScript::EmitLevelEvent() { engine().events.Emit(eventName); }

}  // namespace vortex
