/*
 * Recycles scene objects per prefab, so that a spawn normally costs a pop from a free list instead
 * of a build. An instance goes from its slot's free list to being out, then through returning_
 * back to free. Despawn only switches it off and queues it; until ApplyDeferredDespawns runs,
 * Spawn cannot hand it out again.
 */
#include "platform/pool/ObjectPool.h"

#include "platform/core/Check.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/pool/Prefab.h"


namespace vortex {

ObjectPool::Slot& ObjectPool::SlotFor(const Prefab& prefab) {
    for (Slot& s : slots_) {
        if (s.prefab == &prefab) return s;
    }
    slots_.push_back(Slot{&prefab, {}, {}, false});
    return slots_.back();
}

GameObject& ObjectPool::Build(Slot& slot) {
    scene_->BeginBuild();
    GameObject& object = scene_->CreateObject(slot.prefab->Name(), slot.prefab->Tag());
    object.SetActive(false);  // before any component exists, so nothing hears OnEnable
    object.pool_ = this;
    // Kept as an index because slots_ may reallocate when a template is added, which would leave a
    // pointer dangling.
    object.poolSlot_ = static_cast<std::uint32_t>(&slot - slots_.data());
    slot.prefab->Fill(object);
    scene_->EndBuild();
    slot.all.push_back(&object);
    return object;
}

void ObjectPool::AddTemplate(const Prefab& prefab, int preload) {
    Slot& slot = SlotFor(prefab);
    for (int i = 0; i < preload; ++i) slot.free.push_back(&Build(slot));
}

GameObject& ObjectPool::Spawn(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    std::size_t index = 0;
    while (index < slots_.size() && slots_[index].prefab != &prefab) ++index;
    // A new slot is appended exactly at index: with three slots the search ends at 3, and the new
    // one becomes slots_[3].
    if (index == slots_.size()) SlotFor(prefab);
    Slot& slot = slots_[index];
    GameObject* object;
    if (slot.free.empty()) {
        if (!slot.grewLogged) {
            slot.grewLogged = true;
            log_->Write(LogSeverity::Warning, "ObjectPool",
                        "pool " + name_ + " grew: no free " + prefab.Name() + " (raise its preload)");
        }
        object = &Build(slot);
    } else {
        object = slot.free.back();
        slot.free.pop_back();
    }
    ++object->generation_;
    // Parent first, then the world placement, and activation last, so components enabled by
    // SetActive already see the final place.
    object->transform().SetParent(parent, false);
    object->transform().SetPosition(position);
    object->transform().SetRotation(rotation);
    ++spawned_;
    object->SetActive(true);
    return *object;
}

bool ObjectPool::IsSpawned(const GameObject& object) const {
    return object.pool_ == this && object.ActiveSelf() && !object.IsDestroyed();
}

void ObjectPool::Despawn(GameObject& object) {
    // Only this pool's own objects come back to it: anything else is a wrong pool name in our code.
    if (!VORTEX_CHECK(object.pool_ == this)) return;
    if (!object.ActiveSelf()) return;  // already back: a second despawn of the same ball is harmless
    object.SetActive(false);
    --spawned_;
    // The ActiveSelf test above keeps a repeated despawn from queuing the object twice, which
    // would let two spawns share it.
    returning_.emplace_back(&object, object.poolSlot_);
}

int ObjectPool::CountInstances() const {
    int n = 0;
    for (const Slot& s : slots_) n += static_cast<int>(s.all.size());
    return n;
}

void ObjectPool::ApplyDeferredDespawns() {
    for (auto [object, slot] : returning_) {
        object->transform().SetParent(nullptr, true);
        slots_[slot].free.push_back(object);
    }
    returning_.clear();
}

}  // namespace vortex
