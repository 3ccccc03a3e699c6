// Loads scenes by build index: 0 is the main menu, n is level n. A load asked for during a frame
// happens at the end of that frame, after a full clear (every routine but the persistent ones
// killed, every subscription and payload gone, tweens, contacts and pools dropped), so the new scene
// hears nothing of the old one.
//
// Objects kept across loads (KeepAcrossLoads: the leaderboard client and its requests) move at the
// unload into the persistent scene, which the frame runs before the active one and no load clears.
// They hear no OnDisable and do not start again. What the full clear ends still ends for them:
// game and own routines (use the persistent group), subscriptions, tweens, contacts, pools and
// interface registrations.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace vortex {

class Engine;
class GameObject;
class Scene;

class SceneManager {
public:
    /// Fills a fresh scene for the build index; returns false with a reason when it cannot.
    using Builder = std::function<bool(Scene& scene, std::string& error)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void SetBuilder(Builder builder) { builder_ = std::move(builder); }
    /// Tells which build indexes have a scene (the game has levels 1 to 80, not all shipped yet).
    void SetSceneExists(std::function<bool(int buildIndex)> exists) { exists_ = std::move(exists); }
    /// True when a scene can be built for the index (every index >= 0 when no test was set).
    bool SceneExists(int buildIndex) const { return buildIndex >= 0 && (!exists_ || exists_(buildIndex)); }

    /// Asks for the scene to be loaded at the end of the current frame (the last request wins).
    void LoadScene(int buildIndex) { pendingLoad_ = buildIndex; }
    /// Loads at once; only outside a frame (start-up, tests). False with a reason on failure, and
    /// the active scene is then an empty one with that build index.
    bool LoadNow(int buildIndex, std::string* error = nullptr);

    /// Performs a requested load; called by the frame loop after its last step.
    void ApplyPendingLoad();
    bool HasPendingLoad() const { return pendingLoad_ >= 0; }

    Scene* Active() const { return active_.get(); }
    /// Build index of the active scene, -1 before the first load.
    int ActiveBuildIndex() const;

    /// Unloads the active scene after the full clear; objects marked to be kept move to the
    /// persistent scene first.
    void Unload();

    /// The scene of the objects that survive every load (build index kPersistentBuildIndex).
    Scene& Persistent() const { return *persistent_; }
    /// Keeps a root object, with its children, across scene loads: it moves to the persistent
    /// scene when the active scene unloads. Nothing happens for an object already there; a child,
    /// pooled or destroyed object is refused with a log line.
    void KeepAcrossLoads(GameObject& object);
    /// Build index reported by the persistent scene.
    static constexpr int kPersistentBuildIndex = -1;

    /// Shutdown: unloads the active scene, then destroys the persistent scene's objects (their
    /// routines end) and starts it empty.
    void UnloadAll();

private:
    Engine* engine_;
    Builder builder_;
    std::function<bool(int)> exists_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    int pendingLoad_ = -1;
};

}  // namespace vortex
