/*
 * Turns interface events, such as button presses, purchases and refusals, into short sounds. Start
 * walks three event tables and subscribes a handler for each entry. When an event fires, its
 * handler passes the sound chosen for that table to PlayIfSoundOn, which checks the shared sound
 * flag before asking the mixer to play it.
 */
#include "audio/UISoundManager.h"

#include "audio/SoundGroupName.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "wiring/AudioStatus.h"
#include "wiring/EventName.h"

#include <array>

namespace vortex {

namespace {

// The array takes its length from the list, so a new entry needs no count. A name repeated here or
// in another table would get two handlers and sound twice.
constexpr std::array kClickEvents{
    EventName::PlayButton,       EventName::SoundButton,          EventName::MusicButton,
    EventName::RestartButton,    EventName::NextLevelButton,      EventName::MainMenuButton,
    EventName::LevelWonButton,   EventName::LanguageChanged,      EventName::LanguageButton,
    EventName::PauseButton,      EventName::SkippedRewind,        EventName::SettingsButton,
    EventName::GoBackButton,     EventName::OkButton,             EventName::BackButtonWorldHUD,
    EventName::PreGameAdWatchButton, EventName::PreGameAdXButton, EventName::SocialShare,
    EventName::ChangedUserName,  EventName::PickedWorld,          EventName::InGameShopButton,
    EventName::ActivateShopButton, EventName::LeaderboardButton,  EventName::BoostersBack,
    EventName::BoostersForward,  EventName::RankingBack,          EventName::ChangeUserNameButton,
    EventName::OKChangeName,     EventName::CancelChangeName,     EventName::GemsBack,
    EventName::Profanity,        EventName::DefaultButton,        EventName::PrivacyButton,
    // Our own: the level screen's help button.
    EventName::HelpButton,
};

constexpr std::array kRewardEvents{
    EventName::PurchaseComplete,
    EventName::BoughtBoosters,
    EventName::WatchedShopVideo,
    EventName::WatchedPreGameAd,
};

constexpr std::array kFailEvents{
    EventName::PickedInvalid,
    EventName::NoGemsLeft,
    EventName::NameExistsAlready,
    EventName::VideoAdStoppedDuringPlay,
};

}  // namespace

void UISoundManager::Start() {
    EventBus& events = engine().events;
    // Each event is subscribed once, so one click plays one sound. The sound toggle's own click is
    // heard after the settings holder flipped the flag: turning sound on clicks, turning it off not.
    for (const std::string_view event : kClickEvents) events.Subscribe(event, [this] { PlayIfSoundOn(buttonSound); });
    // The handler captures only this, so chaChingSound is read when the event fires, not when
    // Start runs.
    for (const std::string_view event : kRewardEvents)
        events.Subscribe(event, [this] { PlayIfSoundOn(chaChingSound); });
    for (const std::string_view event : kFailEvents)
        events.Subscribe(event, [this] { PlayIfSoundOn(SoundGroupName::Fail); });
}

void UISoundManager::PlayIfSoundOn(std::string_view sound) {
    // Checked at each event, so a changed flag counts from the next sound without subscribing
    // again. A sound requested while it is off is dropped, not played later.
    if (!AudioStatus::soundOn) return;
    engine().audio().PlaySound(sound);
}

}  // namespace vortex
