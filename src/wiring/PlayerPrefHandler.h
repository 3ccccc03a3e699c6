// Holds and keeps the player's settings: the language, sound effects on or off, music on or off.
// It loads them from the save file when its scene is built, applies the language at once (before any
// text is shown), and saves each change the moment the player makes it.
#pragma once

#include "platform/core/Component.h"

#include <string>
#include <string_view>

namespace vortex {

class PlayerPrefHandler : public Component {
public:
    /// Save-file keys of the three settings.
    static constexpr std::string_view kLanguageChosenKey = "languageChosen";
    static constexpr std::string_view kSoundOnKey = "soundOn";
    static constexpr std::string_view kMusicOnKey = "musicOn";

    /// The language last loaded or picked; empty until one is.
    std::string languageChosen;

    /// Loads the settings and subscribes to the three settings events. Subscribing here, not on
    /// start, puts it ahead of every listener that subscribes on start (the music player, the toggle
    /// pictures), so those already read the flipped and saved flag when they hear the same click.
    void Awake() override;

private:
    void LoadSettings();
    void OnLanguageChanged();
    void OnSoundButton();
    void OnMusicButton();
};

}  // namespace vortex
