/*
 * Plays rewarded videos and turns a completed one into the right reward. The request and the
 * result are separate: PlayVideoAd only starts a video, and the listener set in OnEnable later
 * calls OnVideoCompleted or OnVideoSkipped. What is paid depends on state at that moment, namely
 * preGameAdOn and whether the shop panel shows; with neither, it is the rewind. Paying with gems
 * leads into the same rewind path.
 */
#include "economy/VideoAddWatched.h"

#include "chain/BallManager.h"
#include "chain/BallMovement.h"
#include "chain/BallPowerUpHandler.h"
#include "economy/GemAmount.h"
#include "level/GameManager.h"
#include "menus/PausedGamePanelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/AdsService.h"
#include "wiring/EventName.h"

namespace vortex {
namespace {

constexpr std::string_view kPlacement = "rewardedVideo";

// A panel that is missing or has an inactive parent counts as not shown.
bool PanelShown(const GameObject* panel) { return panel && panel->ActiveInHierarchy(); }

}  // namespace

void VideoAddWatched::Start() {
    EventBus& events = engine().events;
    events.Subscribe(EventName::WatchVideoAdds, [this] { OnWatchVideoAdds(); });
    events.Subscribe(EventName::CurrencyUse, [this] { OnCurrencyUse(); });
    events.Subscribe(EventName::ShopWatchAd, [this] { PlayVideoAd(); });
}

void VideoAddWatched::OnEnable() {
    engine().ads().SetRewardedListener(
        this, [this](std::string_view network, std::string_view) { OnVideoCompleted(network); },
        [this](std::string_view, std::string_view) { OnVideoSkipped(); });
}

void VideoAddWatched::OnDisable() { engine().ads().ClearRewardedListener(this); }

void VideoAddWatched::OnWatchVideoAdds() {
    engine().events.Emit(EventName::WatchVideoAdButtonPressed);
    // The limit covers the rewind offer alone: the shop and the pre-game offer call PlayVideoAd
    // directly.
    if (!alreadyWatchedVideoAdd) PlayVideoAd();
}

void VideoAddWatched::PlayVideoAd() {
    AdsService& ads = engine().ads();
    const std::string_view network = ads.DefaultRewardedNetwork();
    // There are three outcomes: a ready video that shows without an error ends the call, an
    // initialised network with nothing ready ends it quietly, and an uninitialised network or a
    // show error goes on to the fallback.
    if (ads.IsNetworkInitialised(network) && ads.IsReady(network, AdKind::Rewarded)) {
        if (ads.Show(network, AdKind::Rewarded, kPlacement) != AdShowResult::Error) return;
    } else if (ads.IsNetworkInitialised(network)) {
        // Nothing loaded yet: the button does nothing this time.
        return;
    }
    // The default network failed: try the fallback, then give up with the failure sound.
    const std::string_view fallback = AdNetworkName::PloverAds;
    if (ads.Show(fallback, AdKind::Rewarded, kPlacement) == AdShowResult::Shown) return;
    engine().log.Write(LogSeverity::Warning, "rewarded video", "neither network could show one");
    engine().events.Emit(EventName::PickedInvalid);
    LoadBothNetworks();
}

void VideoAddWatched::LoadBothNetworks() {
    AdsService& ads = engine().ads();
    ads.Load(AdNetworkName::Kestrel, AdKind::Rewarded);
    ads.Load(AdNetworkName::PloverAds, AdKind::Rewarded);
}

void VideoAddWatched::OnVideoCompleted(std::string_view network) {
    Engine& e = engine();
    stringBuilder.assign(network);
    // Tested before WatchedPreGameAd is emitted, because PreGameAdManager answers that event by
    // clearing preGameAdOn; tested afterwards, a pre-game video could grant a rewind too.
    if (!PanelShown(shopPanel) && !preGameAdOn) {
        AdRewindActivate();
        stringBuilder += "Rewind";
    }
    if (preGameAdOn) {
        e.events.Emit(EventName::WatchedPreGameAd);
        stringBuilder += "PreGame";
    }
    if (PanelShown(shopPanel)) {
        e.events.Emit(EventName::WatchedShopVideo);
        e.time.SetTimeScale(0.0f);
        stringBuilder += "Shop";
    }
    SaveFile& save = e.Save();
    // The counter's key is the network's name plus a suffix for the reward, such as "Rewind" or
    // "Shop", so each pairing has its own count in the save.
    if (!save.HasKey(stringBuilder)) save.SaveInt(stringBuilder, 0);
    save.SaveInt(stringBuilder, save.LoadInt(stringBuilder) + 1);
    LoadBothNetworks();
}

void VideoAddWatched::OnVideoSkipped() {
    engine().time.SetTimeScale(0.0f);
    LoadBothNetworks();
    engine().events.Emit(EventName::VideoAdStoppedDuringPlay);
    // The watch button sets this again if the player tries once more.
    preGameAdOn = false;
}

void VideoAddWatched::OnCurrencyUse() {
    SaveFile& save = engine().Save();
    const int gems = save.LoadInt(GemAmount::kGemsKey, 0);
    // Exactly 6 gems are enough and leave 0; with 5, nothing is taken and NoGemsLeft goes out.
    if (save.HasKey(GemAmount::kGemsKey) && gems >= kRewindPriceInGems) {
        save.SaveInt(GemAmount::kGemsKey, gems - kRewindPriceInGems);
        AdRewindActivate();
        return;
    }
    engine().events.Emit(EventName::NoGemsLeft);
}

void VideoAddWatched::AdRewindActivate() {
    // Set for a rewind paid with gems as well, so after either kind OnWatchVideoAdds plays no
    // further video. Nothing in this class sets it back.
    alreadyWatchedVideoAdd = true;
    if (pausedGamePanelManager) pausedGamePanelManager->alreadyWatchedAdd = true;
    if (GameManager::instance) GameManager::instance->UpdateGameState(GameState::Running);
    if (pausedGamePanelManager) pausedGamePanelManager->ClosePanelAddRewindActivated();
    ActivateLongRewindOnAllTracks();
}

void VideoAddWatched::ActivateLongRewindOnAllTracks() {
    // InterstitialAdScript listens for this and allows one more ad try, also when the rewind was
    // paid with gems.
    engine().events.Emit(EventName::WatchedAd);
    // The two lists are paired by index: entry i of each must belong to the same track. Entries
    // beyond the shorter list are passed over.
    for (std::size_t i = 0; i < ballManagers.size() && i < ballPowerUpHandler.size(); ++i) {
        BallManager* manager = ballManagers[i];
        BallPowerUpHandler* handler = ballPowerUpHandler[i];
        // The empty check must stay ahead of CalculateReverseValue, which calls front() on the
        // list, and that is undefined for an empty one.
        if (!manager || !handler || manager->scriptBallList.empty()) continue;
        if (GameManager::instance && GameManager::instance->IsManagerFinished(manager)) continue;
        handler->StartAddsActivateLongRewind(CalculateReverseValue(*manager));
    }
}

int VideoAddWatched::CalculateReverseValue(const BallManager& manager) const {
    const BallMovement* front = manager.scriptBallList.front();
    // Half the front ball's distance, cut to a whole number: 25 travelled gives 12. A null front
    // ball gives 0.
    return front ? static_cast<int>(front->distanceTravelled * kRewindShare) : 0;
}

void VideoAddWatched::SavePreGameBooster() {
    SaveFile& save = engine().Save();
    // Relies on rewardPreGame having been filled by the pre-game offer's watch button before the
    // video began.
    save.SaveInt(rewardPreGame, save.LoadInt(rewardPreGame, 0) + 1);
    engine().events.Emit(EventName::ReloadBoosterAmount);
}

}  // namespace vortex
