// The hole at a track's end: it spins for ever, and each ball that falls in makes it more restless
// (its picture shakes faster and distorts more) until a long rewind calms it again.
#pragma once

#include "platform/core/Component.h"

namespace vortex {

class Material;
class Transform;

class RotateBlackHole : public Component {
public:
    /// The hole's picture, which spins; set per scene.
    Transform* blackHoleTransform = nullptr;
    bool alreadyRotating = false;
    /// Written to the material as "_ShakeUvSpeed"; 0 when calm.
    float shakeSpeed = 0.0f;
    /// Written to the material as "_DistortAmount"; 0.2 when calm.
    float distortionSpeed = 0.2f;
    /// The hole's own material instance, taken from its renderer when the scene starts.
    Material* mat = nullptr;

    /// Starts the endless spin (once).
    void OnEnable() override;
    /// Takes the material, subscribes, and writes the calm values.
    void Start() override;

    void OnKrajStaze();
    void OnLongRewind();

private:
    void WriteToMaterial();
};

}  // namespace vortex
