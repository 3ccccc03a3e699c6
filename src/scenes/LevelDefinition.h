// Everything a level file says about one level: its palette, its tracks with the tuning of each
// track's chain, and the per-level tuning of the level-wide components (health, par time, cannon,
// touch filter, booster bar, field pick-ups). Plain values; each field holds the value a level gets
// when its file leaves the key out. The level scene builder turns this into scene objects, and the
// components read their own part from it.
#pragma once

#include "level/LevelStarSetting.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/path/BezierPath.h"
#include "platform/render/Material.h"
#include "powerups/PowerUpValues.h"
#include "wiring/EventName.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vortex {

/// Name of the black ball's material; every level has it, after its palette.
inline constexpr std::string_view kBlackBallMaterialName = "LavaMaterial";
/// Symbol index drawn on black balls (palette colours use 0 to 7).
inline constexpr int kBlackBallSymbol = 8;

/// One colour of the palette. Its place in the palette is its index in the cannon's
/// `listOfMaterials` and in every track's `ballTemplates`.
struct BallColorData {
    std::string name;
    Color color;
    /// Symbol drawn on the ball so colours can be told apart without hue; 0 to 7, unique per level.
    int symbol = 0;
};

/// What the playfield camera shows.
struct LevelCameraData {
    /// World point (y = 0) at the centre of the screen.
    Vector3 center;
    /// World units from the bottom to the top of the screen; 18 shows 32 x 18 units on 1280 x 720.
    float viewHeight = 18.0f;
};

/// A track's path on the playfield (y = 0): either anchors joined by smooth automatic controls, or
/// explicit cubic segments. Exactly one of the two lists is filled.
struct TrackPathData {
    std::vector<Vector3> anchors;
    /// Closes an anchor path back onto its first anchor.
    bool closed = false;
    std::vector<CubicSegment> segments;
};

/// Per-level tuning of a track's `BallManager`.
struct BallManagerData {
    int ballsToSpawn = 0;
    /// Units per second.
    float refSpeed = 1.0f;
    /// Percent, 0 to 100.
    int chanceOfIce = 0;
    /// Relative weights of ice levels 1 to 4 on an iced ball.
    int iceRatioLevel1 = 1;
    int iceRatioLevel2 = 0;
    int iceRatioLevel3 = 0;
    int iceRatioLevel4 = 0;
    /// Percent, 0 to 100.
    int chanceOfBlackBall = 25;
    /// Percent, 0 to 100.
    int chanceOfQuestionMark = 25;
};

/// Per-level tuning of a track's `BallSpawner`: the tutorial switches.
struct BallSpawnerData {
    bool firstLevelTutorialOn = false;
    bool questionMarkTutorial = false;
    bool tutorialIce = false;
    bool tutorialBlack = false;
};

/// Per-level tuning of a track's `PathMarker` (its `trackNumber` is the track's `brojStaze`).
struct PathMarkerData {
    /// Units per second along the path.
    float speed = 20.0f;
    /// Where the marker starts, in units from the path's start.
    float distanceTravelled = 0.0f;
};

/// One track: its number, pools, path and the tuning of its chain components. `BallSpeedChanger`
/// has no per-level values beyond its references, which the game wires.
struct TrackData {
    /// Track number, from 1.
    int brojStaze = 1;
    /// Pool of the track's coloured balls, and the tag they carry: "KuglaNaStazi1" or "KuglaNaStazi2".
    std::string poolName = "KuglaNaStazi1";
    /// Pool of the track's ice overlays, question-mark overlays and black balls.
    std::string icePoolName = "IcePool1";
    TrackPathData path;
    BallManagerData ballManager;
    BallSpawnerData ballSpawner;
    PathMarkerData pathMarker;
};

struct GameManagerData {
    /// Level-authoring switch: the level tool fills `levelStarSetting` from the ball count.
    bool calculateStarSetting = false;
    /// Empty: the thresholds are computed from the number of balls the level spawns.
    std::optional<LevelStarSetting> levelStarSetting;
};

struct PlayerHealthData {
    /// Balls that may reach a hole before the level is lost.
    int maxHealth = 3;
};

struct TimeKeeperData {
    /// Seconds per tick of the level clock.
    float timeToWaitForTimeTicker = 1.0f;
};

struct ScoreManagerData {
    /// Par time in seconds; each second faster earns a bonus at the win.
    int expectedSecondsToCompleteThisLevel = 120;
};

