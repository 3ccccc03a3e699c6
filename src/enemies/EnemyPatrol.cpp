#include "enemies/EnemyPatrol.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/path/PathCreator.h"

namespace vortex {

void EnemyPatrol::Patrol() {
    if (pathCreator == nullptr) return;
    distanceTravelled += speed * engine().time.DeltaTime();
    // Loop: a closed path is circled for ever, an open one is started again from its beginning.
    const Vector3 p = pathCreator->path.GetPointAtDistance(distanceTravelled, EndOfPathInstruction::Loop);
    transform().SetPosition(p);
    if (hasHealthBar && healthBar != nullptr) healthBar->SetLocalPosition(p + healthBarOffSet);
}

}  // namespace vortex
