#include "audio/GameSoundManager.h"

#include "audio/SoundGroupName.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "wiring/AudioStatus.h"
#include "wiring/EventName.h"

#include <array>
#include <utility>

namespace vortex {

namespace {

struct EventSound {
    std::string_view event;
    std::string_view sound;
};

// Which sound group answers which event. A few events share a sound: a boss's death sounds like a
// bomb, a closing gap like an attached ball, a hit black ball like a run of three, a pre-level
// booster like a star.
constexpr std::array kEventSounds{
    EventSound{EventName::LightiningHit, SoundGroupName::LightiningHitTrack},
    EventSound{EventName::LightiningPowerUpActivated, SoundGroupName::LightiningPowerActivated},
    EventSound{EventName::PaintPowerUpActivated, SoundGroupName::PaintPowerUpActivated},
    EventSound{EventName::PaintHitTrack, SoundGroupName::PaintHitTrack},
    EventSound{EventName::PausePowerUpActivated, SoundGroupName::PausePowerUpActivated},
    EventSound{EventName::BombPowerUpActivated, SoundGroupName::BombPowerUpActivated},
    EventSound{EventName::BombHitTrack, SoundGroupName::BombHitTrack},
    EventSound{EventName::BossDied, SoundGroupName::BombHitTrack},
    EventSound{EventName::ReversePowerUpActivated, SoundGroupName::ReversePowerUpActivated},
    EventSound{EventName::LevelWon, SoundGroupName::LevelWon},
    EventSound{EventName::LevelLost, SoundGroupName::LevelLost},
    EventSound{EventName::BallCloseToEnd, SoundGroupName::BallCloseToEnd},
    EventSound{EventName::KrajStaze, SoundGroupName::KrajStaze},
    EventSound{EventName::CannonFired, SoundGroupName::CannonFired},
    EventSound{EventName::BallAttached, SoundGroupName::BallAttached},
    EventSound{EventName::HoleClosed, SoundGroupName::BallAttached},
    EventSound{EventName::ThreeSame, SoundGroupName::ThreeSame},
    EventSound{EventName::BlackBall, SoundGroupName::ThreeSame},
    EventSound{EventName::LongRewind, SoundGroupName::LongRewind},
    EventSound{EventName::IceBreak, SoundGroupName::IceBreak},
    EventSound{EventName::ReloadedWeapon, SoundGroupName::ReloadedWeapon},
    EventSound{EventName::StarAcquired, SoundGroupName::StarAcquired},
    EventSound{EventName::PreGameBooster, SoundGroupName::StarAcquired},
    EventSound{EventName::FreezePlayer, SoundGroupName::FreezePlayer},
    EventSound{EventName::FiredOnPlayer, SoundGroupName::FiredOnPlayer},
    EventSound{EventName::FreezeMineHit, SoundGroupName::FreezeMineHit},
    EventSound{EventName::CannonMoved, SoundGroupName::CannonMoved},
    EventSound{EventName::ReachedLeaderboard, SoundGroupName::ReachedLeaderboard},
    EventSound{EventName::BossTookDamage, SoundGroupName::BossTookDamage},
    EventSound{EventName::HitShield, SoundGroupName::HitShield},
    EventSound{EventName::HitWall, SoundGroupName::HitWall},
    EventSound{EventName::WallTurnedOn, SoundGroupName::WallTurnedOn},
    EventSound{EventName::FrostBombDetonated, SoundGroupName::FrostBombDetonated},
    EventSound{EventName::FrostBeam, SoundGroupName::FrostBeam},
    EventSound{EventName::TurretTurn, SoundGroupName::TurretTurn},
};

}  // namespace

void GameSoundManager::Start() {
    EventBus& events = engine().events;
    for (const EventSound& entry : kEventSounds) {
        const std::string_view sound = entry.sound;
        events.Subscribe(entry.event, [this, sound] { PlaySoundIfSoundOn(sound); });
    }
    events.Subscribe(EventName::ChainTriggered, [this] { OnChainTriggered(); });
    // A routine of the component's own group: a paused game still hears the chimes it queued, and
    // the queue dies with the scene.
    StartOwnRoutine(ChainSoundCoordinator());
}

AudioMixer& GameSoundManager::Mixer() const { return engine().audio(); }

void GameSoundManager::PlaySoundIfSoundOn(std::string_view sound) {
    if (!AudioStatus::soundOn) return;
    Mixer().PlaySound(sound);
}

float GameSoundManager::ChainSoundPitch(int chainCounter) {
    if (chainCounter <= 2) return 0.4f;
    if (chainCounter == 3) return 0.6f;
    if (chainCounter == 4) return 0.8f;
    if (chainCounter == 5) return 1.0f;
    return 1.2f;
}

void GameSoundManager::OnChainTriggered() {
    // With sound off nothing is queued, so turning it on later does not replay missed chimes.
    if (!AudioStatus::soundOn) return;
    const int chainCounter = engine().events.GetInt(EventName::ChainTriggered);
    routineQueue.push_back(ChainSoundRoutine(ChainSoundPitch(chainCounter)));
}

Routine GameSoundManager::ChainSoundRoutine(float pitch) {
    for (;;) {
        // Sound switched off while this chime waited in the queue: the player asked for silence.
        if (!AudioStatus::soundOn) co_return;
        AudioMixer& mixer = Mixer();
        if (mixer.PlaySound(SoundGroupName::ChainSound, pitch)) break;
        // A busy group frees up within a few frames; a mixer without a device or without the group
        // never will, and waiting for it would hold every later chime for the rest of the level.
        if (!mixer.HasDevice() || !mixer.HasSoundGroup(SoundGroupName::ChainSound)) co_return;
        co_await WaitFrame{};
    }
    co_await WaitFrame{};
}

Routine GameSoundManager::ChainSoundCoordinator() {
    for (;;) {
        if (routineQueue.empty()) {
            co_await WaitFrame{};
            continue;
        }
        Routine next = std::move(routineQueue.front());
        routineQueue.pop_front();
        const RoutineId running = engine().routines.Start(std::move(next), RoutineGroup::Own, this);
        co_await WaitRoutine{running};
    }
}

}  // namespace vortex
