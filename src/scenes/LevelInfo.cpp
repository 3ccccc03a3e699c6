/*
 * Finds a scene's level data through its object's fixed name, even while that object is inactive.
 */
#include "scenes/LevelInfo.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace vortex {

const LevelInfo* LevelInfo::Find(const Scene& scene) {
    const GameObject* object = scene.FindIncludingInactive(kObjectName);
    return object != nullptr ? object->GetComponent<LevelInfo>() : nullptr;
}

}  // namespace vortex
