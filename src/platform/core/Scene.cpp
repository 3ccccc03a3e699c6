/*
 * Owns a scene's objects and runs their components through waking, starting, updating and
 * destruction. Attaching a component gives it a rising order number and wakes it, at once or when
 * the outermost build ends; once active it is queued for Start, and only started components are
 * updated. Two lists share that order: updateOrder_ holds the attached components, running_ the
 * ones the update pass walks. Destroyed objects leave the frame but stay owned here, which is why
 * the searches skip them.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace vortex {

Scene::Scene(Engine& engine, int buildIndex) : engine_(&engine), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Handlers run while the scene's objects all still exist, so an OnDisable can reach others.
    SwitchOffForUnload();
    // Objects go in reverse creation order so children, made after their parents, go first.
    while (!objects_.empty()) objects_.pop_back();
}

GameObject& Scene::CreateObject(std::string name, std::string tag, Transform* parent) {
    // Objects are held by pointer, so the returned reference survives growth of the list.
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), std::move(tag), nextId_++));
    GameObject& object = *objects_.back();
    if (parent) object.transform().SetParent(parent, false);
    return object;
}

GameObject& Scene::CreateChild(GameObject& parent, std::string name, Vector3 localPosition) {
    GameObject& object = CreateObject(std::move(name), "Untagged", &parent.transform());
    // Set after parenting, so the position is relative to the parent.
    object.transform().SetLocalPosition(localPosition);
    return object;
}

void Scene::SwitchOffForUnload() {
    // A second call does nothing, so an earlier switch-off and the destructor's do not disable
    // components twice.
    if (switchedOff_) return;
    switchedOff_ = true;
    // Index loop: an OnDisable may add components; those were never reported active here.
    for (std::size_t i = 0; i < updateOrder_.size(); ++i) {
        Component* c = updateOrder_[i];
        if (!c->active_) continue;
        c->SetActiveState(false);
        c->OnDisable();
    }
}

void Scene::OnActivityChanged(Component& component) {
    // RunUpdates compares this counter around each Update to learn whether its index still fits
    // the list.
    ++runningChanges_;
    const std::uint64_t order = component.order_;
    auto at = std::lower_bound(running_.begin(), running_.end(), order,
                               [](const Component* c, std::uint64_t o) { return c->order_ < o; });
    const bool listed = at != running_.end() && *at == &component;
    if (component.active_ && !listed) {
        // The list stays sorted by order: with 2, 5 and 9 running, switching on 7 puts it before
        // 9.
        running_.insert(at, &component);
    } else if (!component.active_ && listed) {
        running_.erase(at);
    }
}

void Scene::OnComponentAttached(Component& component) {
    component.order_ = nextOrder_++;
    updateOrder_.push_back(&component);
    // During a build waking is put off, so an Awake finds the finished set of objects. Otherwise
    // Awake, and OnEnable if active, run before AddComponent returns.
    if (buildDepth_ > 0) {
        toWake_.push_back(&component);
    } else {
        Wake(component);
    }
}

void Scene::Wake(Component& component) {
    if (component.awake_) return;
    // Set before Awake, so a switch made inside Awake can already report activity. The active_
    // check below then avoids a second OnEnable.
    component.awake_ = true;
    component.Awake();
    if (component.enabled_ && component.owner_->ActiveInHierarchy() && !component.active_) {
        component.SetActiveState(true);
        component.OnEnable();
        if (!component.started_) QueueStart(component);
    }
}

void Scene::EndBuild() {
    // Builds nest: at depth 2 the first call only lowers it to 1, and the second reaches 0 and
    // wakes everything. A call with no build open is ignored.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    // Index loop: an Awake may create more objects, which then wake in turn.
    for (std::size_t i = 0; i < toWake_.size(); ++i) Wake(*toWake_[i]);
    toWake_.clear();
}

void Scene::QueueStart(Component& component) {
    // One entry per component, however often it is switched before its Start.
    if (component.pendingStart_ || component.started_) return;
    component.pendingStart_ = true;
    pendingStart_.push_back(&component);
}

void Scene::RunStarts() {
    // A Start may enable other components; those start in the same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        // Cleared even when the component is skipped below, so one that is off now can be queued
        // again when it is next switched on.
        c->pendingStart_ = false;
        if (c->started_ || !c->active_ || c->owner_->IsDestroyed()) continue;
        // Set before Start, so switching off and on inside Start does not queue it again.
        c->started_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

void Scene::RunUpdates() {
    // Components added during the pass wait for the next frame (they have not started yet). An
    // Update may switch others on or off: then the walk goes on after the last one it called, so
    // each component is seen once, in creation order, as it stands when its turn comes.
    const std::uint64_t limit = nextOrder_;
    std::size_t i = 0;
    while (i < running_.size()) {
        Component* c = running_[i];
        const std::uint64_t order = c->order_;
        // The list is sorted, so everything from here on was also attached during this pass.
        if (order >= limit) break;
        if (!c->started_) {
            ++i;
            continue;
        }
        const std::uint64_t changes = runningChanges_;
        c->Update();
        if (changes == runningChanges_) {
            ++i;
        } else {
            // With 2, 5 and 9 running, suppose 5 switches 2 off. The list becomes 5, 9, and the
            // search after order 5 gives index 1, which is 9; a plain step from 1 to 2 would miss
            // it.
            i = static_cast<std::size_t>(
                std::upper_bound(running_.begin(), running_.end(), order,
                                 [](std::uint64_t o, const Component* x) { return o < x->order_; }) -
                running_.begin());
        }
    }
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyed_) return;
    // Switching off the object first also sends OnDisable to the active components below it,
    // before any of them counts as destroyed.
    object.SetActive(false);
    object.destroyed_ = true;
    // Routines end now rather than at the end of the frame, so none resumes for a destroyed owner.
    for (const auto& c : object.Components()) engine_->routines.KillOwnedBy(c.get());
    for (Transform* child : object.transform().Children()) Destroy(child->gameObject());
    toDestroy_.push_back(&object);
}

void Scene::ApplyDestroys() {
    if (toDestroy_.empty()) return;
    // Memory stays with the scene until it unloads, so references held elsewhere never dangle;
    // the object only leaves the frame.
    updateOrder_.erase(std::remove_if(updateOrder_.begin(), updateOrder_.end(),
                                      [](Component* c) { return c->owner_->IsDestroyed(); }),
                       updateOrder_.end());
    // The list only says that there is work to do; the sweep itself goes by the destroyed flag.
    toDestroy_.clear();
}

// Only records the wish; MoveKeptObjectsTo does the move. Marking twice is harmless, and why is
// written only on refusal.
bool Scene::MarkKept(GameObject& object, std::string& why) {
    if (object.destroyed_) {
        why = "it is destroyed";
        return false;
    }
    if (object.transform().Parent()) {
        why = "only an object without a parent can be kept (its children go with it)";
        return false;
    }
    if (object.pool_) {
        why = "it belongs to a pool, and pools end with their scene";
        return false;
    }
    if (std::find(kept_.begin(), kept_.end(), &object) == kept_.end()) kept_.push_back(&object);
    return true;
}

// Hands each kept tree over to the target, leaving the objects at the same addresses. It has to
// run before SwitchOffForUnload, which would otherwise disable the kept components along with the
// rest.
void Scene::MoveKeptObjectsTo(Scene& target) {
    std::vector<GameObject*> roots;
    // Takes the marks away, so an object must be marked again in the target to survive another
    // move.
    roots.swap(kept_);
    for (GameObject* root : roots) {
        // Checked again: the object may have been destroyed or parented since it was marked.
        if (root->destroyed_ || root->transform().Parent()) continue;
        std::vector<GameObject*> tree{root};
        // The list grows as it is walked, so grandchildren and deeper are collected too.
        for (std::size_t i = 0; i < tree.size(); ++i) {
            for (Transform* child : tree[i]->transform().Children()) tree.push_back(&child->gameObject());
        }
        // Creation order, so the moved objects keep their relative order in the target's frame.
        std::sort(tree.begin(), tree.end(), [](const GameObject* a, const GameObject* b) { return a->id_ < b->id_; });
        for (GameObject* object : tree) {
            auto owned = std::find_if(objects_.begin(), objects_.end(),
                                      [object](const std::unique_ptr<GameObject>& o) { return o.get() == object; });
            if (owned == objects_.end()) continue;
            target.objects_.push_back(std::move(*owned));
            objects_.erase(owned);
            object->scene_ = &target;
            // Ids and orders are renumbered from the target's counters: ids 4 and 9 moved into a
            // scene whose next id is 3 become 3 and 4.
            object->id_ = target.nextId_++;
            for (const auto& c : object->components_) {
                Component* component = c.get();
                // Taken out of this scene's lists, which hold plain pointers and would otherwise
                // go on driving the component from here.
                std::erase(updateOrder_, component);
                std::erase(running_, component);
                ++runningChanges_;
                std::erase(toWake_, component);
                std::erase(pendingStart_, component);
                component->order_ = target.nextOrder_++;
                target.updateOrder_.push_back(component);
                // Needs the new order number set above, since that decides the place in the
                // target's running list.
                if (component->active_ && component->updates_) target.OnActivityChanged(*component);
                // A Start still owed is carried over and runs in the target.
                if (component->pendingStart_) target.pendingStart_.push_back(component);
            }
            std::erase(toDestroy_, object);
        }
    }
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : objects_) {
        // The first match in list order wins when names repeat; objects that are switched off are
        // passed over.
        if (!o->destroyed_ && o->Name() == name && o->ActiveInHierarchy()) return o.get();
    }
    return nullptr;
}

GameObject* Scene::FindIncludingInactive(std::string_view name) const {
    for (const auto& o : objects_) {
        if (!o->destroyed_ && o->Name() == name) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& o : objects_) {
        if (!o->destroyed_ && o->CompareTag(tag) && o->ActiveInHierarchy()) found.push_back(o.get());
    }
    return found;
}

Prefab& Scene::CreatePrefab(std::string name, std::string tag, Prefab::Recipe recipe) {
    return prefabs_.emplace_back(std::move(name), std::move(tag), std::move(recipe));
}

Material& Scene::CreateMaterial(std::string name) {
    // Asking again for a name gives the same material, so changes to it are shared by its users.
    if (Material* existing = FindMaterial(name)) return *existing;
    return materials_.emplace_back(std::move(name));
}

Material* Scene::FindMaterial(std::string_view name) const {
    for (const Material& m : materials_) {
        if (m.Name() == name) return const_cast<Material*>(&m);
    }
    return nullptr;
}

}  // namespace vortex
