// The pictures of the sound and music toggles (on the settings page and the pause panel): each shows
// its "on" or "off" icon, set from the audio switches when the page first shows and flipped on every
// click, so the picture always matches the switch the settings holder flips on the same click.
#pragma once

#include "platform/core/Component.h"

#include <string>

namespace vortex {

class GameObject;

class SoundAndMusicSpriteChanger : public Component {
public:
    /// The objects whose UIImage shows the toggles' pictures (usually the toggle buttons).
    GameObject* soundImage = nullptr;
    GameObject* musicImage = nullptr;
    /// Picture names of the two states of each toggle.
    std::string soundOn = "SoundOnIcon";
    std::string soundOff = "SoundOffIcon";
    std::string musicOn = "MusicOnIcon";
    std::string musicOff = "MusicOffIcon";

    /// Shows the pictures of the current audio switches, then listens to the two toggle events.
    void Start() override;

    void OnSoundButton();
    void OnMusicButton();

private:
    /// Swaps between the two pictures; a picture that is neither is left alone (a set-up error).
    void Flip(GameObject* holder, const std::string& on, const std::string& off);
};

}  // namespace vortex
