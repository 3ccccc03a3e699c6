// Feeds one track's chain from the path's start: once the track's marker has run it spawns a ball
// every spawnInterval seconds until ballsToSpawn reaches 0, picks each colour and rolls for black
// balls, ice and question marks. It is also the factory for overlays, new-ball settings and the
// replacement run of the paint power-up.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"
#include "platform/routines/Routine.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vortex {

class Animator;
class BallIceHandler;
class BallManager;
class BallMovement;
class BallSpeedChanger;
class GameObject;
class Prefab;

class BallSpawner : public Component {
public:
    /// One coloured-ball template per colour, parallel to the cannon's listOfMaterials.
    std::vector<const Prefab*> ballTemplates;
    /// Ice overlays for ice levels 1 to 4.
    std::array<const Prefab*, 4> arrayOfIceLevelTransforms{};
    BallManager* ballManager = nullptr;
    BallSpeedChanger* ballSpeedChanger = nullptr;
    BallIceHandler* ballIceHandler = nullptr;
    /// The black ball (material "LavaMaterial").
    const Prefab* blackBallTemplate = nullptr;
    const Prefab* questionMarkTemplate = nullptr;
    /// Portal animation at the track's start, played on each spawn.
    Animator* thrusterAnimationPortal = nullptr;
    /// Tutorial switches, set per level; each turns itself off after its first balls.
    bool firstLevelTutorialOn = false;
    bool questionMarkTutorial = false;
    bool tutorialIce = false;
    bool tutorialBlack = false;
    /// Reused to compose ball names.
    std::string builder;
    /// Seconds between two spawns; 1 / refSpeed.
    float spawnInterval = 1.0f;
    bool spawnerPaused = false;
    std::string ballPoolName;
    GameObject* gameObjectToSpawn = nullptr;
    RoutineId coSpawnBallsOnTrack;
    std::array<int, 4> listOfIceRatios{};
    std::array<int, 4> listOfRatiosForRandomIce{};
    int sumOfIceLevelRatios = 0;
    int tutorialBallsSpawned = 0;
    /// The last ball created by the paint replacement.
    GameObject* lastSpawnedObject = nullptr;
    /// Game time at which the next ball is due. Frames rarely end exactly on it, so a ball that
    /// comes out late starts as far along as it would have rolled since then.
    double nextSpawnDue = 0.0;

    /// Copies the track's pool name, subscribes, sets the interval and builds the ice tables.
    void Start() override;

    /// Holds the spawn routine before its next ball.
    void PauseSpawning();
    /// Keeps the spawner held until the rear ball is 0.99 from the start, then releases it.
    void ResumeSpawning();
    /// spawnInterval = 1 / refSpeed (seconds): spawned balls come out touching.
    void ChangeSpawnInterval();
    /// Starts the spawn routine if balls are left to spawn and it is not running.
    void RestartSpawnCheck();
    /// Makes a pooled ball a fresh ball of this track; optionally adds its colour to the cannon's
    /// colours in use.
    void DefaultNewBallSettings(BallMovement& scriptBallMovement, bool addCannonMaterial);
    /// Puts ice of that level (1-4) on a ball, with the given overlay template.
    void SpawnIce(const Prefab* transformToSpawn, int levelOfIce, BallMovement& scriptBallMovement,
                  GameObject& spawnedObject);
    /// Puts a question-mark overlay on a ball.
    void SpawnQuestionMark(BallMovement& scriptBallMovement, GameObject& spawnedObject);
    /// Creates the paint power-up's replacement run at insertionIndex.
    void SpawnBallPaintPowerUp(const std::vector<float>& listaSacuvanihDistanci,
                               const std::vector<Vector3>& listaSacuvanihPozicija,
                               const std::vector<int>& listaSacuvanihIndexaUpitnika,
                               const std::map<int, int>& iceDictionaryIndexAndLevel, int insertionIndex);

    /// Starts spawning when this track's marker has run.
    void OnTrackMarkerFinished();
    /// Ices (level 1) every ball of the track that has no ice and is not black.
    void OnFrostBombDetonated();

    /// True while the spawn routine runs.
    bool IsSpawning() const;

private:
    Routine SpawnBallsOnTrack();
    Routine ResumeSpawnWaitForEnoughSpaceToSpawn();
    void SpawnedObjectSettings(GameObject& ball, BallMovement& movement, bool addCannonMaterial);
    /// Where a ball spawned now starts: the distance it would have rolled since it was due, never
    /// closer than one ball width behind the rear ball.
    float HeadStartOfLateBall() const;
    bool SpawnBlackBallIfRandomRoll();
    bool SpawnIceIfRandomRoll(BallMovement& movement, GameObject& ball);
    void SpawnQuestionMarkIfRandomRoll(BallMovement& movement, GameObject& ball);
    /// A roll of r from [0, 100) that succeeds when r > 100 - chance.
    bool Roll(int chance);
    /// A ball or overlay of prefab from the named pool at position, or nullptr (logged).
    GameObject* SpawnFromPool(std::string_view poolName, const Prefab* prefab, Vector3 position);
    /// The ball whose distance from the start tells when a new ball fits: the rear one, or the
    /// rearmost one still on the path when a reverse pushed the rear behind the start.
    ObjectRef TakeBallToWatchForRoom() const;
};

}  // namespace vortex
