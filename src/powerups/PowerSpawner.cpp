#include "powerups/PowerSpawner.h"

#include "chain/BallManager.h"
#include "chain/BallMovement.h"
#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/math/Quaternion.h"
#include "platform/path/PathCreator.h"
#include "platform/pool/ObjectPool.h"
#include "platform/pool/Prefab.h"
#include "powerups/PowerUpValues.h"
#include "scoring/SpawnPop.h"
#include "wiring/AudioStatus.h"
#include "wiring/EventName.h"

#include <algorithm>
#include <string>

namespace vortex {

namespace {

constexpr std::string_view kPickUpPool = "PowerUp";
constexpr std::string_view kSpecialEffectsObjectName = "SpecialEffects";
// Pick-ups float just above the playfield, lying flat.
constexpr float kPickUpHeight = 0.5f;
constexpr float kPickUpTiltDegrees = 90.0f;
// Where pick-ups appear before the first ball of the level has popped.
constexpr Vector3 kBeforeFirstPop{1.0f, 0.0f, 0.0f};

}  // namespace

void PowerSpawner::Start() {
    timerToSpawnPowerUp = maxWaitPowerUp;
    EventBus& events = engine().events;
    events.Subscribe(EventName::TrackMarkerFinished, [this] { OnTrackMarkerFinished(); });
    events.Subscribe(EventName::PowerUpActivated, [this] { OnPowerUpActivated(); });
    pathLenghts.clear();
    for (const PathCreator* path : pathCreator) pathLenghts.push_back(path ? path->path.Length() : 0.0f);
    if (!spawnPop) {
        const GameObject* effects = scene().Find(kSpecialEffectsObjectName);
        spawnPop = effects ? effects->GetComponent<SpawnPop>() : nullptr;
    }
}

void PowerSpawner::OnTrackMarkerFinished() {
    if (GameManager::instance) GameManager::instance->UpdateBallState(BallState::BallMovementPhase);
    if (engine().events.GetInt(EventName::TrackMarkerFinished) != 1 || powerUpArray.empty()) return;
    // One cycle per scene: a second finish of track 1's marker must not start a second stream.
    if (spawner_ && engine().routines.IsRunning(spawner_)) return;
    spawner_ = StartRoutine(PowerUpSpawner());
}

void PowerSpawner::OnPowerUpActivated() {
    // The pick-up may already be back in its pool (reused since, or a stray second report).
    if (GameObject* pickUp = spawnedPowerUp.Get()) engine().pools.Despawn(kPickUpPool, *pickUp);
    spawnedPowerUp = ObjectRef();
    powerUpExists = false;
}

float PowerSpawner::LeadingChainProgress() const {
    const GameManager* game = GameManager::instance;
    if (!game) return 0.0f;
    float progress = 0.0f;
    for (std::size_t i = 0; i < game->arrayBallManager.size(); ++i) {
        const BallManager* manager = game->arrayBallManager[i];
        if (!manager || game->IsManagerFinished(manager)) continue;
        const BallMovement* front = manager->GetFirstBallScript();
        if (!front) continue;  // an empty unfinished track counts as 0
        const float length = i < pathLenghts.size() ? pathLenghts[i] : manager->pathLenghtTotal;
        if (!(length > 0.0f)) continue;
        progress = std::max(progress, front->distanceTravelled / length);
    }
    // A ball pushed back past the start or standing at the hole is no further than either end.
    return std::clamp(progress, 0.0f, 1.0f);
}

void PowerSpawner::SendEventIfBallCloseToEnd(float progress) {
    if (progress > PowerUpValues::BallCloseToEndPercentage && !AudioStatus::heartBeatOn) {
        engine().events.Emit(EventName::BallCloseToEnd);
        AudioStatus::heartBeatOn = true;
    }
    if (progress < PowerUpValues::BallCloseToEndPercentage) AudioStatus::heartBeatOn = false;
}

Routine PowerSpawner::PowerUpSpawner() {
    co_await WaitSeconds{timerToSpawnPowerUp};
    while (true) {
        // Measured when the field is empty, so the wait reflects the danger at that moment.
        const float progress = LeadingChainProgress();
        SendEventIfBallCloseToEnd(progress);
        timerToSpawnPowerUp = maxWaitPowerUp - progress * (maxWaitPowerUp - minWaitPowerUp);
        co_await WaitSeconds{timerToSpawnPowerUp};
        while (powerUpExists) co_await WaitFrame{};
        SpawnPowerUp();
        co_await WaitFrame{};
        while (powerUpExists) co_await WaitFrame{};
    }
}

bool PowerSpawner::SpawnPowerUp() {
    ObjectPool* pool = engine().pools.Find(kPickUpPool);
    if (powerUpArray.empty() || !pool) {
        engine().log.Write(LogSeverity::Warning, "power spawner", "no pick-up pool or templates; nothing spawned");
        return false;
    }
    const int pick = engine().random.RangeInt(0, static_cast<int>(powerUpArray.size()));
    const Prefab* prefab = powerUpArray[static_cast<std::size_t>(pick)];
    if (!prefab) {
        engine().log.Write(LogSeverity::Warning, "power spawner", "a pick-up template is missing; nothing spawned");
        return false;
    }
    if (!spawnPop) spawnPop = SpawnPop::instance;
    const Vector3 popped = spawnPop ? spawnPop->locationToSpawnAt : kBeforeFirstPop;
    GameObject& pickUp = pool->Spawn(*prefab, {popped.x, kPickUpHeight, popped.z},
                                     Quaternion::Euler(kPickUpTiltDegrees, 0.0f, 0.0f));
    // Shots tell which power-up they took by the pick-up's name.
    pickUp.SetName(prefab->Name());
    spawnedPowerUp = ObjectRef(&pickUp);
    powerUpExists = true;
    return true;
}

}  // namespace vortex
