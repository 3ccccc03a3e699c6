#include "chain/BallMovement.h"

#include "chain/BallManager.h"

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/path/PathCreator.h"
#include "platform/render/Renderer.h"
#include "wiring/EventName.h"

namespace vortex {

namespace {
// Degrees of roll per unit of look-ahead offset, per unit of speed, per second.
constexpr float kRollFactor = 200.0f;
}  // namespace

void BallMovement::Awake() {
    if (const Renderer* renderer = gameObject().GetComponent<Renderer>()) material = renderer->material;
    health = 1;
}

void BallMovement::OnEnable() { stopSendingEvent = false; }

void BallMovement::Update() {
    WatchGap();
    const GameManager* game = GameManager::instance;
    if (game && game->ballState == BallState::BallMovementPhase) MoveAlongPath(engine().time.DeltaTime());
}

void BallMovement::WatchGap() {
    if (!ovaKuglaSePrati || distancaSaKojomSePoredim - distanceTravelled >= BallManager::kGapClosedDistance) return;
    EventBus& events = engine().events;
    events.SetValue(EventName::HoleClosed, brojStaze);
    events.Emit(EventName::HoleClosed);
    ovaKuglaSePrati = false;
}

void BallMovement::MoveAlongPath(float step) {
    if (!pathCreator) return;
    const BezierPath& path = pathCreator->path;
    distanceTravelled += speed * step;
    Transform& t = transform();
    const Vector3 position = path.GetPointAtDistance(distanceTravelled, EndOfPathInstruction::Stop, onPath_);
    t.SetPosition(position);

    // The rolling look: turn about world x and y by how the path runs one unit ahead. A ball that
    // stands still does not turn, so the work is skipped.
    const Vector3 ahead = path.GetPointAtDistance(distanceTravelled + 1.0f, EndOfPathInstruction::Loop, ahead_);
    const float aboutX = speed * ((ahead.z - position.z) * step * kRollFactor);
    const float aboutY = speed * ((ahead.x - position.x) * step * kRollFactor);
    if (aboutX != 0.0f || aboutY != 0.0f) t.Rotate({aboutX, aboutY, 0.0f}, Space::World);

    if (hasIce && childIce) childIce->transform().SetPosition(position);
    if (hasQuestionMark && questionMarkChild) questionMarkChild->transform().SetPosition(position);

    if (position == pathEnd && !stopSendingEvent) {
        EventBus& events = engine().events;
        events.SetIndexedDataGroup(EventName::KrajStaze, {{"objectOnEndPath", &gameObject()}, {"brojStaze", brojStaze}});
        events.Emit(EventName::KrajStaze);
        stopSendingEvent = true;
    }
}

}  // namespace vortex
