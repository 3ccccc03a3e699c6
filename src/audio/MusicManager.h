// The music of a scene: the normal playlist in the menus and during play, a dramatic one once a
// chain comes close to the hole, a victory one when the level is won. It also obeys the music
// setting: the player holds the music while the setting is off.
#pragma once

#include "platform/core/Component.h"

namespace vortex {

class AudioMixer;

class MusicManager : public Component {
public:
    /// The playlist player; the engine's mixer (whichever is set at the time) when left unset.
    AudioMixer* controller = nullptr;
    /// The world whose music the scene plays (1 to 4); 0 keeps the music of the last world played
    /// (the menus), so going back and forth between a level and the menu makes no music again.
    int world = 0;

    void Start() override;

private:
    /// Two frames after the scene starts: the normal playlist, or silence when music is off.
    Routine InitialRoutine();
    void OnMusicButton();
    void OnGameStarted();
    void OnStartDramaticMusic();
    void OnLevelWon();
    AudioMixer& Controller() const;
};

}  // namespace vortex
