/*
 * Replaces one scene with the next: the old one is torn down, the engine's shared state is
 * cleared, and the builder fills a fresh one. A requested index waits until the frame loop applies
 * it through LoadNow, which unloads first. Objects marked as kept change owner during that unload,
 * so deleting the old scene does not delete them.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace vortex {

SceneManager::SceneManager(Engine& engine)
    : engine_(&engine), persistent_(std::make_unique<Scene>(engine, kPersistentBuildIndex)) {}

SceneManager::~SceneManager() = default;

int SceneManager::ActiveBuildIndex() const { return active_ ? active_->BuildIndex() : -1; }

void SceneManager::Unload() {
    // Switched off while the engine's facilities still hold the scene's state, so what an
    // OnDisable starts or emits is swept up by the clear.
    if (active_) {
        // Moved before the switch-off, so kept objects have left the scene when its components get
        // their OnDisable.
        active_->MoveKeptObjectsTo(*persistent_);
        active_->SwitchOffForUnload();
    }
    engine_->ClearSceneState();
    active_.reset();
}

void SceneManager::KeepAcrossLoads(GameObject& object) {
    if (&object.scene() == persistent_.get()) return;
    std::string why;
    if (!object.scene().MarkKept(object, why)) {
        engine_->log.Write(LogSeverity::Warning, "scene", object.Name() + " cannot be kept across scene loads: " + why);
    }
}

void SceneManager::UnloadAll() {
    Unload();
    for (const auto& object : persistent_->Objects()) persistent_->Destroy(*object);
    persistent_ = std::make_unique<Scene>(*engine_, kPersistentBuildIndex);
}

bool SceneManager::LoadNow(int buildIndex, std::string* error) {
    // Cleared before the build, so a load requested by the builder itself stays pending instead of
    // being wiped.
    pendingLoad_ = -1;
    Unload();
    engine_->time.StartScene();
    // Active before the builder runs, so code asking for the active scene during the build gets
    // the new one.
    active_ = std::make_unique<Scene>(*engine_, buildIndex);
    std::string reason;
    bool ok = true;
    active_->BeginBuild();
    if (!builder_) {
        reason = "no scene builder is set";
        ok = false;
    } else {
        ok = builder_(*active_, reason);
    }
    if (!ok) {
        // Never keep a half-built scene: drop what the builder made and start empty.
        engine_->ClearSceneState();
        active_ = std::make_unique<Scene>(*engine_, buildIndex);
        engine_->log.Write(LogSeverity::Error, "SceneManager",
                           "scene " + std::to_string(buildIndex) + " could not be built: " + reason);
        if (error) *error = reason;
        return false;
    }
    // Reached only after a successful build; a failed one is dropped while its wakes are still
    // deferred.
    active_->EndBuild();
    return true;
}

void SceneManager::ApplyPendingLoad() {
    if (pendingLoad_ < 0) return;
    LoadNow(pendingLoad_);
}

}  // namespace vortex
