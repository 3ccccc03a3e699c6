// The ice turret: at random whole-second intervals it turns its barrel towards the start of a laser
// path and then sweeps a frost beam along that path. Chain balls the beam crosses get one layer of
// ice (once each), and a beam that crosses the cannon freezes it once. Each place the cannon can
// stand has its own beam path; a relocation of the cannon switches to the next one.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"
#include "platform/routines/Routine.h"
#include "platform/tween/TweenHandle.h"

#include <vector>

namespace vortex {

class Animator;
class BallManager;
class BallSpawner;
class LineRenderer;
class PathCreator;
class Prefab;
class RotationFollow;
class Transform;

class IceCannonScript : public Component {
public:
    /// The beam template (LineRenderer), spawned from the pool "SFX".
    const Prefab* frostBeam = nullptr;
    /// Chain owner of the track the beam ices.
    BallManager* ballManager = nullptr;
    /// Shortest pause between two turns, whole seconds.
    int minRandomWait = 0;
    /// The pause is shorter than this, whole seconds.
    int maxRandomWait = 1;
    /// Seconds one beam lasts and sweeps its path.
    float laserDuration = 0.0f;
    /// Spawner of that track, which puts the ice on.
    BallSpawner* ballSpawner = nullptr;
    /// Where the ice-hit effect is shown.
    Transform* iceHitTransform = nullptr;
    /// Played at a ball that got ice.
    Animator* iceHitParticles = nullptr;
    /// Texture repeats per second the beam's texture scrolls by.
    float textureScrollSpeed = 8.0f;
    /// World length covered by one texture repeat.
    float textureLengthScale = 3.0f;
    /// The glow at the beam's origin, shown while firing.
    GameObject* laserStart = nullptr;
    /// Played when a beam starts.
    Animator* laserStartParticles = nullptr;
    /// A beam path for each place the cannon can stand, indexed like those places.
    std::vector<PathCreator*> pathCreators;
    /// Path of the next beam.
    int pathCreatorIndex = 2;
    /// The barrel, which is turned.
    Transform* grafikaTopa = nullptr;
    /// Makes the beam's origin follow the barrel while firing.
    RotationFollow* rotationConstraint = nullptr;
    /// Line of the current beam object.
    LineRenderer* line = nullptr;
    /// The current beam object.
    Transform* laserObject = nullptr;
    /// A beam is active.
    bool fireLaser = false;
    /// Seconds since the current beam started.
    float timer = 0.0f;
    /// How far along the active path the beam's end is, world units.
    float distanceOnPath = 0.0f;
    /// Length of the active path, world units.
    float pathLenght = 0.0f;
    /// The last chain ball this beam iced (a ball back in its pool no longer counts as it).
    ObjectRef previusHit;
    /// Path of the current or last beam.
    int activeIndex = 0;
    /// The cannon has been hit by the current beam.
    bool playerHit = false;
    /// The barrel's Euler angles at the scene start (its rest position), degrees.
    Vector3 startRotation;
    /// The barrel is turning towards the path start.
    bool preFireRotation = false;
    /// Unit direction from the barrel to the path start.
    Vector3 preFireTarget;
    /// Barrel angle about y during the turn, degrees.
    float tweenRotateY = 0.0f;
    /// Barrel angle about z during the turn, degrees.
    float tweenRotateZ = 0.0f;

    /// Records the rest position, starts the turret routine and subscribes to "CannonMoved".
    void Start() override;
    /// Turns the barrel during a turn and runs the beam while it is active.
    void Update() override;
    /// Moves on to the next laser path.
    void OnCannonMoved();

    /// True while the barrel turns towards a path and the beam has not started yet.
    bool IsTurning() const { return preFireRotation; }

private:
    Routine TurretRoutine();
    void Turn();
    void FireBeam();
    void BeamStep();
    void EndBeam();
    void CastBeam(Vector3 s, Vector3 e);
    void PutIceOn(GameObject& ball);

    TweenHandle turnY_;
    TweenHandle turnZ_;
    TweenHandle sweep_;
    TweenHandle rest_;
    bool warnedNoPath_ = false;
};

}  // namespace vortex
