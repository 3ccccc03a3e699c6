#include "enemies/WallControlScript.h"

#include "chain/BallManager.h"
#include "chain/BallMovement.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "wiring/EventName.h"

#include <algorithm>
#include <string>

namespace vortex {

void WallControlScript::Start() {
    engine().events.Subscribe(EventName::TrackMarkerFinished, [this] { OnTrackMarkerFinished(); });
}

void WallControlScript::OnTrackMarkerFinished() {
    if (indexOfFirstWallToFire >= 0 && indexOfFirstWallToFire < static_cast<int>(wall.size())) {
        if (GameObject* first = wall[static_cast<std::size_t>(indexOfFirstWallToFire)]) first->SetActive(true);
    } else {
        engine().log.Write(
            LogSeverity::Warning, "walls",
            gameObject().Name() + ": no wall " + std::to_string(indexOfFirstWallToFire) + " to switch on first");
    }
    // Every track's marker starts its own routine: with two tracks the walls change on two timers.
    StartRoutine(WallRoutine());
}

Routine WallControlScript::WallRoutine() {
    for (;;) {
        co_await WaitSeconds{static_cast<float>(engine().random.RangeInt(minRandomWaitTime, maxRandomWaitTime))};
        ChangeWalls();
    }
}

bool WallControlScript::ChangeWalls() {
    // The progress is the front ball's. An empty track has none: the walls stay as they stand
    // until the next change finds balls again.
    const BallMovement* front = ballManager ? ballManager->GetFirstBallScript() : nullptr;
    if (!front) return false;
    currentPathPercentage =
        ballManager->pathLenghtTotal > 0.0f ? front->distanceTravelled * 100.0f / ballManager->pathLenghtTotal : 0.0f;

    // The walk stops at the first range holding the progress, so a progress on the boundary of two
    // ranges belongs to the lower wall; past the last range every wall is eligible.
    float previous = 0.0f;
    for (float upTo : percentageCoveredByWallIndex) {
        ++eligibleWallAmount;
        if (currentPathPercentage >= previous && currentPathPercentage <= upTo) break;
        previous = upTo;
    }
    const int eligible = std::min(eligibleWallAmount, static_cast<int>(wall.size()));

    for (GameObject* w : wall) {
        if (w) w->SetActive(false);
    }
    const int n = engine().random.RangeInt(minWallsTurnedOn, maxWallsTurnedOn);
    for (int k = 0; k < n; ++k) {
        const int index = engine().random.RangeInt(0, eligible);
        if (index >= 0 && index < static_cast<int>(wall.size())) {
            if (GameObject* w = wall[static_cast<std::size_t>(index)]) w->SetActive(true);
        }
    }
    engine().events.Emit(EventName::WallTurnedOn);
    eligibleWallAmount = 0;
    return true;
}

}  // namespace vortex
