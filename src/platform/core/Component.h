// Base of every game component: a piece of behaviour attached to a scene object, called by the
// engine when the object is created, switched on or off, before its first frame, every frame and on
// a new trigger contact.
#pragma once

#include "platform/routines/Routine.h"

#include <cstdint>

namespace vortex {

class Engine;
class GameObject;
class Scene;
class Transform;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// Once, when the object is created (after the whole scene or prefab is built).
    virtual void Awake() {}
    /// Each time the component becomes active and enabled.
    virtual void OnEnable() {}
    /// Each time the component stops being active and enabled.
    virtual void OnDisable() {}
    /// Once, before the component's first Update.
    virtual void Start() {}
    /// Every frame while active and enabled.
    virtual void Update() {}
    /// When one of the object's trigger colliders starts touching another.
    virtual void OnTriggerEnter(GameObject& /*other*/) {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;

    bool Enabled() const { return enabled_; }
    /// Switches the component on or off; OnEnable/OnDisable run when that changes its activity.
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy: the component receives Update.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started_; }

    /// Starts a game routine owned by this component: it pauses with the game and ends when the
    /// scene changes or the object is destroyed. Its first step runs before this returns.
    RoutineId StartRoutine(Routine routine);
    /// Starts a routine of the component's own group: never paused, ends with the object or scene.
    RoutineId StartOwnRoutine(Routine routine);

protected:
    /// For components whose Update does nothing (renderers, colliders): the frame then never
    /// visits them, which matters for the thousands of pooled balls a long track carries.
    void SkipUpdates() { updates_ = false; }

private:
    friend class GameObject;
    friend class Scene;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool active_ = false;        // OnEnable ran and OnDisable has not: the state last reported
    bool pendingStart_ = false;  // queued in the scene's start list
    bool updates_ = true;        // has an Update worth calling
    std::uint64_t order_ = 0;    // creation order within the scene, for the update list
    // Records the activity change and keeps the scene's list of components to update in step.
    void SetActiveState(bool active);
};

}  // namespace vortex
