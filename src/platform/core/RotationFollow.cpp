/*
 * Multiplies the offset on the right of the source's rotation, so it turns about the source's own
 * axes.
 */
#include "platform/core/RotationFollow.h"

#include "platform/core/Transform.h"

namespace vortex {

void RotationFollow::Apply() {
    if (!constraintActive || source == nullptr) return;
    transform().SetRotation(source->Rotation() * Quaternion::Euler(rotationOffset));
}

}  // namespace vortex
