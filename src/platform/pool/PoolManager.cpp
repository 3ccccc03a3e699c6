#include "platform/pool/PoolManager.h"

#include "platform/core/Check.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <string>

namespace vortex {

ObjectPool& PoolManager::GetOrCreate(Scene& scene, std::string_view name) {
    if (ObjectPool* existing = Find(name)) return *existing;
    pools_.push_back(std::make_unique<ObjectPool>(scene, *log_, std::string(name)));
    return *pools_.back();
}

ObjectPool* PoolManager::Find(std::string_view name) const {
    for (const auto& p : pools_) {
        if (p->Name() == name) return p.get();
    }
    return nullptr;
}

void PoolManager::Despawn(std::string_view poolName, GameObject& object) {
    // Pools are made from the same names the code despawns into, so a missing one is our mistake.
    ObjectPool* pool = Find(poolName);
    if (!VORTEX_CHECK(pool != nullptr)) return;
    pool->Despawn(object);
}

void PoolManager::ApplyDeferredDespawns() {
    for (auto& p : pools_) p->ApplyDeferredDespawns();
}

}  // namespace vortex
