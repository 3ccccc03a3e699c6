/*
 * A press passes the pause, freeze, tutorial and target checks in Update, then goes to the sliding
 * mode or to a shot. A shot settles the aim angle, sends off the loaded ball or its beam, moves
 * the waiting ball up to the muzzle and spawns a new waiting one. Booster handlers replace only
 * the loaded ball. Both balls are placed from cannonPosition, cannonLength and cannonAngle, so the
 * angle has to be computed before a ball is placed. A failed spawn leaves a slot null, which the
 * methods that use the slots test for.
 */
#include "cannon/Cannon.h"

#include "audio/ThrusterAnimation.h"
#include "cannon/CanBall.h"
#include "cannon/ShotStops.h"
#include "cannon/CannonMoveAndShoot.h"
#include "cannon/CannonTargetValidity.h"
#include "chain/BallManager.h"
#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/pool/Prefab.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "powerups/LightiningScript.h"
#include "powerups/PowerUpValues.h"
#include "wiring/EventName.h"

#include <algorithm>
#include <cmath>

namespace vortex {

namespace {

// Every shot, power ball and beam effect comes from and returns to this pool.
constexpr std::string_view kShotPool = "Djule";
constexpr std::string_view kBombTag = "Bomb";
constexpr std::string_view kPaintTag = "Paint";
constexpr std::string_view kBombNameMark = "CanBomb";
constexpr float kBombScale = 0.125f;
// 180 divided by pi: atan2 gives radians, while the stored angles and those passed to Euler are in
// degrees.
constexpr float kRadToDeg = 57.29578f;
// How far out a shot's target point lies: well beyond any view.
constexpr float kShotReach = 1000.0f;
// World distance under which two points count as one.
constexpr float kSameSpot = 1e-3f;

}  // namespace

void Cannon::Start() {
    EventBus& events = engine().events;
    events.Subscribe(EventName::BombPowerUpActivated, [this] { OnBombPowerUpActivated(); });
    events.Subscribe(EventName::PaintPowerUpActivated, [this] { OnPaintPowerUpActivated(); });
    events.Subscribe(EventName::LightiningPowerUpActivated, [this] { OnLightiningPowerUpActivated(); });
    events.Subscribe(EventName::GamePaused, [this] { OnGamePaused(); });
    events.Subscribe(EventName::GameStarted, [this] { OnGameStarted(); });
    events.Subscribe(EventName::FreezePlayer, [this] { OnFreezePlayer(); });
    events.Subscribe(EventName::UnfreezePlayer, [this] { OnUnfreezePlayer(); });
    events.Subscribe(EventName::LevelOneTutorialFreeze, [this] { OnLevelOneTutorialFreeze(); });
    // Nothing in the game emits "CanBallFired": every shot already turns the barrel. The handler
    // stays for a playfield surface that may want to turn the cannon without firing.
    events.Subscribe(EventName::CanBallFired, [this] { OnFiredCanBall(); });

    // A fresh list for this scene; chain balls add to it as they arrive on the tracks.
    materialsInUse.clear();

    if (!cam) cam = &engine().camera;
    cannonPosition = transform().Position();
    // Aiming measures the touch in pixels from this point; without a target the pivot itself
    // serves.
    const Vector2 screen = cam->WorldToScreen(target ? target->Position() : cannonPosition);
    objectPos = {screen.x, screen.y, 0.0f};

    // The view is centred on the camera's centre; these are its half sizes in world units.
    screenHeight = cam->ViewHeight() * 0.5f;
    // The half width follows from the half height and the fixed reference shape, not from the
    // camera's own width.
    screenWidth = screenHeight * Camera::kReferenceWidth / Camera::kReferenceHeight;

    // objectPos must be set by now, since the barrel and both balls are aimed from it. The loaded
    // ball is made first, so it is the one that takes the tutorial's colour.
    OnFiredCanBall();
    ChooseNextCanBall();
    ChooseSecondCanBall();
}

void Cannon::Update() {
    FollowPointer();
    // A press during a pause or freeze is dropped, not remembered, so nothing fires when the flag
    // clears.
    if (!engine().input.PointerWentDown() || stopInputBecausePause || stopInputBecauseFreeze) return;

    if (tutorialLevelOneFreeze) {
        if (!cannonTargetValidity || !cannonTargetValidity->CannonFireTutorialValidity()) return;
        // Cleared before the callback and the event, so code that runs in them no longer finds the
        // cannon held by the lesson.
        tutorialLevelOneFreeze = false;
        cannonTargetValidity->OnTutorialComplete();
        engine().events.Emit(EventName::TutorialComplete);
        // The same touch now acts like any other.
    }

    // A true answer ends the handling without a shot; false, or having no validity component, lets
    // the press through.
    if (cannonTargetValidity && cannonTargetValidity->CheckIfShouldFireOnClickedLocation()) return;

    if (MoveAndShootActive()) {
        cannonMoveAndShoot->MoveAndShootMethod();
        return;
    }
    LaunchAttack();
}

// Compares pointers, so two materials that look alike still differ; of duplicates the first index
// is returned.
int Cannon::IndexOfMaterial(const Material* material) const {
    auto it = std::find(listOfMaterials.begin(), listOfMaterials.end(), material);
    return it == listOfMaterials.end() ? -1 : static_cast<int>(it - listOfMaterials.begin());
}

bool Cannon::MoveAndShootActive() const { return cannonMoveAndShoot && cannonMoveAndShoot->moveAndShootActive; }

Vector3 Cannon::TouchPosition() const {
    const Vector2 touch = engine().input.PointerPosition();
    return {touch.x, touch.y, 0.0f};  // a touch has no depth
}

// --- aiming ---

bool Cannon::AimsFreely() const {
    return !stopInputBecausePause && !stopInputBecauseFreeze && !tutorialLevelOneFreeze && !MoveAndShootActive();
}

void Cannon::FollowPointer() {
    const Input& input = engine().input;
    if (!input.PointerHovers() || !AimsFreely()) return;
    const Vector2 at = input.PointerPosition();
    // An unmoved pointer leaves the aim alone, so after MoveCannon the old angle holds until the
    // pointer moves or a shot is fired.
    if (at.x == followedPointer_.x && at.y == followedPointer_.y) return;
    followedPointer_ = at;
    // The angle comes first because both placements read cannonAngle; the barrel works its own
    // angle out from the touch.
    CannonAngleCalculate();
    NextCanBallPositioning();
    SecondCanBallPositioning();
    OnFiredCanBall();
}

Cannon::AimLine Cannon::AimLineNow() const {
    AimLine line;
    line.from = nextCanBallToFire ? nextCanBallToFire->transform().Position() : cannonPosition;
    // The real shot takes its direction from the same function, so the line shown and the flight
    // agree.
    const Vector3 d = ShotDirection();
    // Out to the view's edge: the ball is dropped there.
    float reach = kShotReach;
    // Shortens reach to where one coordinate meets the edge it heads for. With p = 2 and half =
    // 10, v = 0.5 gives (10 - 2) / 0.5 = 16 and v = -0.5 gives (-10 - 2) / -0.5 = 24. A nearly
    // zero v is skipped, as that edge is never met and the division would blow up.
    auto toEdge = [&reach](float p, float v, float half) {
        if (v > 1e-6f) reach = std::min(reach, (half - p) / v);
        if (v < -1e-6f) reach = std::min(reach, (-half - p) / v);
    };
    toEdge(line.from.x, d.x, screenWidth);
    toEdge(line.from.z, d.z, screenHeight);
    // A muzzle already past the edge it faces gives a negative distance; zero keeps the line from
    // running backwards.
    reach = std::max(reach, 0.0f);
    if (nextCanBallToFire) {
        // The search ends at the view's edge, so an object beyond it cannot count as touched.
        const ShotStops::Stop stop = ShotStops::First(engine().physics, *nextCanBallToFire, d, reach);
        if (stop.object) {
            reach = stop.distance;
            line.touches = true;
        }
    }
    line.to = line.from + d * reach;
    return line;
}

Vector3 Cannon::ShotDirection() const {
    const Camera& camera = cam ? *cam : engine().camera;
    const Vector3 touch = TouchPosition();
    const Vector3 w = camera.ScreenToWorld({touch.x, touch.y});
    const Vector3 from = nextCanBallToFire ? nextCanBallToFire->transform().Position() : cannonPosition;
    // Height is left out so that the shot stays level, whatever the y of the ball and of the
    // touched point.
    Vector3 d{w.x - from.x, 0.0f, w.z - from.z};
    // With the muzzle 1 unit out along +x and a touch at 0.5, the ball would measure -0.5, but the
    // pivot measures +0.5, which points outwards.
    const Vector3 fromPivot{w.x - cannonPosition.x, 0.0f, w.z - cannonPosition.z};
    // A touch between the pivot and the muzzle would send the ball backwards.
    if (fromPivot.Magnitude() <= cannonLength + kSameSpot) d = fromPivot;
    if (d.Magnitude() < kSameSpot) {
        // The touch lies on the point it is measured from, so there is nothing to normalise. The
        // last aim angle is used, with screen x and y standing for world x and z.
        const float theta = cannonAngle * kDeg2Rad;
        return {std::cos(theta), 0.0f, std::sin(theta)};
    }
    return d.Normalized();
}

// A touch 100 pixels right of and 100 above objectPos gives 45 degrees; results run from -180 to
// 180.
void Cannon::CannonAngleCalculate() {
    const Vector3 touch = TouchPosition();
    const float dx = touch.x - objectPos.x;
    const float dy = touch.y - objectPos.y;
    mousePos = {dx, dy, touch.z};
    cannonAngle = std::atan2(dy, dx) * kRadToDeg;
}

void Cannon::OnFiredCanBall() {
    const Vector3 touch = TouchPosition();
    const float dx = touch.x - objectPos.x;
    const float dy = touch.y - objectPos.y;
    mousePos = {dx, dy, touch.z};
    // Straight up, an offset of (0, 100), gives -90, and the 90 added below makes the turn 0; an
    // offset of (100, 100) gives -45 and a turn of 45.
    angle = std::atan2(-dy, dx) * kRadToDeg;
    transform().SetRotation(Quaternion::Euler(-90.0f, 0.0f, angle + 90.0f));
}

// --- placing the balls ---

void Cannon::NextCanBallPositioning() {
    if (!nextCanBallToFire) return;
    const float theta = cannonAngle * kDeg2Rad;
    const float l = cannonLength;
    // At 90 degrees with length 1 the ball sits 1 unit from the pivot along +z, which is up the
    // screen.
    nextCanBallToFire->transform().SetPosition(cannonPosition +
                                               Vector3{l * std::cos(theta), 0.0f, l * std::sin(theta)});
    ChangeScale(Vector3::One(), nextCanBallToFire);
}

void Cannon::SecondCanBallPositioning() {
    if (!secondCanBallToFire) return;
    const float theta = cannonAngle * kDeg2Rad;
    const float l = cannonLength;
    // Subtracting puts the ball opposite the muzzle: at angle 0 with length 1 it sits 0.5 units
    // from the pivot along -x.
    secondCanBallToFire->transform().SetPosition(
        cannonPosition - Vector3{0.5f * l * std::cos(theta), 0.0f, 0.5f * l * std::sin(theta)});
    ChangeScale(secondCanBallScale, secondCanBallToFire);
}

void Cannon::ChangeScale(Vector3 scaleToSet, GameObject* objectToChange) {
    if (!objectToChange) return;
    // The mark may stand anywhere in the name, so a name with a prefix or suffix still counts as a
    // bomb.
    const bool isBomb = objectToChange->Name().find(kBombNameMark) != std::string::npos;
    objectToChange->transform().SetLocalScale(isBomb ? Vector3{kBombScale, kBombScale, kBombScale} : scaleToSet);
}

// --- loading ---

Material* Cannon::GetRandomMaterial() {
    Random& random = engine().random;
    const int n = static_cast<int>(materialsInUse.size());
    if (n <= 0) {
        if (listOfMaterials.empty()) {
            engine().log.Write(LogSeverity::Warning, "cannon", "the level has no colours; the ball stays colourless");
            return nullptr;
        }
        // Start empties the in-use list just before loading, so the opening balls get their random
        // colour here.
        return listOfMaterials[static_cast<std::size_t>(random.RangeInt(0, static_cast<int>(listOfMaterials.size())))];
    }
    // Duplicates give the weighting: with two red entries and one blue, red comes up two times in
    // three. RangeInt has to exclude its upper bound, since index n is past the end.
    return materialsInUse[static_cast<std::size_t>(random.RangeInt(0, n))];
}

// Returns nullptr after a warning when the template or the pool is missing. The ball appears at
// the pivot, so the caller still has to place it.
GameObject* Cannon::SpawnBall(const Prefab* prefab, std::string_view pool) {
    ObjectPool* from = engine().pools.Find(pool);
    if (!prefab || !from) {
        engine().log.Write(
            LogSeverity::Warning, "cannon",
            "no " + std::string(prefab ? "pool " + std::string(pool) : "ball template") + " to load from");
        return nullptr;
    }
    return &from->Spawn(*prefab, cannonPosition, Quaternion::Identity());
}

void Cannon::SpawnNextCanBall() {
    nextCanBallToFire = SpawnBall(canBallPattern, poolName);
    // The random colour is drawn even for the tutorial's ball, so the draws that follow are the
    // same with and without the tutorial.
    Material* colour = GetRandomMaterial();
    if (firstLevelTutorial) {
        firstLevelTutorial = false;
        if (!listOfMaterials.empty()) colour = listOfMaterials[0];
    }
    // The colour is written even when it is null, so a reused ball cannot keep an earlier one.
    if (Renderer* renderer = nextCanBallToFire ? nextCanBallToFire->GetComponent<Renderer>() : nullptr) {
        renderer->material = colour;
    }
}

void Cannon::SpawnSecondBall() {
    secondCanBallToFire = SpawnBall(canBallPattern, poolName);
    Material* colour = GetRandomMaterial();
    if (Renderer* renderer = secondCanBallToFire ? secondCanBallToFire->GetComponent<Renderer>() : nullptr) {
        renderer->material = colour;
    }
}

void Cannon::ChooseNextCanBall() {
    SpawnNextCanBall();
    CannonAngleCalculate();
    NextCanBallPositioning();
    FollowLoadedLightningBall();
}

void Cannon::ChooseSecondCanBall() {
    SpawnSecondBall();
    CannonAngleCalculate();
    SecondCanBallPositioning();
}

// A lightning ball that is swapped to the waiting place, moved up to the muzzle, or replaced by a
// bomb or paint ball takes the flag with it: the flag is set exactly when the loaded ball is a
// lightning ball, so the next shot never asks a plain ball for a beam.
void Cannon::FollowLoadedLightningBall() {
    lightiningIsSelected = nextCanBallToFire && nextCanBallToFire->GetComponent<LightiningScript>() != nullptr;
}

// --- firing ---

void Cannon::LaunchAttack() {
    if (auto* thrusters = gameObject().GetComponent<ThrusterAnimation>()) thrusters->ActivateAnimation();
    LaunchCanBall();
    OnFiredCanBall();
}

void Cannon::LaunchCanBall() {
    // The angle may date from an earlier touch, so the ball is first brought round to this one;
    // the shot then starts from that place.
    CannonAngleCalculate();
    NextCanBallPositioning();
    if (!lightiningIsSelected) {
        ScriptCanBallForNewBall();
        // The fired ball looks after itself from here and returns to the pool on its own. Until
        // ChooseSecondCanBall runs, both pointers name the same ball, and CannonFired listeners
        // see them so.
        nextCanBallToFire = secondCanBallToFire;
        engine().events.Emit(EventName::CannonFired);
    } else {
        SpawnAndPositionLightining();
        nextCanBallToFire = secondCanBallToFire;
    }
    FollowLoadedLightningBall();
    // Moves the former waiting ball to the muzzle and brings it from scale 0.4 to full size; a
    // bomb keeps its own scale.
    NextCanBallPositioning();
    ChooseSecondCanBall();
}

void Cannon::ScriptCanBallForNewBall() {
    if (!nextCanBallToFire) return;
    CanBall* ball = nextCanBallToFire->GetComponent<CanBall>();
    if (!ball) {
        engine().log.Write(LogSeverity::Warning, "cannon",
                           "the loaded ball " + nextCanBallToFire->Name() + " cannot fly; it is dropped");
        // LaunchCanBall overwrites nextCanBallToFire right after this, so the pointer to the
        // returned ball is not kept.
        engine().pools.Despawn(kShotPool, *nextCanBallToFire);
        return;
    }
    // A point far out along the line through the touched point: the ball flies straight through it
    // until it leaves the view or hits something, wherever the cannon stands and the camera looks.
    ball->targetCanBall = nextCanBallToFire->transform().Position() + ShotDirection() * kShotReach;
    // Until this is set the ball neither moves nor reacts to contacts.
    ball->firedCanBall = true;
    ball->speedCanBall = PowerUpValues::CanBallDefaultSpeed;
}

void Cannon::SpawnAndPositionLightining() {
    LightiningScript* lightning = nextCanBallToFire ? nextCanBallToFire->GetComponent<LightiningScript>() : nullptr;
    if (!lightning) {
        engine().log.Write(LogSeverity::Warning, "cannon",
                           "lightning asked of a ball that carries none; the ball is dropped");
        if (nextCanBallToFire) engine().pools.Despawn(kShotPool, *nextCanBallToFire);
        lightiningIsSelected = false;
        return;
    }
    // The beam's target is a direction: straight up the screen in move-and-shoot mode, otherwise
    // through the touched point.
    const Vector3 direction = MoveAndShootActive() ? Vector3{0.0f, 0.0f, 1.0f} : ShotDirection();
    lightning->target = direction * CannonMoveAndShoot::kShotReach;
    lightning->ShootLightiningLaser();
    // The beam is spent; LaunchCanBall sets the flag again from the ball that moves up.
    lightiningIsSelected = false;

    if (GameObject* beam = SpawnBall(lightiningParticleTemplate, kShotPool)) {
        // Yaw is measured from +z, hence x before z: straight up the screen gives 0, to the right
        // gives 90.
        const float yaw = std::atan2(direction.x, direction.z) * kRadToDeg;
        beam->transform().SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
    }
}

// --- swapping and relocating ---

void Cannon::ReloadAndChangeChosenBall() {
    GameObject* a = nextCanBallToFire;
    GameObject* b = secondCanBallToFire;
    if (!a || !b) {
        engine().log.Write(LogSeverity::Warning, "cannon", "a ball is missing; nothing to swap");
        return;
    }
    // Saved before b moves. The two places are exchanged as they stand, so the aim angle and the
    // barrel are unchanged by a swap.
    const Vector3 waitingPlace = b->transform().Position();
    b->transform().SetPosition(a->transform().Position());
    ChangeScale(Vector3::One(), b);
    nextCanBallToFire = b;
    secondCanBallToFire = a;
    a->transform().SetPosition(waitingPlace);
    ChangeScale(secondCanBallScale, a);
    FollowLoadedLightningBall();
    engine().events.Emit(EventName::ReloadedWeapon);
}

void Cannon::MoveCannon(Vector3 moveLocation) {
    // Sent before anything changes, so listeners still read the old cannonPosition and objectPos.
    engine().events.Emit(EventName::CannonMoved);
    cannonPosition = moveLocation;
    NextCanBallPositioning();
    SecondCanBallPositioning();
    if (!cam) cam = &engine().camera;
    // Later touches are measured from the new place. When there is a target its position is what
    // counts, so it must have been moved before this call.
    const Vector2 screen = cam->WorldToScreen(target ? target->Position() : cannonPosition);
    objectPos = {screen.x, screen.y, 0.0f};
}

// --- power balls ---

void Cannon::DespawnLoadedBall() {
    if (!nextCanBallToFire) return;
    // Going through the ball also clears firedCanBall, so it does not lie in the pool marked as in
    // flight.
    if (CanBall* ball = nextCanBallToFire->GetComponent<CanBall>()) {
        ball->DespawnCanBall();
    } else {
        engine().pools.Despawn(kShotPool, *nextCanBallToFire);
    }
    nextCanBallToFire = nullptr;
}

void Cannon::DespawnCurrentCanBallAndSpawnPowerBallOnCannon(const Prefab* powerBall, std::string_view tag) {
    DespawnLoadedBall();
    nextCanBallToFire = SpawnBall(powerBall, kShotPool);
    // Done before the null test, so a failed spawn also clears the lightning flag.
    FollowLoadedLightningBall();
    if (!nextCanBallToFire) return;
    if (CanBall* ball = nextCanBallToFire->GetComponent<CanBall>()) {
        // A pooled ball may still carry the speed and flag of an earlier flight, and with them it
        // would leave the cannon unfired.
        ball->speedCanBall = 0.0f;
        ball->firedCanBall = false;
    }
    nextCanBallToFire->transform().SetRotation(Quaternion::Euler(-90.0f, 0.0f, 180.0f));
    // CanBall chooses the event of a hit by this tag, so it decides whether the ball acts as a
    // bomb or as paint.
    nextCanBallToFire->SetTag(std::string(tag));
    NextCanBallPositioning();
    // Tests the template, not the name: the placement above gives full size to a bomb whose name
    // lacks the mark.
    if (powerBall == bomb) ChangeScale({kBombScale, kBombScale, kBombScale}, nextCanBallToFire);
    // Comes last because the sliding mode has its own place for the ball, which replaces the aimed
    // one.
    if (MoveAndShootActive()) cannonMoveAndShoot->PositionFirstBall();
}

void Cannon::OnBombPowerUpActivated() { DespawnCurrentCanBallAndSpawnPowerBallOnCannon(bomb, kBombTag); }

void Cannon::OnPaintPowerUpActivated() { DespawnCurrentCanBallAndSpawnPowerBallOnCannon(paint, kPaintTag); }

void Cannon::OnLightiningPowerUpActivated() {
    DespawnLoadedBall();
    nextCanBallToFire = SpawnBall(lightiningBall, kShotPool);
    if (nextCanBallToFire) {
        nextCanBallToFire->transform().SetRotation(Quaternion::Euler(-90.0f, 0.0f, 0.0f));
        if (MoveAndShootActive()) {
            cannonMoveAndShoot->PositionLightening();
        } else {
            NextCanBallPositioning();
        }
    }
    FollowLoadedLightningBall();
}

void Cannon::OnLevelOneTutorialFreeze() {
    // Update tests the ordinary freeze first, so leaving it set would swallow the very touch the
    // lesson waits for.
    stopInputBecauseFreeze = false;
    tutorialLevelOneFreeze = true;
}

}  // namespace vortex
