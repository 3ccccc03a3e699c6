/*
 * Reaches the scene and engine through the owning object, which must be set before those are used,
 * and turns changes of the enabled flag into activity hooks and start requests.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace vortex {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->engine(); }

RoutineId Component::StartRoutine(Routine routine) {
    return engine().routines.Start(std::move(routine), RoutineGroup::Game, this);
}

RoutineId Component::StartOwnRoutine(Routine routine) {
    return engine().routines.Start(std::move(routine), RoutineGroup::Own, this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_->ActiveInHierarchy(); }

void Component::SetActiveState(bool active) {
    active_ = active;
    if (updates_) owner_->scene().OnActivityChanged(*this);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before the component is awake only the flag is stored.
    if (!awake_) return;
    const bool shouldBeActive = enabled_ && owner_->ActiveInHierarchy();
    // Enabling under an inactive object changes no activity, so no hook runs.
    if (shouldBeActive == active_) return;
    SetActiveState(shouldBeActive);
    if (active_) {
        OnEnable();
        // Start is queued after OnEnable and skipped once the component has started.
        if (!started_) owner_->scene().QueueStart(*this);
    } else {
        OnDisable();
    }
}

}  // namespace vortex
