// A named pool of reusable scene objects ("Djule", "SFX", a track's balls, ...). Instances are built
// ahead of play from prefabs; spawning switches one on at a place, despawning switches it off at
// once and makes it available again at the frame's despawn point. A pool never runs dry: it grows,
// and says so once per template in the log.
#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <string>
#include <vector>

namespace vortex {

class GameObject;
class Log;
class Prefab;
class Scene;
class Transform;

class ObjectPool {
public:
    ObjectPool(Scene& scene, Log& log, std::string name) : scene_(&scene), log_(&log), name_(std::move(name)) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    const std::string& Name() const { return name_; }

    /// Registers a template and builds preload switched-off instances of it.
    void AddTemplate(const Prefab& prefab, int preload);

    /// Switches on a free instance of the template at position and rotation (world), under parent
    /// when given. Unknown templates are registered on the fly.
    GameObject& Spawn(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

    /// Switches the object off now; it becomes free again at the frame's despawn point. Objects
    /// of other pools and objects already despawned are refused with a log line.
    void Despawn(GameObject& object);

    /// True when the object came from this pool and is out (spawned, not despawned).
    bool IsSpawned(const GameObject& object) const;

    /// Objects of this pool currently out.
    int CountSpawned() const { return spawned_; }
    /// All instances, free or out.
    int CountInstances() const;

    /// Makes the objects despawned this frame free for reuse.
    void ApplyDeferredDespawns();

private:
    struct Slot {
        const Prefab* prefab;
        std::vector<GameObject*> free;
        std::vector<GameObject*> all;
        bool grewLogged = false;
    };

    Slot& SlotFor(const Prefab& prefab);
    GameObject& Build(Slot& slot);

    Scene* scene_;
    Log* log_;
    std::string name_;
    std::vector<Slot> slots_;
    std::vector<std::pair<GameObject*, std::size_t>> returning_;  // object, slot index
    int spawned_ = 0;
};

}  // namespace vortex
