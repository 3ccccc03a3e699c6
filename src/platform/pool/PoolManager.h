// The scene's object pools, by name. Pools live and die with the scene.
#pragma once

#include "platform/pool/ObjectPool.h"

#include <memory>
#include <string_view>
#include <vector>

namespace vortex {

class PoolManager {
public:
    PoolManager(Log& log) : log_(&log) {}

    /// The pool with that name, made empty if it does not exist yet.
    ObjectPool& GetOrCreate(Scene& scene, std::string_view name);
    /// The pool with that name, or nullptr.
    ObjectPool* Find(std::string_view name) const;

    /// Despawns into the named pool; logs and ignores an unknown pool.
    void Despawn(std::string_view poolName, GameObject& object);

    void ApplyDeferredDespawns();
    /// Forgets every pool (their objects belong to the scene being unloaded).
    void Clear() { pools_.clear(); }

private:
    Log* log_;
    std::vector<std::unique_ptr<ObjectPool>> pools_;
};

}  // namespace vortex
