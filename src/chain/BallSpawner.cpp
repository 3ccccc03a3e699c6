// Feeds one track's chain: after the track's marker has run, one ball every spawnInterval seconds at
// the path's start, each with its colour drawn (or forced by a tutorial) and rolled for black,
// ice and question mark; also the factory for ice and question-mark overlays, the settings of a
// fresh ball and the paint power-up's replacement run.
#include "chain/BallSpawner.h"

#include "cannon/Cannon.h"
#include "chain/BallManager.h"
#include "chain/BallMovement.h"
#include "chain/BallSpeedChanger.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/path/PathCreator.h"
#include "platform/pool/Prefab.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "wiring/EventName.h"

#include <algorithm>
#include <string>

namespace vortex {

namespace {
// Overlays lie flat on the playfield, which the camera sees from above.
constexpr float kOverlayTiltDegrees = 90.0f;
// The spawn routine is held until the rear ball has rolled this far from the start.
constexpr float kRoomToSpawn = 0.99f;
constexpr std::string_view kBlackMaterialName = "LavaMaterial";
constexpr int kIceLevels = 4;
// Tutorial counts: ice and black balls end after the third, the first-template lesson after the
// fourth, and the forced question mark comes once three balls have been counted.
constexpr int kLastTutorialSpecialBall = 2;
constexpr int kLastTutorialFirstTemplateBall = 3;
// After the forced tutorial question mark, question marks come at this chance for the level.
constexpr int kChanceOfQuestionMarkAfterTutorial = 15;
}  // namespace

void BallSpawner::Start() {
    if (!ballManager) {
        engine().log.Write(LogSeverity::Warning, "ball spawner",
                           gameObject().Name() + ": no ball manager; it will not spawn");
        return;
    }
    ballPoolName = ballManager->poolName;
    builder.clear();
    builder.reserve(32);

    EventBus& events = engine().events;
    events.Subscribe(EventName::TrackMarkerFinished, [this] { OnTrackMarkerFinished(); });
    events.Subscribe(EventName::FrostBombDetonated, [this] { OnFrostBombDetonated(); });

    // Spawn as often as the chain advances by one ball, so there are no gaps at the entrance.
    ChangeSpawnInterval();

    listOfIceRatios = {ballManager->iceRatioLevel1, ballManager->iceRatioLevel2, ballManager->iceRatioLevel3,
                       ballManager->iceRatioLevel4};
    int runningSum = 0;
    for (int k = 0; k < kIceLevels; ++k) {
        runningSum += listOfIceRatios[static_cast<std::size_t>(k)];
        listOfRatiosForRandomIce[static_cast<std::size_t>(k)] = runningSum;
    }
    sumOfIceLevelRatios = runningSum;
}

void BallSpawner::PauseSpawning() { spawnerPaused = true; }

void BallSpawner::ResumeSpawning() {
    // Still held until the resume routine sees room at the start.
    spawnerPaused = true;
    StartRoutine(ResumeSpawnWaitForEnoughSpaceToSpawn());
}

void BallSpawner::ChangeSpawnInterval() {
    if (!ballManager) return;
    if (!(ballManager->refSpeed > 0.0f)) {
        engine().log.Write(LogSeverity::Warning, "BallSpawner",
                           "track " + std::to_string(ballManager->brojStaze) +
                               ": refSpeed must be above 0; spawn interval left at " + std::to_string(spawnInterval));
        return;
    }
    spawnInterval = 1.0f / ballManager->refSpeed;
}

void BallSpawner::RestartSpawnCheck() {
    if (!ballManager) return;
    if (ballManager->ballsToSpawn > 0 && !IsSpawning()) coSpawnBallsOnTrack = StartRoutine(SpawnBallsOnTrack());
}

bool BallSpawner::IsSpawning() const { return engine().routines.IsRunning(coSpawnBallsOnTrack); }

void BallSpawner::OnTrackMarkerFinished() {
    if (!ballManager || engine().events.GetInt(EventName::TrackMarkerFinished) != ballManager->brojStaze) return;
    // A second start would run two spawn loops side by side and double the rate.
    if (IsSpawning()) {
        engine().log.Write(
            LogSeverity::Error, "BallSpawner",
            "track " + std::to_string(ballManager->brojStaze) + ": marker finished again while spawning");
        return;
    }
    coSpawnBallsOnTrack = StartRoutine(SpawnBallsOnTrack());
}

Routine BallSpawner::SpawnBallsOnTrack() {
    engine().log.Write(LogSeverity::Info, {}, "pocinje ball spawn");
    if (ballManager->ballsToSpawn <= 0) co_return;
    nextSpawnDue = engine().time.GameTime();
    while (true) {
        if (spawnerPaused) {
            while (spawnerPaused) {
                // A held spawner with nothing on its track releases itself, so a track never stays held empty.
                if (ballManager->ballList.empty()) spawnerPaused = false;
                co_await WaitFrame{};
            }
            // A hold is not lateness: the next ball starts at the start.
            nextSpawnDue = engine().time.GameTime();
        }
        // The count may have dropped to 0 while held (a boss's defeat ends the track's supply).
        if (ballManager->ballsToSpawn <= 0) co_return;

        if (!SpawnBlackBallIfRandomRoll()) {
            const Prefab* chosen = nullptr;
            if (firstLevelTutorialOn) {
                chosen = ballTemplates.empty() ? nullptr : ballTemplates.front();
                ++tutorialBallsSpawned;
                if (tutorialBallsSpawned > kLastTutorialFirstTemplateBall) firstLevelTutorialOn = false;
            } else if (!ballTemplates.empty()) {
                const int pick = engine().random.RangeInt(0, static_cast<int>(ballTemplates.size()));
                chosen = ballTemplates[static_cast<std::size_t>(pick)];
            }
            GameObject* ball = SpawnFromPool(ballPoolName, chosen, ballManager->pathStart);
            BallMovement* movement = ball ? ball->GetComponent<BallMovement>() : nullptr;
            if (movement) {
                SpawnedObjectSettings(*ball, *movement, true);
                if (!SpawnIceIfRandomRoll(*movement, *ball)) SpawnQuestionMarkIfRandomRoll(*movement, *ball);
            } else {
                // Nothing to put on the track; stop rather than spin on a broken level.
                engine().log.Write(LogSeverity::Warning, "BallSpawner",
                                   "track " + std::to_string(ballManager->brojStaze) +
                                       ": no coloured ball could be spawned; spawning stops");
                co_return;
            }
        }

        if (!ballManager->ballList.empty() && ballSpeedChanger && !ballSpeedChanger->IsRushReturnPending()) {
            ballSpeedChanger->CheckIfSpeedUpLowTotalBallNumber();
        }
        if (thrusterAnimationPortal) thrusterAnimationPortal->Play("Portal");

        // Due times follow each other by whole intervals, so the rate matches the chain's speed
        // whatever the frame step; the interval read here is the one a rush may just have set.
        nextSpawnDue += spawnInterval;
        co_await WaitSeconds{static_cast<float>(std::max(0.0, nextSpawnDue - engine().time.GameTime()))};
        if (ballManager->ballsToSpawn <= 0) co_return;
    }
}

GameObject* BallSpawner::SpawnFromPool(std::string_view poolName, const Prefab* prefab, Vector3 position) {
    if (!prefab) {
        engine().log.Write(LogSeverity::Warning, "BallSpawner",
                           "track " + std::to_string(ballManager ? ballManager->brojStaze : 0) +
                               ": missing template for pool " + std::string(poolName));
        return nullptr;
    }
    ObjectPool* pool = engine().pools.Find(poolName);
    if (!pool) {
        engine().log.Write(LogSeverity::Warning, "BallSpawner",
                           "no pool named " + std::string(poolName) + " for " + prefab->Name());
        return nullptr;
    }
    return &pool->Spawn(*prefab, position, Quaternion::Identity());
}

void BallSpawner::SpawnedObjectSettings(GameObject& ball, BallMovement& movement, bool addCannonMaterial) {
    ball.SetTag(ballPoolName);
    ball.transform().SetPosition(ballManager->pathStart);
    // Appended: a spawned ball becomes the rear of the chain.
    ballManager->scriptBallList.push_back(&movement);
    ballManager->ballList.push_back(&ball);
    --ballManager->ballsToSpawn;
    movement.SetEnabled(true);
    movement.speed = ballManager->refSpeed;
    DefaultNewBallSettings(movement, addCannonMaterial);
    const float headStart = HeadStartOfLateBall();
    if (headStart > 0.0f && ballManager->pathCreator) {
        movement.distanceTravelled = headStart;
        ball.transform().SetPosition(
            ballManager->pathCreator->path.GetPointAtDistance(headStart, EndOfPathInstruction::Stop));
    }

    builder.clear();
    builder += std::to_string(ballManager->brojStaze);
    builder += movement.material ? movement.material->Name() : std::string();
    builder += std::to_string(ballManager->ballsToSpawn);
    ball.SetName(builder);
    gameObjectToSpawn = &ball;
}

float BallSpawner::HeadStartOfLateBall() const {
    const double late = engine().time.GameTime() - nextSpawnDue;
    if (!(late > 0.0)) return 0.0f;
    float headStart = static_cast<float>(late) * ballManager->refSpeed;
    // The new ball is already in the lists; the one before it is the previous rear.
    const std::size_t count = ballManager->scriptBallList.size();
    if (count >= 2) {
        const float previous = ballManager->scriptBallList[count - 2]->distanceTravelled;
        headStart = std::min(headStart, previous - 1.0f);
    }
    return std::max(headStart, 0.0f);
}

void BallSpawner::DefaultNewBallSettings(BallMovement& scriptBallMovement, bool addCannonMaterial) {
    scriptBallMovement.ovaKuglaSePrati = false;
    scriptBallMovement.distanceTravelled = 0.0f;
    if (!ballManager) return;
    scriptBallMovement.brojStaze = ballManager->brojStaze;
    scriptBallMovement.pathCreator = ballManager->pathCreator;
    if (ballManager->pathCreator) scriptBallMovement.pathEnd = ballManager->pathCreator->path.EndPoint();
    if (addCannonMaterial) {
        // One entry per ball, so the cannon only loads colours present on the tracks.
        if (ballManager->scriptCannon) {
            ballManager->scriptCannon->materialsInUse.push_back(scriptBallMovement.material);
        } else {
            engine().log.Write(
                LogSeverity::Warning, "BallSpawner",
                "track " + std::to_string(ballManager->brojStaze) + ": no cannon to tell of a new colour");
        }
    }
}

bool BallSpawner::Roll(int chance) { return engine().random.RangeInt(0, 100) > 100 - chance; }

bool BallSpawner::SpawnBlackBallIfRandomRoll() {
    if (tutorialBlack) {
        ++tutorialBallsSpawned;
        if (tutorialBallsSpawned > kLastTutorialSpecialBall) tutorialBlack = false;
    } else if (!Roll(ballManager->chanceOfBlackBall)) {
        return false;
    }
    GameObject* ball = SpawnFromPool(ballManager->icePoolName, blackBallTemplate, ballManager->pathStart);
    BallMovement* movement = ball ? ball->GetComponent<BallMovement>() : nullptr;
    if (!movement) {
        // Without a black ball a coloured one takes its turn.
        if (ball) engine().pools.Despawn(ballManager->icePoolName, *ball);
        return false;
    }
    // A black ball's colour never feeds the cannon: no shot may carry it.
    SpawnedObjectSettings(*ball, *movement, false);
    return true;
}

bool BallSpawner::SpawnIceIfRandomRoll(BallMovement& movement, GameObject& ball) {
    if (tutorialIce) {
        SpawnIce(arrayOfIceLevelTransforms[0], 1, movement, ball);
        ++tutorialBallsSpawned;
        if (tutorialBallsSpawned > kLastTutorialSpecialBall) tutorialIce = false;
        return true;
    }
    if (!Roll(ballManager->chanceOfIce)) return false;
    const int b = engine().random.RangeInt(1, sumOfIceLevelRatios + 1);
    for (int k = 1; k <= kIceLevels; ++k) {
        if (listOfRatiosForRandomIce[static_cast<std::size_t>(k - 1)] >= b) {
            SpawnIce(arrayOfIceLevelTransforms[static_cast<std::size_t>(k - 1)], k, movement, ball);
            break;
        }
    }
    // Reported even when all ratios are 0 and no level was chosen: the ball then gets neither ice
    // nor a question mark.
    return true;
}

void BallSpawner::SpawnQuestionMarkIfRandomRoll(BallMovement& movement, GameObject& ball) {
    if (questionMarkTutorial && tutorialBallsSpawned > kLastTutorialSpecialBall) {
        SpawnQuestionMark(movement, ball);
        questionMarkTutorial = false;
        ballManager->chanceOfQuestionMark = kChanceOfQuestionMarkAfterTutorial;
        return;
    }
    if (Roll(ballManager->chanceOfQuestionMark)) SpawnQuestionMark(movement, ball);
}

void BallSpawner::SpawnIce(const Prefab* transformToSpawn, int levelOfIce, BallMovement& scriptBallMovement,
                           GameObject& spawnedObject) {
    if (levelOfIce < 1 || levelOfIce > kIceLevels) {
        engine().log.Write(
            LogSeverity::Warning, "BallSpawner",
            "ice level " + std::to_string(levelOfIce) + " asked for " + spawnedObject.Name() + "; levels are 1 to 4");
        return;
    }
    if (!ballManager) return;
    GameObject* overlay = SpawnFromPool(ballManager->icePoolName, transformToSpawn, spawnedObject.transform().Position());
    if (!overlay) return;
    overlay->transform().SetRotation(Quaternion::Euler(kOverlayTiltDegrees, 0.0f, 0.0f));
    overlay->transform().SetPosition(spawnedObject.transform().Position());
    scriptBallMovement.childIce = overlay;
    scriptBallMovement.health = levelOfIce + 1;
    scriptBallMovement.hasIce = true;
}

void BallSpawner::SpawnQuestionMark(BallMovement& scriptBallMovement, GameObject& spawnedObject) {
    if (!ballManager) return;
    GameObject* overlay =
        SpawnFromPool(ballManager->icePoolName, questionMarkTemplate, spawnedObject.transform().Position());
    if (!overlay) return;
    overlay->transform().SetRotation(Quaternion::Euler(kOverlayTiltDegrees, 0.0f, 0.0f));
    overlay->transform().SetPosition(spawnedObject.transform().Position());
    scriptBallMovement.hasQuestionMark = true;
    scriptBallMovement.questionMarkChild = overlay;
}

void BallSpawner::OnFrostBombDetonated() {
    if (!ballManager) return;
    const std::size_t n = std::min(ballManager->scriptBallList.size(), ballManager->ballList.size());
    for (std::size_t i = 0; i < n; ++i) {
        BallMovement* movement = ballManager->scriptBallList[i];
        GameObject* ball = ballManager->ballList[i];
        if (!movement || !ball || movement->hasIce) continue;
        // Black balls never take ice.
        if (movement->material && movement->material->Name().find(kBlackMaterialName) != std::string::npos) continue;
        SpawnIce(arrayOfIceLevelTransforms[0], 1, *movement, *ball);
    }
}

Routine BallSpawner::ResumeSpawnWaitForEnoughSpaceToSpawn() {
    // The ball is held by identity: it may be popped or pushed off the start while we wait, and
    // then the next ball that fits the rule is watched instead.
    ObjectRef watched = TakeBallToWatchForRoom();
    while (watched.Raw()) {
        int index = watched.IsValid() ? ballManager->FindIndexOfBall(watched.Raw()) : -1;
        if (index < 0) {
            watched = TakeBallToWatchForRoom();
            if (!watched.Raw()) break;  // the chain emptied: room at once
            index = ballManager->FindIndexOfBall(watched.Raw());
        }
        if (ballManager->scriptBallList[static_cast<std::size_t>(index)]->distanceTravelled >= kRoomToSpawn) break;
        co_await WaitFrame{};
    }
    spawnerPaused = false;
    // Speed control may have restored refSpeed meanwhile.
    ChangeSpawnInterval();
    RestartSpawnCheck();
}

ObjectRef BallSpawner::TakeBallToWatchForRoom() const {
    if (!ballManager || ballManager->ballList.empty()) return ObjectRef();
    const std::vector<BallMovement*>& balls = ballManager->scriptBallList;
    int index = static_cast<int>(balls.size()) - 1;
    // A reverse may have pushed the rear behind the start: watch the rearmost ball still on the path.
    if (balls[static_cast<std::size_t>(index)]->distanceTravelled < 0.0f) {
        int found = 0;
        for (int i = index; i >= 0; --i) {
            if (balls[static_cast<std::size_t>(i)]->distanceTravelled > 0.0f) {
                found = i;
                break;
            }
        }
        index = found;
    }
    return ObjectRef(ballManager->ballList[static_cast<std::size_t>(index)]);
}

void BallSpawner::SpawnBallPaintPowerUp(const std::vector<float>& listaSacuvanihDistanci,
                                        const std::vector<Vector3>& listaSacuvanihPozicija,
                                        const std::vector<int>& listaSacuvanihIndexaUpitnika,
                                        const std::map<int, int>& iceDictionaryIndexAndLevel, int insertionIndex) {
    if (!ballManager || ballTemplates.empty()) {
        engine().log.Write(LogSeverity::Warning, "paint replacement", "no ball manager or no ball templates");
        return;
    }
    if (listaSacuvanihDistanci.size() != listaSacuvanihPozicija.size()) {
        engine().log.Write(LogSeverity::Warning, "paint replacement",
                           std::to_string(listaSacuvanihDistanci.size()) + " distances but " +
                               std::to_string(listaSacuvanihPozicija.size()) + " positions; using the shorter list");
    }
    const int count = static_cast<int>(std::min(listaSacuvanihDistanci.size(), listaSacuvanihPozicija.size()));
    const int size = static_cast<int>(ballManager->ballList.size());
    if (insertionIndex < 0 || insertionIndex > size) {
        engine().log.Write(LogSeverity::Warning, "paint replacement",
                           "insertion index " + std::to_string(insertionIndex) + " outside a chain of " +
                               std::to_string(size) + "; clamped");
        insertionIndex = std::clamp(insertionIndex, 0, size);
    }

    // One colour for the whole run; it may be the colour that was painted over.
    const int pick = engine().random.RangeInt(0, static_cast<int>(ballTemplates.size()));
    const Prefab* chosen = ballTemplates[static_cast<std::size_t>(pick)];

    std::vector<GameObject*> newBalls;
    std::vector<BallMovement*> newMovements;
    newBalls.reserve(static_cast<std::size_t>(count));
    newMovements.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        GameObject* ball = SpawnFromPool(ballManager->poolName, chosen, listaSacuvanihPozicija[at]);
        BallMovement* movement = ball ? ball->GetComponent<BallMovement>() : nullptr;
        if (!movement) continue;
        lastSpawnedObject = ball;
        ball->SetTag(ballManager->poolName);
        movement->SetEnabled(true);
        DefaultNewBallSettings(*movement, true);
        movement->distanceTravelled = listaSacuvanihDistanci[at];
        ball->transform().SetPosition(listaSacuvanihPozicija[at]);
        if (std::find(listaSacuvanihIndexaUpitnika.begin(), listaSacuvanihIndexaUpitnika.end(), i) !=
            listaSacuvanihIndexaUpitnika.end()) {
            SpawnQuestionMark(*movement, *ball);
        }
        if (auto ice = iceDictionaryIndexAndLevel.find(i); ice != iceDictionaryIndexAndLevel.end()) {
            const int level = ice->second;
            if (level >= 1 && level <= kIceLevels) {
                SpawnIce(arrayOfIceLevelTransforms[static_cast<std::size_t>(level - 1)], level, *movement, *ball);
            } else {
                engine().log.Write(LogSeverity::Warning, "paint replacement",
                                   "ice level " + std::to_string(level) + " ignored");
            }
        }
        newBalls.push_back(ball);
        newMovements.push_back(movement);
    }
    // Speeds are left to the spacing pass the caller runs next; ballsToSpawn is not touched.
    ballManager->ballList.insert(ballManager->ballList.begin() + insertionIndex, newBalls.begin(), newBalls.end());
    ballManager->scriptBallList.insert(ballManager->scriptBallList.begin() + insertionIndex, newMovements.begin(),
                                       newMovements.end());
}

}  // namespace vortex
