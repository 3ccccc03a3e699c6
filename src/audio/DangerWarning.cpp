/*
 * Turns the distance between each chain's front ball and its hole into a danger from 0 to 1, and
 * drives the warning sound and the music from the highest value. Update does this each frame while
 * the game runs, with one countdown to the next warning and one timer for the calm afterwards. The
 * flags remember whether a danger is under way and whether this component changed the music.
 */
#include "audio/DangerWarning.h"

#include "audio/SoundGroupName.h"
#include "chain/BallManager.h"
#include "chain/BallMovement.h"
#include "level/GameManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/path/PathCreator.h"
#include "wiring/AudioStatus.h"
#include "wiring/EventName.h"

#include <algorithm>

namespace vortex {

float DangerWarning::DangerOf(const BallManager& track) {
    const BallMovement* front = track.GetFirstBallScript();
    if (!front || !front->pathCreator) return 0.0f;
    const float left = front->pathCreator->path.Length() - front->distanceTravelled;
    // With 3 units left the danger is 1 - 3/12 = 0.75; with 15 left it would be -0.25 and is
    // clamped to 0.
    return std::clamp(1.0f - left / kDangerStretch, 0.0f, 1.0f);
}

float DangerWarning::LevelDanger() {
    const GameManager* game = GameManager::instance;
    if (!game) return 0.0f;
    float danger = 0.0f;
    for (const BallManager* track : game->arrayBallManager) {
        if (track && !game->IsManagerFinished(track)) danger = std::max(danger, DangerOf(*track));
    }
    return danger;
}

void DangerWarning::Start() {
    // A resume puts the normal music back; the danger, if it is still there, asks again.
    engine().events.Subscribe(EventName::GameStarted, [this] {
        inDanger_ = false;
        changedMusic_ = false;
    });
}

AudioMixer& DangerWarning::Mixer() const { return engine().audio(); }

void DangerWarning::Update() {
    const GameManager* game = GameManager::instance;
    if (!game || game->ReturnGameState() != GameState::Running) return;
    // Game time: a paused or frozen field does not warn.
    const float step = engine().time.DeltaTime();
    if (!(step > 0.0f)) return;
    const float danger = LevelDanger();
    if (danger > 0.0f) {
        calm_ = 0.0f;
        if (!inDanger_) {
            inDanger_ = true;
            // A countdown of zero makes the first warning sound in this same frame.
            untilWarning_ = 0.0f;
            if (Mixer().CurrentPlaylistName() == SoundGroupName::NormalGamePlayList) {
                Mixer().ChangePlaylist(SoundGroupName::DramaticPlayList, false);
                changedMusic_ = true;
            }
        }
        untilWarning_ -= step;
        if (untilWarning_ <= 0.0f) {
            Warn(danger);
            // The wait is fixed when a warning sounds: danger 0.5 gives 1.1 - 0.8 * 0.5 = 0.7 s.
            untilWarning_ = kSlowestRepeat + (kFastestRepeat - kSlowestRepeat) * danger;
        }
        return;
    }
    if (!inDanger_) return;
    // Any danger resets this timer, so the calm has to be unbroken.
    calm_ += step;
    if (calm_ < kCalmBeforeNormalMusic) return;
    inDanger_ = false;
    // Only the music this warning changed: the dramatic passage of a nearly cleared level stays.
    if (changedMusic_ && Mixer().CurrentPlaylistName() == SoundGroupName::DramaticPlayList)
        Mixer().ChangePlaylist(SoundGroupName::NormalGamePlayList, false);
    changedMusic_ = false;
}

void DangerWarning::Warn(float danger) {
    // Only the sound is skipped; the countdown and the music change go on in Update.
    if (!AudioStatus::soundOn) return;
    Mixer().PlaySound(SoundGroupName::DangerWarning, 0.85f + 0.45f * danger, 0.55f + 0.45f * danger);
}

}  // namespace vortex
