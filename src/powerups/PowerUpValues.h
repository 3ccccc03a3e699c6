// The game's tuning constants in one place: shot and projectile speeds, power-up reach and
// durations, chain rush and settle timings, score values and effect lifetimes, plus the five
// booster names that serve at once as save-file stock keys, booster-bar amount text names and
// translation terms. Distances are in world (path) units, times in seconds, speeds in units per
// second.
#pragma once

#include <string_view>

namespace vortex {

class PowerUpValues {
public:
    PowerUpValues() = delete;

    // --- chain: insertion, settling, rush ---

    /// Seconds a shot ball takes to glide into its place in the chain.
    static constexpr float BallAdjustmentTime = 0.1f;
    /// Scene-object name every ball inserted by a shot gets; pops tell shot balls from spawned
    /// ones by it.
    static constexpr std::string_view InsertedBallName = "AddedBall";
    /// Seconds the part in front of a closing gap rolls back before the chain is respaced.
    static constexpr float BallAdjustmentTimeForChaining = 0.2f;
    /// Fraction of the path a rushing chain covers at rush speed before it slows down (0.35 = 35 %).
    static constexpr float PercentageTrackToSpeedUpTo = 0.35f;
    /// Rush speed, units per second, of a chain that is still near the track start.
    static constexpr float SpeedUpValueDueLowActiveBalls = 25.0f;
    /// Units from the track start within which the front ball triggers a rush.
    static constexpr float DistanceToTriggerSpeedUp = 8.0f;
    /// Seconds after a rush before another rush may start.
    static constexpr float CoolDownForSpeedingUpBalls = 10.0f;
    /// Seconds a question-mark overlay animates before it returns to its pool.
    static constexpr float AnimationTimeForQuestionMarkDespawn = 0.4f;

    // --- power-up effects on the chain ---

    /// Balls taken on each side of the ball a bomb hits.
    static constexpr int BombValue = 3;
    /// Balls repainted on each side of the ball a paint shot hits.
    static constexpr int PaintValue = 4;
    /// Balls taken on each side of every ball the lightning strikes.
    static constexpr int LightiningValue = 2;
    /// Seconds the chain stands still under the hourglass.
    static constexpr float PauseValue = 4.0f;
    /// Backward speed, units per second, of a reverse.
    static constexpr float ReverseValue = 5.0f;
    /// Seconds a reverse lasts.
    static constexpr float ReverseTime = 1.0f;
    /// Seconds a long rewind lasts.
    static constexpr float AddReverseTime = 3.0f;
    /// Gap, in units between two neighbouring balls, wider than which bomb and paint stop reaching.
    static constexpr float BreakLoopBecauseOfHole = 3.0f;

    // --- victory run ---

    /// Flags scored along the remaining path of each track after a won level.
    static constexpr int FlagAmountAfterVictory = 10;

    // --- cannon, shots, enemies ---

    /// Flight speed, units per second, of a fired cannon ball.
    static constexpr float CanBallDefaultSpeed = 15.0f;
    /// Flight speed, units per second, of an enemy projectile.
    static constexpr float EnemyProjectileDefaultSpeed = 5.0f;
    /// Seconds a freezing hit keeps the cannon frozen.
    static constexpr float EnemyProjectileFreezeDuration = 2.5f;

    // --- field pick-ups and effects ---

    /// Seconds a field pick-up lives before it expires.
    static constexpr float DespawnTime = 5.0f;
    /// Fraction of its track (0.75 = 75 %) past which the furthest ball counts as close to the end.
    static constexpr float BallCloseToEndPercentage = 0.75f;
    /// Seconds the lightning beam effect stays on screen.
    static constexpr float LightiningDespawn = 0.3f;
    /// Seconds a pop particle effect stays on screen.
    static constexpr float DespawnTimePop = 0.3f;
    /// Seconds a bomb explosion effect stays on screen.
    static constexpr float DespawnTimeBombParticles = 1.5f;

    // --- score and HUD ---

    /// Points for one popped chain ball at combo multiplier 1.
    static constexpr int BallPoppedValue = 10;
    /// A chain step's counter is divided by this before it is added to the combo multiplier.
    static constexpr float ComboDeviderBeforeAddingToMultiplier = 10.0f;
    /// Seconds after a chain step at which the combo multiplier falls back to 1.
    static constexpr float TimeBeforeScoreComboMultiplierIsReset = 2.0f;
    /// Points for one victory flag.
    static constexpr int ValueForVictoryFlag = 20;
    /// Points for each health point left at the end of a won level.
    static constexpr int ValueOneHealthScore = 50;
    /// Points for each second a level is finished under its par time.
    static constexpr int ValueOfOneSecondFasterFinishedLevel = 5;
    /// Real seconds a floating score text stays on screen.
    static constexpr float DespawnTimeForGameScoreTextPop = 2.0f;
    /// Level progress, in percent, past which the dramatic music starts.
    static constexpr float PathPercentageForDramaticMusic = 80.0f;
    /// Seconds a flying star takes to reach its HUD slot.
    static constexpr float StarSmoothDampDuration = 2.0f;

    // --- ads ---

    /// Limit of the banner watch's timer (seconds, one frame's scaled time added per pass); the
    /// watch stops once the timer reaches it.
    static constexpr float BannerCheckLimit = 50.0f;
    /// Seconds between two passes of the banner watch.
    static constexpr float BannerWaitForSeconds = 0.5f;

    // --- boosters: save-file stock key, booster-bar amount text name and translation term ---

    /// Bomb booster.
    static constexpr std::string_view bombAmount = "BombAmountText";
    /// Hourglass (pause) booster.
    static constexpr std::string_view hourGlassAmount = "HourGlassAmountText";
    /// Lightning booster.
    static constexpr std::string_view lighteningAmount = "LighteningAmountText";
    /// Paint booster.
    static constexpr std::string_view paintAmount = "PaintAmountText";
    /// Reverse booster.
    static constexpr std::string_view reverseAmount = "ReverseAmountText";
};

}  // namespace vortex
