// A scene object: a named, tagged thing in the level with a transform and components. Pooled objects
// are switched off and on again rather than destroyed; each spawn bumps the generation so a holder
// of an old reference can tell that the object has since been reused.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vortex {

class Engine;
class ObjectPool;
class Scene;

class GameObject {
public:
    GameObject(Scene& scene, std::string name, std::string tag, std::uint32_t id);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    /// Own active flag.
    bool ActiveSelf() const { return activeSelf_; }
    /// Active and every parent active: the object takes part in the frame.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Switches the object on or off; its components and those of its children hear OnEnable or
    /// OnDisable where their activity changes.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const;

    /// Unique within the scene, in creation order.
    std::uint32_t Id() const { return id_; }
    /// Times the object has been handed out by its pool.
    std::uint32_t Generation() const { return generation_; }
    bool IsDestroyed() const { return destroyed_; }

    /// The pool the object belongs to, or nullptr.
    ObjectPool* Pool() const { return pool_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }

    /// The first component of type T (or derived from it), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        }
        return nullptr;
    }

    /// The first component of type T on this object or any child, depth first, or nullptr.
    template <class T>
    T* GetComponentInChildren() const {
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : transform_.Children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;
    friend class ObjectPool;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    // Brings every component's reported activity in line with the hierarchy, here and below.
    void RefreshActivity();
    // Recomputes the cached hierarchy flag here and below (after a switch or a re-parenting).
    void UpdateHierarchyFlag();

    Scene* scene_;
    std::string name_;
    std::string tag_;
    std::uint32_t id_;
    std::uint32_t generation_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // activeSelf_ here and on every parent, kept up to date
    bool destroyed_ = false;
    ObjectPool* pool_ = nullptr;
    std::uint32_t poolSlot_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

/// A reference to a scene object that notices when the object went back to its pool (or was
/// destroyed) after the reference was taken.
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(GameObject* object)
        : object_(object), generation_(object ? object->Generation() : 0) {}

    /// The object, while it is still the same spawn and active; otherwise nullptr.
    GameObject* Get() const {
        return object_ && !object_->IsDestroyed() && object_->Generation() == generation_ &&
                       object_->ActiveInHierarchy()
                   ? object_
                   : nullptr;
    }
    bool IsValid() const { return Get() != nullptr; }
    /// The object pointer as taken, whether or not it is still valid (for identity comparisons).
    GameObject* Raw() const { return object_; }

private:
    GameObject* object_ = nullptr;
    std::uint32_t generation_ = 0;
};

}  // namespace vortex
