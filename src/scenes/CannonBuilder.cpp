#include "scenes/CannonBuilder.h"

#include "cannon/CanBall.h"
#include "cannon/Cannon.h"
#include "powerups/DeactivateLightning.h"
#include "cannon/CannonFreezeAnimation.h"
#include "cannon/CannonLedeniTopHit.h"
#include "cannon/CannonMoveAndShoot.h"
#include "cannon/CannonTargetValidity.h"
#include "cannon/PlayIceHitAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "powerups/LightiningScript.h"

#include <algorithm>
#include <string>

namespace vortex {

namespace {

constexpr std::string_view kShotPool = "Djule";
// Shots meet chain balls at the same radius the chain balls use.
constexpr float kShotRadius = 0.45f;
// The bomb always sits at scale 0.125; its collider is sized so that it touches like a ball.
constexpr float kBombRadius = kShotRadius / 0.125f;

// Balls out at once: two on the cannon and those in flight, which cross the view in about two
// seconds even at a tap every fifth of a second.
constexpr int kRegularBallPreload = 12;
constexpr int kPowerBallPreload = 2;
constexpr int kBeamPreload = 2;

const Prefab& CreateShotPrefab(Scene& scene, std::string name, std::string tag, Sprite sprite, float radius) {
    return scene.CreatePrefab(std::move(name), std::move(tag), [sprite, radius](GameObject& ball) {
        ball.AddComponent<Renderer>(nullptr, sprite);
        ball.AddComponent<CanBall>();
        ball.AddComponent<CircleCollider>(radius);
    });
}

Animator& CreateBurst(Scene& scene, std::string name, GameObject& top) {
    GameObject& burst = scene.CreateObject(std::move(name), "Untagged", &top.transform());
    burst.AddComponent<Renderer>(nullptr, Sprite::IceBurst);
    return burst.AddComponent<Animator>();
}

}  // namespace

void BuildCannon(Scene& scene, const LevelDefinition& level, GameObject& top) {
    Engine& engine = scene.engine();
    const CannonData& data = level.cannon;

    // The ball templates and their pool come first, so the cannon finds them when it starts.
    ObjectPool& pool = engine.pools.GetOrCreate(scene, kShotPool);
    // "CanBall" in the regular ball's name is how enemy projectiles recognise a cannon ball.
    const Prefab& regular = CreateShotPrefab(scene, "CanBall", "Djule", Sprite::Ball, kShotRadius);
    // "CanBomb" in the bomb's name keeps it at its fixed small scale wherever it sits.
    const Prefab& bomb = CreateShotPrefab(scene, "CanBomb", "Bomb", Sprite::Bomb, kBombRadius);
    const Prefab& paint = CreateShotPrefab(scene, "CanPaint", "Paint", Sprite::PaintBall, kShotRadius);
    // The lightning ball never flies and touches nothing: its beam is a ray query.
    const Prefab& lightning = scene.CreatePrefab("LightiningBall", "Untagged", [](GameObject& ball) {
        ball.AddComponent<Renderer>(nullptr, Sprite::LightningBall);
        ball.AddComponent<LightiningScript>();
    });
    const Prefab& beam = scene.CreatePrefab("LightiningBeam", "Untagged", [](GameObject& effect) {
        effect.AddComponent<Renderer>(nullptr, Sprite::LightningBeam);
        effect.AddComponent<DeactivateLightning>();
    });
    pool.AddTemplate(regular, kRegularBallPreload);
    pool.AddTemplate(bomb, kPowerBallPreload);
    pool.AddTemplate(paint, kPowerBallPreload);
    pool.AddTemplate(lightning, kPowerBallPreload);
    pool.AddTemplate(beam, kBeamPreload);

    // The aim reference point sits on the pivot and moves with the cannon object.
    GameObject& target = scene.CreateChild(top, "CannonTarget");

    Renderer& picture = top.AddComponent<Renderer>(nullptr, Sprite::Cannon);
    // The turret's body, where enemy shots freeze the player (the object carries the tag "Player").
    top.AddComponent<CircleCollider>(std::max(0.5f, 0.75f * data.cannonLength));

    Cannon& cannon = top.AddComponent<Cannon>();
    for (const BallColorData& colour : level.materials) cannon.listOfMaterials.push_back(scene.FindMaterial(colour.name));
    cannon.cannonLength = data.cannonLength;
    cannon.cam = &engine.camera;
    cannon.canBallPattern = &regular;
    cannon.target = &target.transform();
    cannon.poolName = data.poolName;
    cannon.bomb = &bomb;
    cannon.paint = &paint;
    cannon.lightiningBall = &lightning;
    cannon.lightiningParticleTemplate = &beam;

    const CannonTargetValidityData& touch = level.cannonTargetValidity;
    CannonTargetValidity& validity = top.AddComponent<CannonTargetValidity>();
    validity.cannonScript = &cannon;
    validity.pauseButton = touch.pauseButton;
    // The booster buttons have no scene objects of their own yet, so each counts as shown.
    for (const ScreenRect& rect : touch.sidePowerUpButtons) validity.sidePowerUpButtons.push_back({rect, nullptr});
    for (std::size_t i = 0; i < touch.cannonMoveLocations.size(); ++i) {
        GameObject& spot = scene.CreateObject("CannonMoveLocation" + std::to_string(i));
        spot.transform().SetPosition(touch.cannonMoveLocations[i]);
        validity.cannonMoveLocations.push_back(&spot.transform());
        // Only the first two spots are ever offered; the player sees where the cannon can go.
        if (touch.canCannonMove && i < 2) {
            spot.AddComponent<Renderer>(nullptr, Sprite::MoveSpot);
            const float t = touch.cannonMoveWidthTolerance;
            spot.transform().SetLocalScale({t, t, t});
        }
    }
    validity.canCannonMove = touch.canCannonMove;
    validity.cannonMoveWidthTolerance = touch.cannonMoveWidthTolerance;
    cannon.cannonTargetValidity = &validity;

    CannonMoveAndShoot& moveAndShoot = top.AddComponent<CannonMoveAndShoot>();
    moveAndShoot.moveAndShootActive = level.cannonMoveAndShoot.moveAndShootActive;
    moveAndShoot.cannonTransform = &top.transform();
    moveAndShoot.cannonScript = &cannon;
    cannon.cannonMoveAndShoot = &moveAndShoot;

    top.AddComponent<CannonFreezeAnimation>().currentCannon = &picture;
    top.AddComponent<CannonLedeniTopHit>().iceHitParticles = &CreateBurst(scene, "CannonIceHit", top);
    top.AddComponent<PlayIceHitAnimation>().iceHitParticles = &CreateBurst(scene, "IceHitBurst", top);
}

}  // namespace vortex
