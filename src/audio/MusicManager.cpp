#include "audio/MusicManager.h"

#include "audio/SoundGroupName.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "wiring/AudioStatus.h"
#include "wiring/EventName.h"

namespace vortex {

void MusicManager::Start() {
    if (!controller) controller = &engine().audio();
    // Its own group: the music starts even when the scene opens with the game paused.
    StartOwnRoutine(InitialRoutine());
    EventBus& events = engine().events;
    events.Subscribe(EventName::LevelWon, [this] { OnLevelWon(); });
    events.Subscribe(EventName::StartDramaticMusic, [this] { OnStartDramaticMusic(); });
    events.Subscribe(EventName::GameStarted, [this] { OnGameStarted(); });
    if (!AudioStatus::musicOn) controller->PauseMusic();
    events.Subscribe(EventName::MusicButton, [this] { OnMusicButton(); });
}

Routine MusicManager::InitialRoutine() {
    co_await WaitFrame{};
    co_await WaitFrame{};
    if (!AudioStatus::musicOn) {
        controller->PauseMusic();
    } else {
        controller->UnpauseMusic();
        controller->StartPlaylist(SoundGroupName::NormalGamePlayList);
    }
}

void MusicManager::OnMusicButton() {
    // The settings holder has already flipped the flag. Turning music on always goes back to the
    // normal playlist, also in the middle of a victory or dramatic passage.
    if (!AudioStatus::musicOn) {
        controller->PauseMusic();
    } else {
        controller->StartPlaylist(SoundGroupName::NormalGamePlayList);
        controller->UnpauseMusic();
    }
}

void MusicManager::OnGameStarted() {
    // Every start and every resume from a pause: the dramatic passage does not outlive a pause.
    if (controller->CurrentPlaylistName() != SoundGroupName::NormalGamePlayList)
        controller->ChangePlaylist(SoundGroupName::NormalGamePlayList, true);
}

void MusicManager::OnStartDramaticMusic() {
    // Not at once: the tune playing now finishes its bar and the dramatic one takes over.
    controller->ChangePlaylist(SoundGroupName::DramaticPlayList, false);
}

void MusicManager::OnLevelWon() { controller->ChangePlaylist(SoundGroupName::VictoryPlayList, true); }

}  // namespace vortex
