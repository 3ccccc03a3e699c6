#include "scoring/LevelProgressHUD.h"

#include "chain/BallManager.h"
#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/UIProgressBar.h"
#include "powerups/PowerUpValues.h"
#include "wiring/AudioStatus.h"
#include "wiring/EventName.h"

namespace vortex {

namespace {
// The bar is recomputed on every third pop only.
constexpr int kPopsPerRecompute = 2;
}  // namespace

void LevelProgressHUD::Awake() {
    // The chain hears "CanBallHit" from its start and may pop the run the shot completes during
    // that very emit. Subscribing when the scene is built puts this handler first, so the shot
    // ball is one more ball to destroy before its pops are counted against the total.
    engine().events.Subscribe(EventName::CanBallHit, [this] { OnCanBallHit(); });
}

void LevelProgressHUD::Start() {
    EventBus& events = engine().events;
    events.Subscribe(EventName::SpawnPopParticles, [this] { OnSpawnPopParticles(); });
    events.Subscribe(EventName::BlackBall, [this] { OnBlackBall(); });
    events.Subscribe(EventName::KrajStaze, [this] { OnKrajStaze(); });
    events.Subscribe(EventName::LevelWon, [this] { OnLevelWon(); });

    totalBallsToDestroy = 0;
    if (GameManager::instance) {
        for (const BallManager* track : GameManager::instance->arrayBallManager) {
            if (track) totalBallsToDestroy += track->ballsToSpawn;
        }
    } else {
        engine().log.Write(LogSeverity::Warning, "LevelProgressHUD",
                           "no game manager; the bar stays empty until the win");
    }
    levelProgressPercentage = 0;
    ShowProgress();
}

void LevelProgressHUD::OnSpawnPopParticles() {
    ++poppedBalls;
    ++popCounter;
    if (popCounter > kPopsPerRecompute) {
        RecalculateProgress();
        popCounter = 0;
    }
}

void LevelProgressHUD::OnCanBallHit() { ++totalBallsToDestroy; }

void LevelProgressHUD::OnBlackBall() { --totalBallsToDestroy; }

void LevelProgressHUD::OnKrajStaze() { --totalBallsToDestroy; }

void LevelProgressHUD::OnLevelWon() {
    levelProgressPercentage = 100;
    ShowProgress();
}

void LevelProgressHUD::RecalculateProgress() {
    // With nothing (or less) left to destroy there is no meaningful share; the bar waits.
    if (totalBallsToDestroy <= 0) return;
    const int percentage = poppedBalls * 100 / totalBallsToDestroy;
    if (percentage <= levelProgressPercentage) return;
    levelProgressPercentage = percentage;
    ShowProgress();
    // Nothing resets the flag, so only the first level of a session to cross 80 % gets the
    // dramatic music.
    if (static_cast<float>(percentage) > PowerUpValues::PathPercentageForDramaticMusic &&
        !AudioStatus::dramaticMusicOn) {
        // The flag goes up before the emit, so a listener that looks at it sees the music as asked for.
        AudioStatus::dramaticMusicOn = true;
        engine().events.Emit(EventName::StartDramaticMusic);
    }
}

void LevelProgressHUD::ShowProgress() {
    if (slider) slider->SetValue(static_cast<float>(levelProgressPercentage));
}

}  // namespace vortex
