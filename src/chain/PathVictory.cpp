// Prepares a track's victory run: it keeps the distance at which the track's last ball was
// destroyed, and on the win scores a flag at each tenth of the path the chain never reached
// ("WonPointLocation") and sends the marker back to that distance.
#include "chain/PathVictory.h"

#include "chain/PathMarker.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/path/PathCreator.h"
#include "powerups/PowerUpValues.h"
#include "wiring/EventName.h"

namespace vortex {

void PathVictory::Awake() {
    if (pathMarker) {
        pathCreator = pathMarker->pathCreator;
    } else {
        engine().log.Write(LogSeverity::Warning, "victory run", gameObject().Name() + ": no marker");
    }
    EventBus& events = engine().events;
    events.Subscribe(EventName::LevelWon, [this] { OnLevelWon(); });
    events.Subscribe(EventName::PobedaNaOvomMenadzeru, [this] { OnPobedaNaOvomMenadzeru(); });
}

void PathVictory::OnPobedaNaOvomMenadzeru() {
    if (!pathMarker) return;
    const EventBus& events = engine().events;
    if (events.GetGroupInt(EventName::PobedaNaOvomMenadzeru, 0) != pathMarker->trackNumber) return;
    savedLastBallDistanceTravelled = events.GetGroupFloat(EventName::PobedaNaOvomMenadzeru, 1);
}

void PathVictory::OnLevelWon() {
    if (!pathMarker || !pathCreator) return;
    const BezierPath& path = pathCreator->path;
    const float length = path.Length();
    EventBus& events = engine().events;
    // Flags only on the stretch the chain never reached; each emit carries its own point.
    for (int i = 1; i <= PowerUpValues::FlagAmountAfterVictory; ++i) {
        const float b = (length - 1.0f) / static_cast<float>(PowerUpValues::FlagAmountAfterVictory) *
                        static_cast<float>(i);
        if (b < savedLastBallDistanceTravelled) continue;
        events.SetDataGroup(EventName::WonPointLocation, {path.GetPointAtDistance(b, EndOfPathInstruction::Stop)});
        events.Emit(EventName::WonPointLocation);
    }
    pathMarker->distanceTravelled = savedLastBallDistanceTravelled;
}

}  // namespace vortex
