// The boss's frost laser. After a random pause the boss fires a beam at the front of its chain that
// sweeps laserDistance along x for laserDuration seconds: every chain ball it crosses that has no ice
// gets ice of level 1 (once per ball), and every frame it crosses the cannon freezes the player.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/routines/Routine.h"

#include <string_view>

namespace vortex {

class Animator;
class BallManager;
class BallSpawner;
class GameObject;
class LineRenderer;
class Prefab;
class Transform;

class BossShootLaser : public Component {
public:
    /// Hits one beam ray collects at most.
    static constexpr int kMaxBeamHits = 30;
    /// Name of the animation the particle effects play.
    static constexpr std::string_view kPlay = "Play";

    /// The beam template (a LineRenderer), spawned from the pool "SFX".
    const Prefab* frostBeam = nullptr;
    BallManager* ballManager = nullptr;
    /// Shortest pause between two lasers, whole seconds.
    int minRandomWait = 1;
    /// The pause is shorter than this, whole seconds.
    int maxRandomWait = 2;
    /// Seconds one laser lasts and sweeps.
    float laserDuration = 1.0f;
    /// World units the beam's end sweeps along x during one laser.
    float laserDistance = 0.0f;
    /// Offset on z of the beam's end from the front ball, world units.
    float zLaserOffset = 0.0f;
    BallSpawner* ballSpawner = nullptr;
    Transform* iceHitTransform = nullptr;
    Animator* iceHitParticles = nullptr;
    /// Texture scroll speed of the beam, repeats per second.
    float textureScrollSpeed = 8.0f;
    /// World length covered by one texture repeat.
    float textureLengthScale = 3.0f;
    GameObject* laserStart = nullptr;
    Animator* laserStartParticles = nullptr;
    LineRenderer* line = nullptr;
    /// The front ball's position when the current laser started.
    Vector3 firstPos;
    Transform* laserObject = nullptr;
    /// A laser is active.
    bool fireLaser = false;
    /// Current x of the beam's end (animated).
    float xLaser = 0.0f;
    /// z of the beam's end for the current laser.
    float zLaser = 0.0f;
    /// Seconds since the current laser started.
    float timer = 0.0f;
    /// +1 or -1: the sweep direction of the current laser.
    float direction = 1.0f;
    /// The last chain ball this beam iced.
    GameObject* previusHit = nullptr;

    /// Starts the laser routine.
    void Start() override;
    /// Advances an active laser: casts the beam, or ends the laser once laserDuration has passed.
    void Update() override;
    /// A boss switched off mid-laser takes its beam with it.
    void OnDisable() override;

    /// Casts the beam from s to e (world): freezes the player, ices chain balls, draws the line.
    void CastBeam(Vector3 s, Vector3 e);

private:
    Routine FrostLaserRoutine();
    /// Starts one laser; false when the track has no ball to aim at.
    bool FireLaser();
    void EndLaser();
    void PutIceOn(GameObject& ball);
};

}  // namespace vortex
