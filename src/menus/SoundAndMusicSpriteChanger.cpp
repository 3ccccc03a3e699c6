/*
 * Sets both pictures from AudioStatus once in Start; after that each toggle event flips its
 * picture by name, without reading AudioStatus again.
 */
#include "menus/SoundAndMusicSpriteChanger.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIImage.h"
#include "wiring/AudioStatus.h"
#include "wiring/EventName.h"

namespace vortex {

namespace {

UIImage* ImageOf(GameObject* holder) { return holder ? holder->GetComponent<UIImage>() : nullptr; }

}  // namespace

void SoundAndMusicSpriteChanger::Start() {
    if (UIImage* sound = ImageOf(soundImage)) sound->picture = AudioStatus::soundOn ? soundOn : soundOff;
    if (UIImage* music = ImageOf(musicImage)) music->picture = AudioStatus::musicOn ? musicOn : musicOff;
    // Start carries on after the warning: a toggle that has its picture still works, and Flip
    // returns early for the other.
    if (!ImageOf(soundImage) || !ImageOf(musicImage)) {
        engine().log.Write(LogSeverity::Warning, "SoundAndMusicSpriteChanger",
                           gameObject().Name() + ": a toggle has no picture to show");
    }
    EventBus& events = engine().events;
    events.Subscribe(EventName::SoundButton, [this] { OnSoundButton(); });
    events.Subscribe(EventName::MusicButton, [this] { OnMusicButton(); });
}

void SoundAndMusicSpriteChanger::OnSoundButton() { Flip(soundImage, soundOn, soundOff); }

void SoundAndMusicSpriteChanger::OnMusicButton() { Flip(musicImage, musicOn, musicOff); }

// The picture's own name serves as the state. Reading AudioStatus here would make the result
// depend on whether the switch had already been flipped for the same event.
void SoundAndMusicSpriteChanger::Flip(GameObject* holder, const std::string& on, const std::string& off) {
    UIImage* image = ImageOf(holder);
    if (!image) return;
    if (image->picture == on) {
        image->picture = off;
    } else if (image->picture == off) {
        image->picture = on;
    }
}

}  // namespace vortex
