/*
 * Runs the pre-game offer from opening to payout. Awake opens it on levels that qualify, and
 * ChooseReward picks the booster whose name becomes the stock key. The watch button hands that key
 * to VideoAddWatched, which reports a completed video through the WatchedPreGameAd event. The
 * booster then starts its flight, the offer closes, and the stock is saved when the flight lands.
 * CloseOffer undoes the holds that OpenOffer placed, and serves both the X button and the
 * completed video.
 */
#include "economy/PreGameAdManager.h"

#include "cannon/Cannon.h"
#include "chain/PathMarker.h"
#include "economy/VideoAddWatched.h"
#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UIImage.h"
#include "wiring/EventName.h"

namespace vortex {

void PreGameAdManager::Awake() {
    currentLevel = scene().BuildIndex();
    EventBus& events = engine().events;
    events.Subscribe(EventName::PreGameAdXButton, [this] { CloseOffer(); });
    events.Subscribe(EventName::WatchedPreGameAd, [this] { OnWatchedPreGameAd(); });
    events.Subscribe(EventName::PreGameAdWatchButton, [this] { OnPreGameAdWatchButton(); });
    if (currentLevel >= kFirstOfferLevel) OpenOffer();
}

void PreGameAdManager::OpenOffer() {
    Engine& e = engine();
    e.events.Emit(EventName::ActivatedPreGameAdScreen);
    ChooseReward();
    for (PathMarker* marker : pathMarkers) {
        if (marker) marker->waitForPreGameAdWindow = true;
    }
    if (preGameAdCanvas) preGameAdCanvas->SetActive(true);
    e.time.SetTimeScale(0.0f);
    if (cannonScript) cannonScript->stopInputBecauseFreeze = true;
}

void PreGameAdManager::ChooseReward() {
    // Also keeps the remainder below from dividing by zero.
    if (rewardIcons.empty()) return;
    // The remainder walks through the icons level by level: with 5 icons, level 16 gives index 1,
    // level 17 gives 2 and level 20 starts again at 0.
    activeRewardIndex = currentLevel % static_cast<int>(rewardIcons.size());
    for (std::size_t i = 0; i < rewardIcons.size(); ++i) {
        if (rewardIcons[i]) rewardIcons[i]->SetActive(static_cast<int>(i) == activeRewardIndex);
    }
    // The icon's object name is the key under which the booster is saved, so renaming an icon
    // changes which stock is paid.
    if (GameObject* icon = rewardIcons[static_cast<std::size_t>(activeRewardIndex)]) currentAward = icon->Name();
}

void PreGameAdManager::CloseOffer() {
    Engine& e = engine();
    e.events.Emit(EventName::DeactivatedPreGameAdScreen);
    if (preGameAdCanvas) preGameAdCanvas->SetActive(false);
    for (PathMarker* marker : pathMarkers) {
        if (marker) marker->waitForPreGameAdWindow = false;
    }
    if (GameManager::instance) GameManager::instance->UpdateGameState(GameState::Running);
    // Cleared so that a later video is not taken for a pre-game one.
    if (videoAddWatched) videoAddWatched->preGameAdOn = false;
    if (cannonScript) cannonScript->stopInputBecauseFreeze = false;
}

void PreGameAdManager::OnPreGameAdWatchButton() {
    if (!videoAddWatched) return;
    // Flag and key are set before the video plays, because OnVideoCompleted reads the flag to
    // choose the reward and SavePreGameBooster there saves under rewardPreGame.
    videoAddWatched->preGameAdOn = true;
    videoAddWatched->rewardPreGame = currentAward;
    videoAddWatched->PlayVideoAd();
}

void PreGameAdManager::OnWatchedPreGameAd() {
    FlyBoosterToBar();
    CloseOffer();
}

void PreGameAdManager::FlyBoosterToBar() {
    if (!boughtBooster) return;
    boughtBooster->SetActive(true);
    if (UIImage* picture = boughtBooster->GetComponent<UIImage>()) {
        const GameObject* icon = rewardIcons.empty() ? nullptr : rewardIcons[static_cast<std::size_t>(activeRewardIndex)];
        if (const UIImage* iconPicture = icon ? icon->GetComponent<UIImage>() : nullptr) picture->picture = iconPicture->picture;
    }
    GameObject* amountText = nullptr;
    // The loop does not stop at a match, so if two texts share the name the last one is the
    // target.
    for (GameObject* text : boosterButtonTextObjects) {
        if (text && text->Name() == currentAward) amountText = text;
    }
    // Without the bar's count to fly to, the picture stays where it is and nothing is added.
    if (!amountText) return;
    // Both ends live on the screen canvas, so the flight runs there (the same path the playfield
    // point under the count would give).
    engine()
        .tweens.Move(*boughtBooster, amountText->transform().Position(), kFlightSeconds)
        .OnComplete([this] {
            // The stock is saved before PreGameBooster goes out, so its listeners can already read
            // the new amount.
            boughtBooster->SetActive(false);
            SavePreGameBooster();
            engine().events.Emit(EventName::PreGameBooster);
        });
}

void PreGameAdManager::SavePreGameBooster() {
    // VideoAddWatched does the saving when it is set, using the key it was given at the button.
    // The code below does the same with currentAward: a stock of 2 becomes 3, a missing one 1.
    if (videoAddWatched) {
        videoAddWatched->SavePreGameBooster();
        return;
    }
    SaveFile& save = engine().Save();
    save.SaveInt(currentAward, save.LoadInt(currentAward, 0) + 1);
    engine().events.Emit(EventName::ReloadBoosterAmount);
}

}  // namespace vortex
