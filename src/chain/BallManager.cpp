/*
 * Keeps one track's chain spaced and moving, and ties it to the hit and gap-closing events. A hit
 * goes straight to the inserter, while a closed gap leads to the spacing pass once no settle is
 * running. That pass rewrites distances and speeds in place and may then start the matcher on a
 * gap. Both ball lists are read with the same index, so they must change together.
 */
#include "chain/BallManager.h"

#include "cannon/Cannon.h"
#include "chain/BallChainHandler.h"
#include "chain/BallInserter.h"
#include "chain/BallMovement.h"
#include "chain/BallSpawner.h"
#include "chain/BallSpeedChanger.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/path/PathCreator.h"
#include "wiring/EventName.h"

namespace vortex {

void BallManager::Start() {
    EventBus& events = engine().events;
    events.Subscribe(EventName::CanBallHit, [this] { OnCanBallHit(); });
    events.Subscribe(EventName::HoleClosed, [this] { OnHoleClosed(); });
    listaKugliUNizu.clear();
    if (GameObject* top = scene().Find("Top")) scriptCannon = top->GetComponent<Cannon>();
    if (!scriptCannon)
        engine().log.Write(LogSeverity::Warning, "BallManager",
                           "track " + std::to_string(brojStaze) + ": no cannon named Top");
    scriptBallList.clear();
    if (pathCreator) {
        pathStart = pathCreator->path.GetPointAtDistance(0.0f, EndOfPathInstruction::Stop);
        pathLenghtTotal = pathCreator->path.Length();
    }
}

bool BallManager::CheckIndexValidyOnList(int index) const {
    // The size is cast before subtracting, so an empty list gives -1 and rejects any index instead
    // of wrapping around.
    return index >= 0 && index <= static_cast<int>(ballList.size()) - 1;
}

BallMovement* BallManager::GetFirstBallScript() const {
    return scriptBallList.empty() ? nullptr : scriptBallList.front();
}

int BallManager::FindIndexOfBall(const GameObject* ball) const {
    for (std::size_t i = 0; i < ballList.size(); ++i) {
        if (ballList[i] == ball) return static_cast<int>(i);
    }
    return -1;
}

const Prefab* BallManager::GetSameTemplate(const Material* startingMaterial) const {
    if (!scriptCannon || !ballSpawner) return nullptr;
    const int index = scriptCannon->IndexOfMaterial(startingMaterial);
    // The cannon's colour index is reused for the templates, so both must be in the same order.
    if (index < 0 || index >= static_cast<int>(ballSpawner->ballTemplates.size())) return nullptr;
    return ballSpawner->ballTemplates[static_cast<std::size_t>(index)];
}

// Example with distances 10, 8.98, 5, 4: balls 3 and 2 run at refSpeed, ball 2 watches the gap up
// to 8.98, ball 1 stops, and ball 0 is pulled to 9.98 and stops too.
void BallManager::PodesavanjePozicijaIBrzina() {
    const int n = static_cast<int>(ballList.size());
    if (n == 0 || !ballSpeedChanger) return;
    if (n == 1) {
        ballSpeedChanger->LowPrioIndividualBallSpeedSet(0, refSpeed);
        return;
    }
    bool gapSeen = false;
    int attractionIndex = -1;
    // From the rear to the front, so a touching run is re-spaced from its rearmost ball forward.
    for (int i = n - 1; i >= 1; --i) {
        BallMovement& ball = *scriptBallList[static_cast<std::size_t>(i)];
        BallMovement& front = *scriptBallList[static_cast<std::size_t>(i - 1)];
        ballSpeedChanger->LowPrioIndividualBallSpeedSet(i, gapSeen ? 0.0f : refSpeed);
        const float d = front.distanceTravelled - ball.distanceTravelled;
        if (d <= kTouchingDistance) {
            ball.ovaKuglaSePrati = false;
            // Overlaps land here too. The moved ball is the rear one of the next pair, so a
            // correction carries on through the run.
            front.distanceTravelled = ball.distanceTravelled + 1.0f;
        } else {
            ball.ovaKuglaSePrati = true;
            // A snapshot is enough because the ball ahead of a gap gets speed 0.
            ball.distancaSaKojomSePoredim = front.distanceTravelled;
            gapSeen = true;
            // Overwritten on the way forward, so the frontmost gap between equal colours wins.
            if (ball.material == front.material) attractionIndex = i;
        }
    }
    BallMovement& first = *scriptBallList[0];
    const BallMovement& second = *scriptBallList[1];
    // The loop sets no speed for index 0; it stops unless it touches the second ball, whose speed
    // it then shares.
    ballSpeedChanger->LowPrioIndividualBallSpeedSet(0, 0.0f);
    if (first.distanceTravelled - second.distanceTravelled <= kTouchingDistance) {
        first.distanceTravelled = second.distanceTravelled + 1.0f;
        ballSpeedChanger->LowPrioIndividualBallSpeedSet(0, second.speed);
    }
    if (attractionIndex != -1 && ballChainHandler) ballChainHandler->StartAnimacijaChainovanja(attractionIndex, true);
}

void BallManager::OnCanBallHit() {
    if (ballInserter) ballInserter->StartHitRoutine();
}

void BallManager::OnHoleClosed() {
    // The event's value is a track number, so gaps on other tracks are ignored.
    if (engine().events.GetInt(EventName::HoleClosed) == brojStaze) StartRoutine(AfterOnHoleClosed());
}

Routine BallManager::AfterOnHoleClosed() {
    while (smoothDampIsRunning) co_await WaitFrame{};
    PodesavanjePozicijaIBrzina();
}

}  // namespace vortex
