// A template of a scene object: a name and a recipe that fills a fresh object with its components.
// Pools build their instances from prefabs, so balls, shots and effects are made before play.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace vortex {

class GameObject;

class Prefab {
public:
    using Recipe = std::function<void(GameObject&)>;

    Prefab(std::string name, std::string tag, Recipe recipe)
        : name_(std::move(name)), tag_(std::move(tag)), recipe_(std::move(recipe)) {}

    const std::string& Name() const { return name_; }
    const std::string& Tag() const { return tag_; }
    /// Adds the prefab's components (and children) to a freshly created object.
    void Fill(GameObject& object) const {
        if (recipe_) recipe_(object);
    }

private:
    std::string name_;
    std::string tag_;
    Recipe recipe_;
};

}  // namespace vortex
