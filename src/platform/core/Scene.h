// One loaded scene: the main menu (build index 0) or a level (build index n). It owns its scene
// objects and materials, wakes objects once they are built, and runs the per-object steps of the
// frame (Start, Update, deferred destruction) in creation order.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"
#include "platform/pool/Prefab.h"
#include "platform/render/Material.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vortex {

class Engine;

class Scene {
public:
    Scene(Engine& engine, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return *engine_; }
    int BuildIndex() const { return buildIndex_; }

    /// Creates an active object. While a build is open (BeginBuild) its components wake when the
    /// build closes; otherwise each component wakes as it is added.
    GameObject& CreateObject(std::string name, std::string tag = "Untagged", Transform* parent = nullptr);
    /// Creates an untagged object under parent at a local position, as interface pages are built.
    GameObject& CreateChild(GameObject& parent, std::string name, Vector3 localPosition = {});

    /// Defers waking: objects made until the matching EndBuild wake together, in creation order.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    /// Queues the object (and its children) for destruction at the frame's despawn point; it is
    /// switched off at once.
    void Destroy(GameObject& object);

    /// The first active object with that name, in creation order, or nullptr.
    GameObject* Find(std::string_view name) const;
    /// The first object with that name, active or not, or nullptr.
    GameObject* FindIncludingInactive(std::string_view name) const;
    /// Every active object carrying the tag, in creation order.
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;

    /// Materials are shared by every object of one colour; found by name.
    Material& CreateMaterial(std::string name);
    Material* FindMaterial(std::string_view name) const;

    /// Templates of pooled objects live with the scene, at stable addresses.
    Prefab& CreatePrefab(std::string name, std::string tag, Prefab::Recipe recipe);
    const std::deque<Prefab>& Prefabs() const { return prefabs_; }

    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

    /// Marks a root object (with its children) to move to the scene manager's persistent scene when
    /// this scene unloads; false with a reason for a child, a pooled or a destroyed object.
    bool MarkKept(GameObject& object, std::string& why);
    /// Hands every marked object that is still alive, with its children and components, to target
    /// (appended in creation order). The objects hear nothing: no OnDisable, no second Awake/Start.
    void MoveKeptObjectsTo(Scene& target);

    /// Switches off every component that is still active, in creation order (OnDisable), as the
    /// scene is left: components that settle their accounts when switched off (the level clock's
    /// hours in the save file) get to do so. The scene manager calls it before the full clear;
    /// the destructor calls it for scenes that go another way. Runs once.
    void SwitchOffForUnload();

    // Frame steps, called by the engine's frame loop in its documented order.
    void RunStarts();
    void RunUpdates();
    void ApplyDestroys();

private:
    friend class GameObject;
    friend class Component;

    void OnComponentAttached(Component& component);
    // Keeps running_ in step with a component's activity (only for components that update).
    void OnActivityChanged(Component& component);
    void QueueStart(Component& component);
    void Wake(Component& component);

    Engine* engine_;
    int buildIndex_;
    std::uint32_t nextId_ = 1;
    int buildDepth_ = 0;
    bool switchedOff_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> updateOrder_;  // every component, in creation order
    // The active components that update, in creation order: the frame's Update pass walks only
    // these, so pooled objects waiting in their pools cost nothing.
    std::vector<Component*> running_;
    std::uint64_t runningChanges_ = 0;  // bumped on every change of running_
    std::uint64_t nextOrder_ = 1;
    std::vector<Component*> toWake_;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> toDestroy_;
    std::vector<GameObject*> kept_;  // roots to hand to the persistent scene at unload
    std::deque<Material> materials_;
    std::deque<Prefab> prefabs_;
};

}  // namespace vortex
