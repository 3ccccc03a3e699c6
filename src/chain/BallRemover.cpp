/*
 * Takes balls out of one track's chain and gives them back to their pools, keeping ballList,
 * scriptBallList and the cannon's colours in use in step. A batch removal first pops or despawns
 * its balls while they still stand in the lists, then erases them, and only then can the test for
 * an emptied track succeed. The boss's death runs through that batch path. A ball at the path's
 * end takes its own route, a routine that waits until the track is unlocked. Since event listeners
 * may change the chain midway, balls are found again by identity rather than by a remembered
 * index.
 */
#include "chain/BallRemover.h"

#include "cannon/Cannon.h"
#include "chain/BallIceHandler.h"
#include "chain/BallManager.h"
#include "chain/BallMovement.h"
#include "chain/BallSpecialCheck.h"
#include "platform/core/Check.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "powerups/PowerUpValues.h"
#include "wiring/EventName.h"

#include <algorithm>
#include <string>

namespace vortex {

namespace {
// Pops keep the front ball's progress along the path only while the chain is this short.
constexpr std::size_t kChainLengthForProgress = 24;
// Save-file key of the front ball's progress at the last pops before a track was won.
constexpr std::string_view kTrackPercentageKey = "trackPercentage";
}  // namespace

void BallRemover::Start() {
    EventBus& events = engine().events;
    events.Subscribe(EventName::KrajStaze, [this] { OnKrajStaze(); });
    events.Subscribe(EventName::BossDied, [this] { OnBossDied(); });
    events.Subscribe(EventName::PobedaNaOvomMenadzeru, [this] { OnPobedaNaOvomMenadzeru(); });
}

// Works in two passes over the noted balls. Erasing at once would shift the indexes: with 3 and 4
// listed, taking out 3 moves the old ball 4 to place 3, and index 4 would then hit the old ball 5.
// Invalid indexes are logged and skipped, and the rest of the list still goes.
void BallRemover::PopAndRemoveFromList(const std::vector<int>& lista, bool checkVictory, bool justDespawn) {
    if (!ballManager) return;
    // Note the balls first: the indexes must keep meaning the same balls while they are removed.
    struct Noted {
        GameObject* ball;
        BallMovement* movement;
    };
    std::vector<Noted> noted;
    noted.reserve(lista.size());
    for (int index : lista) {
        if (!ballManager->CheckIndexValidyOnList(index)) {
            engine().log.Write(LogSeverity::Error, "BallRemover",
                               "track " + std::to_string(ballManager->brojStaze) + ": no ball to remove at index " +
                                   std::to_string(index));
            continue;
        }
        const auto at = static_cast<std::size_t>(index);
        noted.push_back({ballManager->ballList[at], ballManager->scriptBallList[at]});
    }

    for (const Noted& entry : noted) {
        // By identity: a listener of the pop events may already have changed the chain.
        const int index = ballManager->FindIndexOfBall(entry.ball);
        if (index < 0) continue;
        // Either branch takes the colour off the cannon exactly once: the quiet one does it here,
        // the other inside RemoveBallWithPop.
        if (justDespawn) {
            RemoveFromCannon(entry.movement->material);
            if (ballSpecialCheck) ballSpecialCheck->CheckAndRemoveQuestionMarkWithoutAnimation(*entry.movement);
            DespawnFromPoolBasedOnIndex(index);
        } else {
            RemoveBallWithPop(index);
            if (ballSpecialCheck) ballSpecialCheck->CheckAndRemoveQuestionMarkWithAnimation(*entry.movement);
        }
    }

    // Ends up as the distance of the last ball noted, which for an ascending list is the rearmost:
    // 12, 11, 10 gives 10. It is read after the ball went back to its pool, so this relies on a
    // despawn leaving distanceTravelled as it was. With nothing noted it stays 0.
    float lastDistance = 0.0f;
    for (const Noted& entry : noted) {
        lastDistance = entry.movement->distanceTravelled;
        RemoveBallFromBallAndScriptList(entry.ball, entry.movement);
    }
    if (checkVictory) ProveraKrajaKugliUsledUklanjanja(lastDistance);
}

// Health is the ice level plus one, so 2 is the thinnest ice. For {5, 6, 4} with ball 4 iced, ball
// 4 loses a level and {5, 6} comes back. The chain itself does not change here; the caller passes
// the result on for popping.
std::vector<int> BallRemover::RemoveIcedBallsFromList(const std::vector<int>& lista) {
    std::vector<int> rest;
    if (!ballManager) return rest;
    rest.reserve(lista.size());
    for (int index : lista) {
        if (!ballManager->CheckIndexValidyOnList(index)) {
            engine().log.Write(LogSeverity::Error, "BallRemover",
                               "track " + std::to_string(ballManager->brojStaze) + ": no ball in the run at index " +
                                   std::to_string(index));
            continue;
        }
        if (ballManager->scriptBallList[static_cast<std::size_t>(index)]->health >= 2) {
            // An iced ball loses one level instead of popping.
            if (ballIceHandler) ballIceHandler->BallHasIceCheckAndReduce(index);
            continue;
        }
        rest.push_back(index);
    }
    std::sort(rest.begin(), rest.end());
    return rest;
}

// An empty chain alone is not a win: while ballsToSpawn is above 0 more balls are due. Callers
// must erase the ball from the lists first, or the chain never counts as empty here.
void BallRemover::ProveraKrajaKugliUsledUklanjanja(float lastBallDistanceTravelled) {
    if (!ballManager || !ballManager->ballList.empty() || ballManager->ballsToSpawn > 0) return;
    EventBus& events = engine().events;
    events.SetDataGroup(EventName::PobedaNaOvomMenadzeru, {ballManager->brojStaze, lastBallDistanceTravelled});
    events.Emit(EventName::PobedaNaOvomMenadzeru);
}

void BallRemover::RemoveBallWithPop(int zadatiIndeks) {
    // Callers look the ball up by identity just before, so the index is always current.
    if (!ballManager || !VORTEX_CHECK(ballManager->CheckIndexValidyOnList(zadatiIndeks))) return;
    const auto at = static_cast<std::size_t>(zadatiIndeks);
    GameObject& ball = *ballManager->ballList[at];
    BallMovement& movement = *ballManager->scriptBallList[at];
    // The balls of a batch stay listed until all have popped, so a batch of 3 from a chain of 26
    // samples nothing, although 23 remain. A front ball at 30 on a path of 120 gives 25 percent.
    // The length test also keeps the division from a zero path.
    if (ballManager->ballList.size() <= kChainLengthForProgress && ballManager->pathLenghtTotal > 0.0f) {
        percentageOfPath = ballManager->scriptBallList.front()->distanceTravelled * 100.0f / ballManager->pathLenghtTotal;
    }
    EventBus& events = engine().events;
    const bool spawned = ball.Name() != PowerUpValues::InsertedBallName;
    events.SetDataGroup(EventName::SpawnPopParticles,
                        {ball.transform().Position(), static_cast<Component*>(&movement), spawned});
    if (ballSpecialCheck) ballSpecialCheck->CheckAndRemoveQuestionMarksAroundPopped(zadatiIndeks);
    // Emitted before the despawn, so listeners still find the ball out of its pool.
    events.Emit(EventName::SpawnPopParticles);
    RemoveFromCannon(movement.material);
    // A listener may have moved the chain; return the ball itself, wherever it now stands.
    const int index = ballManager->FindIndexOfBall(&ball);
    if (index >= 0) {
        DespawnFromPoolBasedOnIndex(index);
    } else {
        DespawnFromPoolBasedOnObjectGetMaterial(ball);
    }
}

// The list holds one entry per coloured ball, so a colour may appear many times and only one entry
// goes: three entries of a colour become two, and the colour stays in use until its last ball
// leaves.
void BallRemover::RemoveFromCannon(const Material* material) {
    Cannon* cannon = ballManager ? ballManager->scriptCannon : nullptr;
    if (!cannon) {
        engine().log.Write(LogSeverity::Warning, "colours in use", "no cannon");
        return;
    }
    // Black balls are not among the colours in use.
    if (cannon->IndexOfMaterial(material) < 0) return;
    std::vector<Material*>& inUse = cannon->materialsInUse;
    auto it = std::find(inUse.begin(), inUse.end(), material);
    if (it == inUse.end()) {
        engine().log.Write(LogSeverity::Warning, "colours in use",
                           (material ? material->Name() : std::string("(none)")) + " is not listed");
        return;
    }
    inUse.erase(it);
}

bool BallRemover::IsObjectInRegularPoolBasedOnMaterial(const Material* material) const {
    const Cannon* cannon = ballManager ? ballManager->scriptCannon : nullptr;
    return cannon && cannon->IndexOfMaterial(material) >= 0;
}

// The pool must be the one the ball was spawned from: coloured balls come from poolName, black
// ones from icePoolName.
void BallRemover::DespawnFromPoolBasedOnIndex(int index) {
    // As for a pop: the index was looked up just before, with nothing in between that moves balls.
    if (!ballManager || !VORTEX_CHECK(ballManager->CheckIndexValidyOnList(index))) return;
    const auto at = static_cast<std::size_t>(index);
    const Material* material = ballManager->scriptBallList[at]->material;
    const std::string& pool =
        IsObjectInRegularPoolBasedOnMaterial(material) ? ballManager->poolName : ballManager->icePoolName;
    engine().pools.Despawn(pool, *ballManager->ballList[at]);
}

// Serves balls that are no longer in the lists and so have no index; the colour is read from the
// renderer instead of the movement.
void BallRemover::DespawnFromPoolBasedOnObjectGetMaterial(GameObject& ball) {
    if (!ballManager) return;
    const Renderer* renderer = ball.GetComponent<Renderer>();
    const Material* material = renderer ? renderer->material : nullptr;
    const std::string& pool =
        IsObjectInRegularPoolBasedOnMaterial(material) ? ballManager->poolName : ballManager->icePoolName;
    engine().pools.Despawn(pool, ball);
}

// The same position in both lists means the same ball, so both entries must go together. A ball
// that is already gone only causes a warning.
void BallRemover::RemoveBallFromBallAndScriptList(GameObject* ball, BallMovement* movement) {
    if (!ballManager) return;
    std::vector<GameObject*>& balls = ballManager->ballList;
    std::vector<BallMovement*>& scripts = ballManager->scriptBallList;
    auto ballIt = std::find(balls.begin(), balls.end(), ball);
    auto scriptIt = std::find(scripts.begin(), scripts.end(), movement);
    if (ballIt == balls.end() || scriptIt == scripts.end()) {
        engine().log.Write(
            LogSeverity::Warning, "BallRemover",
            "track " + std::to_string(ballManager->brojStaze) + ": removing a ball that is not in the chain");
    }
    if (ballIt != balls.end()) balls.erase(ballIt);
    if (scriptIt != scripts.end()) scripts.erase(scriptIt);
}

void BallRemover::OnKrajStaze() {
    if (!ballManager) return;
    const EventBus& events = engine().events;
    // The event reaches the removers of other tracks too; the track number picks the one that
    // acts.
    if (events.GetIndexedInt(EventName::KrajStaze, "brojStaze") != ballManager->brojStaze) return;
    GameObject* ball = events.GetIndexedObject(EventName::KrajStaze, "objectOnEndPath");
    if (!ball) {
        engine().log.Write(LogSeverity::Error, "BallRemover", "KrajStaze without a ball");
        return;
    }
    StartRoutine(RemoveBallOnPathEnd(ObjectRef(ball)));
}

void BallRemover::OnBossDied() {
    if (!ballManager) return;
    std::vector<int> all(ballManager->ballList.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    PopAndRemoveFromList(all, true, false);
}

// Saves what the last sampled pop left. Balls that fall into the hole do not update it, and it is
// 0 if no pop was sampled.
void BallRemover::OnPobedaNaOvomMenadzeru() { engine().Save().SaveFloat(kTrackPercentageKey, percentageOfPath); }

// Several balls may wait here at once, and each checks the chain anew when its turn comes.
Routine BallRemover::RemoveBallOnPathEnd(ObjectRef ball) {
    while (ballManager->smoothDampIsRunning) co_await WaitFrame{};
    // A pop or a strike may have taken the ball while the track was locked.
    GameObject* object = ball.Get();
    if (!object || ballManager->FindIndexOfBall(object) < 0) co_return;
    BallMovement* movement = object->GetComponent<BallMovement>();
    if (!movement) co_return;

    // Holds the track locked until the ball is back in its pool, including while listeners of the
    // victory event run. There is no wait in between, and each exit above comes before the lock is
    // taken, so it is always released.
    ballManager->smoothDampIsRunning = true;
    RemoveBallFromBallAndScriptList(object, movement);
    RemoveFromCannon(movement->material);
    ProveraKrajaKugliUsledUklanjanja(movement->distanceTravelled);
    if (ballSpecialCheck) ballSpecialCheck->CheckAndRemoveQuestionMarkWithoutAnimation(*movement);
    if (ballIceHandler) ballIceHandler->IceCompleteDespawn(*movement);
    DespawnFromPoolBasedOnObjectGetMaterial(*object);
    ballManager->smoothDampIsRunning = false;
}

}  // namespace vortex
