// A track's marker: it runs the track before the first ball and reports "TrackMarkerFinished",
// and runs it again after the win from where the last ball was destroyed, reporting
// "VictoryMarkerFinished". The game state at the moment of arrival decides which.
#include "chain/PathMarker.h"

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/path/PathCreator.h"
#include "wiring/EventName.h"

#include <string>

namespace vortex {

void PathMarker::Awake() {
    if (!pathCreator) return;
    pathLenght = pathCreator->path.Length();
    PlaceAt(pathCreator->path.GetPointAtDistance(distanceTravelled, EndOfPathInstruction::Stop));
}

void PathMarker::Update() {
    if (waitForPreGameAdWindow) return;
    if (!pathCreator) {
        if (!reportedMissingPath_) {
            engine().log.Write(LogSeverity::Warning, "PathMarker",
                               "marker of track " + std::to_string(trackNumber) + ": no path to run on");
            reportedMissingPath_ = true;
        }
        return;
    }
    const BezierPath& path = pathCreator->path;
    // A marker wired after it woke takes the length now.
    if (!(pathLenght > 0.0f)) pathLenght = path.Length();

    distanceTravelled += speed * engine().time.DeltaTime();
    Vector3 point = path.GetPointAtDistance(distanceTravelled, EndOfPathInstruction::Stop);
    PlaceAt(point);
    if (point == path.EndPoint() || distanceTravelled >= pathLenght) {
        const GameManager* game = GameManager::instance;
        const bool victory = game && game->gameState == GameState::Victory;
        EventBus& events = engine().events;
        if (!victory) {
            events.SetValue(EventName::TrackMarkerFinished, trackNumber);
            events.Emit(EventName::TrackMarkerFinished);
        } else {
            events.SetDataGroup(EventName::VictoryMarkerFinished, {trackNumber});
            events.Emit(EventName::VictoryMarkerFinished);
        }
        point = path.GetPointAtDistance(distanceTravelled, EndOfPathInstruction::Stop);
        gameObject().SetActive(false);
    }
    PlaceAt(point);
}

void PathMarker::PlaceAt(Vector3 pathPoint) {
    // The marker runs below the balls' plane, so it never covers a ball.
    transform().SetPosition({pathPoint.x, kTravelHeight, pathPoint.z});
}

}  // namespace vortex
