#include "audio/MusicManager.h"

#include "audio/SoundGroupName.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "wiring/AudioStatus.h"
#include "wiring/EventName.h"

namespace vortex {

void MusicManager::Start() {
    // Its own group: the music starts even when the scene opens with the game paused.
    StartOwnRoutine(InitialRoutine());
    if (world > 0) Controller().UseMusicOfWorld(world);
    EventBus& events = engine().events;
    events.Subscribe(EventName::LevelWon, [this] { OnLevelWon(); });
    events.Subscribe(EventName::StartDramaticMusic, [this] { OnStartDramaticMusic(); });
    events.Subscribe(EventName::GameStarted, [this] { OnGameStarted(); });
    if (!AudioStatus::musicOn) Controller().PauseMusic();
    events.Subscribe(EventName::MusicButton, [this] { OnMusicButton(); });
}

AudioMixer& MusicManager::Controller() const {
    // Looked up each time when unset: the program may swap the engine's mixer (a device found late).
    return controller ? *controller : engine().audio();
}

Routine MusicManager::InitialRoutine() {
    co_await WaitFrame{};
    co_await WaitFrame{};
    if (!AudioStatus::musicOn) {
        Controller().PauseMusic();
    } else {
        Controller().UnpauseMusic();
        Controller().StartPlaylist(SoundGroupName::NormalGamePlayList);
    }
}

void MusicManager::OnMusicButton() {
    // The settings holder has already flipped the flag. Turning music on always goes back to the
    // normal playlist, also in the middle of a victory or dramatic passage.
    if (!AudioStatus::musicOn) {
        Controller().PauseMusic();
    } else {
        Controller().StartPlaylist(SoundGroupName::NormalGamePlayList);
        Controller().UnpauseMusic();
    }
}

void MusicManager::OnGameStarted() {
    // Every start and every resume from a pause: the dramatic passage does not outlive a pause.
    if (Controller().CurrentPlaylistName() != SoundGroupName::NormalGamePlayList)
        Controller().ChangePlaylist(SoundGroupName::NormalGamePlayList, true);
}

void MusicManager::OnStartDramaticMusic() {
    // Not at once: the tune playing now finishes its bar and the dramatic one takes over.
    Controller().ChangePlaylist(SoundGroupName::DramaticPlayList, false);
}

void MusicManager::OnLevelWon() { Controller().ChangePlaylist(SoundGroupName::VictoryPlayList, true); }

}  // namespace vortex
