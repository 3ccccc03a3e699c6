// A rotation-follow constraint: while switched on, its object takes the rotation of a source object
// turned further by a fixed offset, so an effect (the glow at a laser's origin) turns with the barrel
// that fires it. Switched off, the object keeps whatever rotation it last had.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace vortex {

class RotationFollow : public Component {
public:
    /// The object whose world rotation is followed; nothing happens without one.
    Transform* source = nullptr;
    /// Euler angles in degrees applied after the source's rotation.
    Vector3 rotationOffset;
    /// The constraint acts only while this is set.
    bool constraintActive = false;

    /// Follows the source once now (also runs every frame while active).
    void Apply();
    void Update() override { Apply(); }
};

}  // namespace vortex
