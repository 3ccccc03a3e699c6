/*
 * Keeps three settings in step between the save file and the live state, which is the AudioStatus
 * flags and the localisation service's current language. Awake loads first and subscribes second,
 * so the first click flips the saved value and not the default. After that, an accepted event
 * updates the live value and is written under the same key that LoadSettings reads.
 */
#include "wiring/PlayerPrefHandler.h"

#include "platform/core/Engine.h"
#include "wiring/AudioStatus.h"
#include "wiring/EventName.h"

namespace vortex {

void PlayerPrefHandler::Awake() {
    LoadSettings();
    EventBus& events = engine().events;
    events.Subscribe(EventName::LanguageChanged, [this] { OnLanguageChanged(); });
    events.Subscribe(EventName::SoundButton, [this] { OnSoundButton(); });
    events.Subscribe(EventName::MusicButton, [this] { OnMusicButton(); });
}

void PlayerPrefHandler::LoadSettings() {
    const SaveFile& save = engine().Save();
    // A missing key keeps what is current: the service's default language, audio on. A key of the
    // wrong type reads as the current value too.
    if (save.HasKey(kLanguageChosenKey)) {
        languageChosen = save.LoadString(kLanguageChosenKey, engine().localisation.CurrentLanguage());
        engine().localisation.SetCurrentLanguage(languageChosen);
    }
    if (save.HasKey(kSoundOnKey)) AudioStatus::soundOn = save.LoadBool(kSoundOnKey, AudioStatus::soundOn);
    if (save.HasKey(kMusicOnKey)) AudioStatus::musicOn = save.LoadBool(kMusicOnKey, AudioStatus::musicOn);
}

void PlayerPrefHandler::OnLanguageChanged() {
    const std::string_view picked = engine().events.GetString(EventName::LanguageChanged);
    if (picked.empty()) {
        engine().log.Write(LogSeverity::Warning, "PlayerPrefHandler",
                           "\"LanguageChanged\" came without a language; settings unchanged");
        return;
    }
    // Copied into an owned string, because picked is only a view of text held elsewhere.
    languageChosen = std::string(picked);
    engine().Save().SaveString(kLanguageChosenKey, languageChosen);
    engine().localisation.SetCurrentLanguage(languageChosen);
}

void PlayerPrefHandler::OnSoundButton() {
    // No payload is read, so the current flag alone decides: true becomes false and is saved as
    // false, and the next click reverses it.
    AudioStatus::soundOn = !AudioStatus::soundOn;
    engine().Save().SaveBool(kSoundOnKey, AudioStatus::soundOn);
}

void PlayerPrefHandler::OnMusicButton() {
    AudioStatus::musicOn = !AudioStatus::musicOn;
    engine().Save().SaveBool(kMusicOnKey, AudioStatus::musicOn);
}

}  // namespace vortex