struct CannonData {
    /// Where the cannon object ("Top") stands on the playfield.
    Vector3 cannonPosition;
    /// World units from the pivot to the loaded ball.
    float cannonLength = 1.0f;
    /// Pool of regular cannon balls; always "Djule", where fired balls return.
    std::string poolName = "Djule";
};

/// A rectangle of the 1280 x 720 reference screen, in pixels from the bottom-left corner.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    /// The four corners in the touch filter's order: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> Corners() const {
        return {Vector2{x, y}, Vector2{x, y + height}, Vector2{x + width, y + height}, Vector2{x + width, y}};
    }
};

struct CannonTargetValidityData {
    ScreenRect pauseButton{1190.0f, 630.0f, 70.0f, 70.0f};
    /// Booster buttons, by default a row of five along the bottom edge.
    std::vector<ScreenRect> sidePowerUpButtons{{408.0f, 16.0f, 80.0f, 80.0f},
                                               {504.0f, 16.0f, 80.0f, 80.0f},
                                               {600.0f, 16.0f, 80.0f, 80.0f},
                                               {696.0f, 16.0f, 80.0f, 80.0f},
                                               {792.0f, 16.0f, 80.0f, 80.0f}};
    /// Relocation spots on the playfield; the first two are used.
    std::vector<Vector3> cannonMoveLocations;
    bool canCannonMove = false;
    /// Half-size in world units of the square around a spot that counts as a touch on it.
    float cannonMoveWidthTolerance = 1.0f;
};

struct CannonMoveAndShootData {
    bool moveAndShootActive = false;
};

/// One booster of the booster bar: its button (named after the event it emits), its stock text
/// (named after its save-file key) and the stock shown before the player ever owned one.
struct BoosterSlotData {
    std::string buttonName;
    std::string amountKey;
    int initialAmount = 3;
    /// The button is shown in this level.
    bool active = true;
};

struct SidePowerUpManagerData {
    /// Always the five boosters, in the bar's order: bomb, hourglass, lightning, paint, reverse.
    std::array<BoosterSlotData, 5> boosters{
        {{std::string(EventName::BombButton), std::string(PowerUpValues::bombAmount)},
         {std::string(EventName::HourGlassButton), std::string(PowerUpValues::hourGlassAmount)},
         {std::string(EventName::LighteningButton), std::string(PowerUpValues::lighteningAmount)},
         {std::string(EventName::PaintButton), std::string(PowerUpValues::paintAmount)},
         {std::string(EventName::ReverseButton), std::string(PowerUpValues::reverseAmount)}}};
};

struct PowerSpawnerData {
    /// Names of the pick-ups this level offers ("BombPowerUp", ...); empty offers none.
    std::vector<std::string> powerUpArray;
    /// Seconds between pick-ups while a chain is at its hole.
    float minWaitPowerUp = 5.0f;
    /// Seconds between pick-ups while the chains are at their starts; also the first wait.
    float maxWaitPowerUp = 15.0f;
};

struct LevelDefinition {
    /// Version of the file format the level was read from.
    int format = 1;
    /// Build index of the level, 1 to 80.
    int level = 1;
    std::string name;
    /// World 1 to 4; by default the world the level number falls in.
    int world = 1;
    LevelCameraData camera;
    /// The palette, in order.
    std::vector<BallColorData> materials;
    /// Colour of the black ball's material, `kBlackBallMaterialName`.
    Color blackBallColor{43.0f / 255.0f, 15.0f / 255.0f, 10.0f / 255.0f, 1.0f};  // #2b0f0a
    /// Tracks in track-number order: element k - 1 is track k.
    std::vector<TrackData> tracks;

    GameManagerData gameManager;
    PlayerHealthData playerHealth;
    TimeKeeperData timeKeeper;
    ScoreManagerData scoreManager;
    CannonData cannon;
    CannonTargetValidityData cannonTargetValidity;
    CannonMoveAndShootData cannonMoveAndShoot;
    SidePowerUpManagerData sidePowerUpManager;
    PowerSpawnerData powerSpawner;

    /// Hazards, enemies and bosses: each item as compact JSON text, read by its own loader.
    std::vector<std::string> hazards;
    std::vector<std::string> enemies;
    std::vector<std::string> bosses;

    /// The file (or other source) the level was read from, for messages.
    std::string sourceName;
};

}  // namespace vortex
