// The level's progress bar: the share of the level's balls destroyed so far, in whole per cent. It
// never moves back, and the first time in a run of the game that it passes 80 per cent it asks for
// the dramatic music.
#pragma once

#include "platform/core/Component.h"

namespace vortex {

class UIProgressBar;

class LevelProgressHUD : public Component {
public:
    /// The bar, 0 to 100.
    UIProgressBar* slider = nullptr;
    /// How many balls are left to clear before the bar is full (as far as is known now).
    int totalBallsToDestroy = 0;
    /// Balls popped so far in this level.
    int poppedBalls = 0;
    /// Pops since the bar was last recomputed.
    int popCounter = 0;
    /// The bar's value in per cent; only grows.
    int levelProgressPercentage = 0;

    /// Subscribes to "CanBallHit" ahead of the chain, so a shot counts before its own pops.
    void Awake() override;
    /// Subscribes the other handlers and takes the level's ball count from the tracks.
    void Start() override;

    void OnSpawnPopParticles();
    /// A shot ball joins a chain: one more ball to destroy.
    void OnCanBallHit();
    /// A shot hit a black ball: one ball fewer.
    void OnBlackBall();
    /// A ball went into the hole: one ball fewer.
    void OnKrajStaze();
    void OnLevelWon();

private:
    void RecalculateProgress();
    void ShowProgress();
};

}  // namespace vortex
