#include "Bot.h"

#include "cannon/CanBall.h"
#include "cannon/Cannon.h"
#include "cannon/CannonMoveAndShoot.h"
#include "cannon/CannonTargetValidity.h"
#include "chain/BallManager.h"
#include "chain/BallMovement.h"
#include "enemies/BossAnimationScript.h"
#include "enemies/BossShootLaser.h"
#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/path/PathCreator.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIButton.h"
#include "powerups/PowerUpValues.h"
#include "scenes/LevelInfo.h"
#include "wiring/EventName.h"

#include <algorithm>
#include <cmath>

namespace vortex::sim {

namespace {
// A person taps a few times a second at most; the bot keeps to that.
constexpr double kSecondsBetweenActions = 0.35;
// A shot meets a chain ball when their centres come this close (two radii of 0.45).
constexpr float kContactDistance = 0.9f;

const Material* ColourOf(const GameObject* ball) {
    const Renderer* renderer = ball ? ball->GetComponent<Renderer>() : nullptr;
    return renderer ? renderer->material : nullptr;
}

bool IsShotInFlight(const Scene& scene) {
    for (const GameObject* shot : scene.FindAllWithTag("Djule")) {
        const CanBall* ball = shot->GetComponent<CanBall>();
        if (ball && ball->firedCanBall) return true;
    }
    return false;
}

struct Contact {
    const BallManager* track = nullptr;
    int index = -1;
    Vector3 shotAt;  // where the shot's centre is at the contact
};

// A boss with its shield down is worth more than any run: every hit brings the level's end nearer.
constexpr double kBossHitScore = 1100.0;

// How much better a shot from another relocation spot must score before the bot moves there.
constexpr double kMoveForABetterShot = 500.0;

// A laser crossing a point this close (world units, on the ground) freezes a cannon standing there.
constexpr float kLaserReach = 1.2f;

// Leads a moving chain ball: where it will be when a shot gets there, refined twice.
// flightDistance(point) is how far a shot travels to reach point.
template <class FlightDistance>
Vector3 LeadTarget(const BezierPath& path, const BallMovement& ball, FlightDistance&& flightDistance) {
    Vector3 point = ball.transform().Position();
    for (int pass = 0; pass < 2; ++pass) {
        const float flight = flightDistance(point) / PowerUpValues::CanBallDefaultSpeed;
        point = path.GetPointAtDistance(ball.distanceTravelled + ball.speed * flight, EndOfPathInstruction::Stop);
    }
    return point;
}

float DistanceToSegment(float px, float pz, float ax, float az, float bx, float bz) {
    const float dx = bx - ax, dz = bz - az;
    const float length2 = dx * dx + dz * dz;
    const float t = length2 > 0.0f ? std::clamp(((px - ax) * dx + (pz - az) * dz) / length2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - (ax + t * dx), pz - (az + t * dz));
}

// Whether the beams still to come of an active laser pass near the point: the beam runs from the
// boss to an end that slides along x, so the sweep covers the triangle of the boss and the end's
// stretch still ahead.
bool LaserWillCross(const BossShootLaser& laser, Vector3 point) {
    const Vector3 boss = laser.transform().Position();
    const float ax = laser.xLaser, bx = laser.firstPos.x + laser.direction * laser.laserDistance;
    const float z = laser.zLaser;
    auto side = [&](float x1, float z1, float x2, float z2) {
        return (x2 - x1) * (point.z - z1) - (z2 - z1) * (point.x - x1);
    };
    const float s1 = side(boss.x, boss.z, ax, z), s2 = side(ax, z, bx, z), s3 = side(bx, z, boss.x, boss.z);
    const bool inside = (s1 >= 0.0f && s2 >= 0.0f && s3 >= 0.0f) || (s1 <= 0.0f && s2 <= 0.0f && s3 <= 0.0f);
    if (inside) return true;
    return std::min({DistanceToSegment(point.x, point.z, boss.x, boss.z, ax, z),
                     DistanceToSegment(point.x, point.z, ax, z, bx, z),
                     DistanceToSegment(point.x, point.z, bx, z, boss.x, boss.z)}) < kLaserReach;
}

// True when a boss's frost laser sweeps over point now, or, while it rests, would at its next
// start: a laser starts on the line from the boss to the front ball of its track.
bool LaserThreatens(const Scene& scene, Vector3 point) {
    for (const GameObject* boss : scene.FindAllWithTag("Boss")) {
        const BossShootLaser* laser = boss->GetComponent<BossShootLaser>();
        if (!laser || !laser->IsActiveAndEnabled()) continue;
        if (laser->fireLaser) {
            if (LaserWillCross(*laser, point)) return true;
            continue;
        }
        if (!laser->ballManager || laser->ballManager->ballList.empty()) continue;
        const Vector3 from = boss->transform().Position();
        const Vector3 front = laser->ballManager->ballList.front()->transform().Position();
        if (DistanceToSegment(point.x, point.z, from.x, from.z, front.x, front.z) < kLaserReach) return true;
    }
    return false;
}

// The first chain ball a shot from origin along direction meets.
Contact FirstContact(const std::vector<BallManager*>& tracks, Vector3 origin, Vector3 direction) {
    Contact best;
    float nearest = 1e9f;
    for (const BallManager* track : tracks) {
        for (std::size_t i = 0; i < track->ballList.size(); ++i) {
            const Vector3 c = track->ballList[i]->transform().Position();
            const Vector3 toBall = c - origin;
            const float along = Dot(toBall, direction);
            if (along <= 0.0f) continue;
            const float side2 = toBall.SqrMagnitude() - along * along;
            const float reach2 = kContactDistance * kContactDistance;
            if (side2 >= reach2) continue;
            const float t = along - std::sqrt(reach2 - side2);
            if (t < nearest) {
                nearest = t;
                best = {track, static_cast<int>(i), origin + direction * std::max(t, 0.0f)};
            }
        }
    }
    return best;
}
}  // namespace

bool Bot::IsReady(const Cannon& cannon) const {
    const GameManager* game = GameManager::instance;
    if (!game || game->gameState != GameState::Running) return false;
    if (cannon.stopInputBecausePause || cannon.stopInputBecauseFreeze) return false;
    if (!cannon.nextCanBallToFire || !cannon.secondCanBallToFire) return false;
    if (engine_->time.SceneRealTime() < nextActionAt_) return false;
    return !IsShotInFlight(*engine_->ActiveScene());
}

void Bot::Feed() {
    Scene* scene = engine_->ActiveScene();
    // The offer before a later level: the bot declines it, as a player in a hurry would.
    if (GameObject* close = scene ? scene->Find(EventName::PreGameAdXButton) : nullptr) {
        if (engine_->time.SceneRealTime() >= nextActionAt_) {
            const Vector3 at = close->transform().Position();
            engine_->input.PressPointer({at.x, at.y});
            nextActionAt_ = engine_->time.SceneRealTime() + kSecondsBetweenActions;
        }
        return;
    }
    // A lesson of the first levels: the bot touches what the highlight shows, as it asks.
    if (GameObject* highlight = scene ? scene->Find("HighLightButton") : nullptr) {
        if (engine_->time.SceneRealTime() >= nextActionAt_) {
            const Vector3 at = highlight->transform().Position();
            engine_->input.PressPointer({at.x, at.y});
            nextActionAt_ = engine_->time.SceneRealTime() + kSecondsBetweenActions;
        }
        return;
    }
    GameObject* top = scene ? scene->Find("Top") : nullptr;
    const Cannon* cannon = top ? top->GetComponent<Cannon>() : nullptr;
    // A boss laser sweeping towards the cannon: step aside first, as a player would.
    Vector2 dodge;
    if (cannon && !cannon->stopInputBecausePause && !cannon->stopInputBecauseFreeze &&
        engine_->time.SceneRealTime() >= nextActionAt_ && DodgeLaser(*cannon, dodge)) {
        engine_->input.PressPointer(dodge);
        ++moves_;
        nextActionAt_ = engine_->time.SceneRealTime() + kSecondsBetweenActions;
        return;
    }
    if (!cannon || !IsReady(*cannon)) return;

    const bool sliding = cannon->cannonMoveAndShoot && cannon->cannonMoveAndShoot->moveAndShootActive;
    const Aim aim = sliding ? ChooseSlideShot(*cannon) : ChooseShot(*cannon, cannon->cannonPosition);
    if (aim.score <= -1e8) return;  // nothing on the tracks to shoot at yet
    // A far better shot from another spot: move there; the shot follows at the next decision.
    if (!sliding && BetterSpot(*cannon, aim, dodge)) {
        engine_->input.PressPointer(dodge);
        ++moves_;
        nextActionAt_ = engine_->time.SceneRealTime() + kSecondsBetweenActions;
        return;
    }
    Vector2 touch;
    if (sliding && !aim.useWaiting) {
        // The cannon slides under the finger's x and fires up: any height off the buttons will do.
        bool found = false;
        for (float y : {360.0f, 300.0f, 440.0f, 240.0f, 520.0f}) {
            touch = {engine_->camera.WorldToScreen(aim.point).x, y};
            if (!IsSwallowed(*cannon, touch)) {
                found = true;
                break;
            }
        }
        if (!found) return;
        ++shots_;
    } else if (aim.useWaiting) {
        // A tap on the cannon's pivot swaps the balls; the shot follows at the next decision.
        touch = engine_->camera.WorldToScreen(cannon->cannonPosition);
        ++swaps_;
    } else if (TouchFor(*cannon, aim.point, touch)) {
        ++shots_;
    } else {
        return;
    }
    engine_->input.PressPointer(touch);
    nextActionAt_ = engine_->time.SceneRealTime() + kSecondsBetweenActions;
}

Bot::Held Bot::HeldBy(const Cannon& cannon) {
    return {ColourOf(cannon.nextCanBallToFire), ColourOf(cannon.secondCanBallToFire),
            cannon.lightiningIsSelected || cannon.nextCanBallToFire->CompareTag("Bomb") ||
                cannon.nextCanBallToFire->CompareTag("Paint")};
}

void Bot::ConsiderTarget(Aim& best, const BallManager& track, int index, Vector3 shotAt, Vector3 point,
                         const Held& held) const {
    const BallMovement& ball = *track.scriptBallList[static_cast<std::size_t>(index)];
    const float progress = track.pathLenghtTotal > 0.0f ? ball.distanceTravelled / track.pathLenghtTotal : 0.0f;
    if (held.powerBall) {
        // Power balls go where the danger is: the ball nearest its hole.
        const double score = 1000.0 * progress;
        if (score > best.score) best = {score, point, false};
        return;
    }
    const double withLoaded = ScoreInsertion(track, index, shotAt, held.loaded) + 20.0 * progress;
    if (withLoaded > best.score) best = {withLoaded, point, false};
    // Swapping costs a tap, so the waiting ball must be clearly better.
    const double withWaiting = ScoreInsertion(track, index, shotAt, held.waiting) + 20.0 * progress - 150.0;
    if (withWaiting > best.score) best = {withWaiting, point, true};
}

Bot::Aim Bot::ChooseShot(const Cannon& cannon, Vector3 from) const {
    const GameManager* game = GameManager::instance;
    Aim best;
    if (!game) return best;
    const std::vector<BallManager*>& tracks = game->arrayBallManager;
    const Held held = HeldBy(cannon);
    const Camera& camera = engine_->camera;

    for (const BallManager* track : tracks) {
        if (!track->pathCreator) continue;
        const BezierPath& path = track->pathCreator->path;
        for (std::size_t i = 0; i < track->scriptBallList.size(); ++i) {
            const BallMovement& ball = *track->scriptBallList[i];
            // Shots leave from the pivot.
            const Vector3 point = LeadTarget(path, ball, [&](Vector3 at) { return Distance(at, from); });
            if (!camera.IsInView(point, -0.5f)) continue;
            const Vector3 direction = (point - from).Normalized();
            const Contact contact = FirstContact(tracks, from + direction * cannon.cannonLength, direction);
            if (contact.track != track || contact.index != static_cast<int>(i)) continue;  // something is in the way

            ConsiderTarget(best, *track, static_cast<int>(i), contact.shotAt, point, held);
        }
    }

    // A boss: a shot at its centre while its shield is down, unless a chain ball is in the way
    // (a lightning ray passes through balls, so nothing stands in its way).
    for (const GameObject* boss : engine_->ActiveScene()->FindAllWithTag("Boss")) {
        const BossAnimationScript* animation = boss->GetComponent<BossAnimationScript>();
        if (!animation || animation->shieldsActive || animation->IsDead()) continue;
        const Vector3 point = boss->transform().Position();
        if (!camera.IsInView(point, -0.5f)) continue;
        const Vector3 direction = (point - from).Normalized();
        const Vector3 muzzle = from + direction * cannon.cannonLength;
        const Contact contact = FirstContact(tracks, muzzle, direction);
        if (!cannon.lightiningIsSelected && contact.track &&
            Distance(contact.shotAt, muzzle) < Distance(point, muzzle) - boss->transform().LossyScale().x * 0.5f) {
            continue;
        }
        if (kBossHitScore > best.score) best = {kBossHitScore, point, false};
    }
    return best;
}

Bot::Aim Bot::ChooseSlideShot(const Cannon& cannon) const {
    const GameManager* game = GameManager::instance;
    Aim best;
    if (!game) return best;
    const std::vector<BallManager*>& tracks = game->arrayBallManager;
    const Held held = HeldBy(cannon);
    const Camera& camera = engine_->camera;
    // Shots leave from the loaded ball's place above the row and fly straight up the screen.
    const float startZ = camera.ScreenToWorld({0.0f, CannonMoveAndShoot::kSlideRow}).z + cannon.cannonLength;
    const Vector3 up(0.0f, 0.0f, 1.0f);
    for (const BallManager* track : tracks) {
        if (!track->pathCreator) continue;
        const BezierPath& path = track->pathCreator->path;
        for (std::size_t i = 0; i < track->scriptBallList.size(); ++i) {
            const BallMovement& ball = *track->scriptBallList[i];
            const Vector3 point = LeadTarget(path, ball, [&](Vector3 at) { return std::max(at.z - startZ, 0.0f); });
            if (!camera.IsInView(point, -0.5f) || point.z <= startZ) continue;
            const Contact contact = FirstContact(tracks, Vector3(point.x, 0.0f, startZ), up);
            if (contact.track != track || contact.index != static_cast<int>(i)) continue;
            ConsiderTarget(best, *track, static_cast<int>(i), contact.shotAt, point, held);
        }
    }
    return best;
}

double Bot::ScoreInsertion(const BallManager& track, int index, Vector3 contact, const Material* colour) const {
    const auto& balls = track.scriptBallList;
    const BallMovement& touched = *balls[static_cast<std::size_t>(index)];
    // The same front-or-behind rule the chain applies: by the path's x direction at the touched ball.
    const BezierPath& path = track.pathCreator->path;
    const float x0 = path.GetPointAtDistance(touched.distanceTravelled, EndOfPathInstruction::Stop).x;
    const float x1 = path.GetPointAtDistance(touched.distanceTravelled + 1.0f, EndOfPathInstruction::Stop).x;
    const float factor = x1 - x0 < 0.0f ? -1.0f : 1.0f;
    const float dx = contact.x - touched.transform().Position().x;
    const int at = dx * factor < 0.0f ? index + 1 : index;

    // Count the run the new ball would make: equal colours either side, question marks end it.
    auto same = [&](int i) {
        if (i < 0 || i >= static_cast<int>(balls.size())) return false;
        const BallMovement& b = *balls[static_cast<std::size_t>(i)];
        return !b.hasQuestionMark && b.material == colour;
    };
    int run = 1;
    for (int i = at; same(i); ++i) ++run;       // the balls behind the new one (at, at + 1, ...)
    for (int i = at - 1; same(i); --i) ++run;   // the balls in front of it
    if (run >= 3) return 1000.0 + 10.0 * run;
    if (run == 2) return 300.0;
    return 0.0;
}

bool Bot::BetterSpot(const Cannon& cannon, const Aim& here, Vector2& touch) const {
    const CannonTargetValidity* filter = cannon.cannonTargetValidity;
    if (!filter || !filter->canCannonMove) return false;
    const std::size_t used = std::min<std::size_t>(filter->cannonMoveLocations.size(), 2);
    for (std::size_t i = 0; i < used; ++i) {
        const Transform* spot = filter->cannonMoveLocations[i];
        if (!spot || Distance(spot->Position(), cannon.cannonPosition) < 0.5f) continue;
        if (LaserThreatens(*engine_->ActiveScene(), spot->Position())) continue;
        // Only a run the spot here cannot make is worth the tap of moving (a run scores 1000 and
        // more, a pair 300).
        if (ChooseShot(cannon, spot->Position()).score > here.score + kMoveForABetterShot) {
            touch = engine_->camera.WorldToScreen(spot->Position());
            return true;
        }
    }
    return false;
}

bool Bot::DodgeLaser(const Cannon& cannon, Vector2& touch) const {
    const CannonTargetValidity* filter = cannon.cannonTargetValidity;
    if (!filter || !filter->canCannonMove) return false;
    const Scene& scene = *engine_->ActiveScene();
    if (!LaserThreatens(scene, cannon.cannonPosition)) return false;
    // The spots the touch filter answers to; the nearest one no laser threatens.
    const std::size_t used = std::min<std::size_t>(filter->cannonMoveLocations.size(), 2);
    const Transform* best = nullptr;
    float nearest = 1e9f;
    for (std::size_t i = 0; i < used; ++i) {
        const Transform* spot = filter->cannonMoveLocations[i];
        if (!spot || LaserThreatens(scene, spot->Position())) continue;
        const float d = Distance(spot->Position(), cannon.cannonPosition);
        if (d < 0.5f || d >= nearest) continue;  // the spot the cannon stands on is no way out
        nearest = d;
        best = spot;
    }
    if (!best) return false;
    touch = engine_->camera.WorldToScreen(best->Position());
    return true;
}

bool Bot::IsSwallowed(const Cannon& cannon, Vector2 touch) const {
    if (touch.x <= 1.0f || touch.x >= 1279.0f || touch.y <= 1.0f || touch.y >= 719.0f) return true;
    const Vector3 world = engine_->camera.ScreenToWorld(touch);
    const float a = cannon.cannonLength * 1.2f + 0.2f;
    if (std::fabs(world.x - cannon.cannonPosition.x) < a && std::fabs(world.z - cannon.cannonPosition.z) < a) return true;
    // Any shown button would take the touch (the shop button opens the shop and pauses the game).
    for (const auto& object : engine_->ActiveScene()->Objects()) {
        const UIButton* button = object->GetComponent<UIButton>();
        if (button && button->IsActiveAndEnabled() && button->Contains(touch)) return true;
    }
    if (const LevelInfo* info = LevelInfo::Find(*engine_->ActiveScene())) {
        const CannonTargetValidityData& buttons = info->level.cannonTargetValidity;
        auto inside = [&](const ScreenRect& r) {
            return touch.x > r.x - 4 && touch.x < r.x + r.width + 4 && touch.y > r.y - 4 && touch.y < r.y + r.height + 4;
        };
        if (inside(buttons.pauseButton)) return true;
        for (const ScreenRect& r : buttons.sidePowerUpButtons) {
            if (inside(r)) return true;
        }
        if (buttons.canCannonMove) {
            for (const Vector3& spot : buttons.cannonMoveLocations) {
                const float t = buttons.cannonMoveWidthTolerance + 0.2f;
                if (std::fabs(world.x - spot.x) < t && std::fabs(world.z - spot.z) < t) return true;
            }
        }
    }
    return false;
}

bool Bot::TouchFor(const Cannon& cannon, Vector3 point, Vector2& touch) const {
    // The cannon flies the loaded ball from its muzzle through the touched point. Touching the
    // target itself does; where that touch is taken by a button or the cannon, a point further out
    // (or nearer) on the same line from the muzzle does too.
    const Camera& camera = engine_->camera;
    const Vector3 direction = (point - cannon.cannonPosition).Normalized();
    const Vector3 muzzle = cannon.cannonPosition + direction * cannon.cannonLength;
    for (float along : {1.0f, 1.5f, 2.0f, 0.75f, 3.0f}) {
        const Vector3 at = muzzle + (point - muzzle) * along;
        touch = camera.WorldToScreen(at);
        if (!IsSwallowed(cannon, touch)) return true;
    }
    return false;
}

std::string Bot::Describe() const {
    return "\"bot\":{\"shots\":" + std::to_string(shots_) + ",\"swaps\":" + std::to_string(swaps_) +
           ",\"moves\":" + std::to_string(moves_) + "}";
}

}  // namespace vortex::sim
