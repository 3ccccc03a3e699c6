/*
 * Carries an object's on and off state down its tree and reports the changes to components. A
 * switch takes two passes: the first settles the cached flags of the whole subtree, the second
 * calls the handlers, so a handler that asks about another object below sees its new state.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"

namespace vortex {

GameObject::GameObject(Scene& scene, std::string name, std::string tag, std::uint32_t id)
    : scene_(&scene), name_(std::move(name)), tag_(std::move(tag)), id_(id), transform_(*this) {}

GameObject::~GameObject() {
    // Children are destroyed by the scene too; just unlink from the parent chain.
    transform_.SetParent(nullptr, false);
    // Walks a copy, because unparenting a child changes the list of children.
    for (Transform* child : std::vector<Transform*>(transform_.Children())) child->SetParent(nullptr, false);
}

Engine& GameObject::engine() const { return scene_->engine(); }

void GameObject::UpdateHierarchyFlag() {
    const Transform* parent = transform_.Parent();
    const bool was = activeInHierarchy_;
    // Reads the parent's cached flag, so parents must be recomputed before children. A child with
    // its own flag off stays off when its parent comes back on.
    activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (was != activeInHierarchy_ && transform_.listeners_) transform_.TellListeners(false, false);
    for (Transform* child : transform_.Children()) child->gameObject().UpdateHierarchyFlag();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // A destroyed object can be switched off but not on again.
    if (active && destroyed_) return;
    activeSelf_ = active;
    UpdateHierarchyFlag();
    RefreshActivity();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    components_.push_back(std::move(component));
    // Told last: outside a build the scene wakes the component at once, and Awake may already use
    // its owner or look it up there.
    scene_->OnComponentAttached(*components_.back());
}

void GameObject::RefreshActivity() {
    const bool hierarchyActive = ActiveInHierarchy();
    // Index loop: a handler may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.awake_) continue;  // woken later; activity is reported then
        const bool shouldBeActive = hierarchyActive && c.enabled_;
        if (shouldBeActive == c.active_) continue;
        // The state changes before the handler runs, so a nested refresh does not report the same
        // change twice.
        c.SetActiveState(shouldBeActive);
        if (shouldBeActive) {
            c.OnEnable();
            // Start is queued only until it has run once; later switches bring OnEnable alone.
            if (!c.started_) scene_->QueueStart(c);
        } else {
            c.OnDisable();
        }
    }
    for (std::size_t i = 0; i < transform_.Children().size(); ++i) {
        transform_.Children()[i]->gameObject().RefreshActivity();
    }
}

}  // namespace vortex
