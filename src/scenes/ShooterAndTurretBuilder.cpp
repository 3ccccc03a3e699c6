/*
 * Turns a level's enemy items, held as JSON text, into patrolling shooters and ice turrets. Work
 * runs in two passes. The first parses and checks each item into a plain struct, and an item that
 * fails is logged and left out while the rest go on. The second sizes the pooled projectile,
 * shatter and beam templates from what survived, then creates the scene objects and wires their
 * components. The cannon and the tracks are looked up by object name, so they need to be in the
 * scene before this runs.
 */
#include "scenes/ShooterAndTurretBuilder.h"

#include "chain/BallManager.h"
#include "chain/BallSpawner.h"
#include "enemies/EnemyPatrol.h"
#include "enemies/EnemyProjectile.h"
#include "enemies/EnemyRotate.h"
#include "enemies/EnemyShooting.h"
#include "enemies/IceCannonScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RotationFollow.h"
#include "platform/core/Scene.h"
#include "platform/path/PathCreator.h"
#include "platform/physics/CircleCollider.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/Animator.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"
#include "scenes/LevelFile.h"
#include "scenes/LevelItemReader.h"
#include "scenes/LevelSceneBuilder.h"
#include "scenes/TrackBuilder.h"
#include "scoring/SelfDespawnParticle.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vortex {

namespace {

using Json = ItemJson;

constexpr std::string_view kShotPool = "Djule";
// Shatter effects and frost beams are both added to this pool as separate templates.
constexpr std::string_view kEffectPool = "SFX";
constexpr std::string_view kCannonObjectName = "Top";
// The tag is what sets the two projectile kinds apart besides name and picture; radius, components
// and shatter effect are the same for both.
constexpr std::string_view kBreakableTag = "EnemyProjectile";
constexpr std::string_view kNonBreakableTag = "NonBreakableProjectile";
constexpr std::string_view kShatterName = "IceShatter";
constexpr float kProjectileRadius = 0.4f;
// Projectiles out at once per shooter: one every few seconds, each crossing the view in a few.
constexpr int kProjectilesPerShooter = 3;
constexpr int kMaxLaserPaths = 8;
// The texts in ReadPath spell this limit out as 1000, so a new value has to go there too.
constexpr int kMaxAnchors = 1000;
// The barrel's picture lies flat on the playfield, like the other pictures that turn about y.
constexpr float kBarrelTilt = 90.0f;

// ---- checked reading of one item ----

// A path given as anchors on the playfield, like a track's.
TrackPathData ReadPath(const Json& value, const std::string& path) {
    LevelItemReader r(value, path, {"anchors", "closed"}, "a path object {\"anchors\": [[x, z], ...], \"closed\": false}");
    const Json& anchors = r.Required("anchors", "an array of 2 to 1000 points [x, z]");
    // Checked before the loop below, so a value that is no array, or an oversized one, is refused
    // before any point is read.
    if (!anchors.is_array() || anchors.size() < 2 || anchors.size() > static_cast<std::size_t>(kMaxAnchors)) {
        FailItem(r.At("anchors"), "an array of 2 to 1000 points [x, z]", DescribeItemValue(&anchors));
    }
    TrackPathData data;
    // Each point is read under its own indexed path, so a message names the exact anchor at fault
    // and not just the list.
    for (std::size_t i = 0; i < anchors.size(); ++i) data.anchors.push_back(LevelItemReader::ReadPoint(anchors[i], ItemIndexPath(r.At("anchors"), i)));
    data.closed = r.Bool("closed", false);
    // Enough anchors can still make no path: [3, 4] given twice passes the count check but has
    // length 0. The test is written as "not greater than 0" so that a NaN length is refused as
    // well.
    if (!(BuildTrackPath(data).Length() > 0.0f)) FailItem(r.At("anchors"), "at least 2 distinct points", DescribeItemValue(&anchors));
    return data;
}

// A checked patrol. The initial values here are also the defaults ReadPatrol falls back on when
// the item omits a key, so changing one changes the levels that leave it out.
struct PatrolItem {
    TrackPathData path;
    float speed = 1.0f;
    float distanceTravelled = 0.0f;
    bool shoots = true;
    float minShootTime = 2.0f;
    float maxShootTime = 4.0f;
    float projectileWaitTime = 2.5f;
    bool breakable = true;
    bool spin = true;
};

// A checked ice turret. Initial values serve as ReadTurret's defaults, except pathCreatorIndex,
// whose default depends on how many paths the item gives.
struct TurretItem {
    Vector3 position;
    int track = 1;
    int minRandomWait = 5;
    int maxRandomWait = 8;
    float laserDuration = 2.0f;
    float textureScrollSpeed = 8.0f;
    float textureLengthScale = 3.0f;
    std::vector<TrackPathData> paths;
    int pathCreatorIndex = 2;
};

// Starts from the struct's defaults and replaces them key by key. The first bad value ends the
// read through FailItem, so a half-read patrol never reaches the list of patrols.
PatrolItem ReadPatrol(const Json& value, const std::string& path) {
    LevelItemReader r(value, path, {"type", "path", "speed", "distanceTravelled", "shoots", "minShootTime", "maxShootTime",
                  "projectileWaitTime", "breakable", "spin"}, "a patrol object");
    PatrolItem item;
    item.path = ReadPath(r.Required("path", "a path object {\"anchors\": [[x, z], ...]}"), r.At("path"));
    // Negative speeds are accepted, down to -50.
    item.speed = r.Float("speed", item.speed, -50.0, 50.0);
    item.distanceTravelled = r.Float("distanceTravelled", item.distanceTravelled, 0.0, 100000.0);
    item.shoots = r.Bool("shoots", item.shoots);
    item.minShootTime = r.Float("minShootTime", item.minShootTime, 0.0, 600.0);
    // The default rises with the minimum so that giving only minShootTime stays valid: a minimum
    // of 6 makes the default maximum 6 instead of 4, while a minimum of 1 leaves it at 4.
    item.maxShootTime = r.Float("maxShootTime", std::max(item.maxShootTime, item.minShootTime), 0.0, 600.0);
    // Equal times are allowed here, unlike a turret's waits. With the default adjusted above, only
    // a maximum written in the item can fail this test.
    if (item.maxShootTime < item.minShootTime) {
        FailItem(r.At("maxShootTime"), "a number from minShootTime, " + FormatItemNumber(item.minShootTime) + ", to 600",
             FormatItemNumber(item.maxShootTime));
    }
    item.projectileWaitTime = r.Float("projectileWaitTime", item.projectileWaitTime, 0.0, 600.0);
    item.breakable = r.Bool("breakable", item.breakable);
    item.spin = r.Bool("spin", item.spin);
    return item;
}

// Works like ReadPatrol, but also needs the number of tracks, since a turret names the track whose
// balls it ices.
TurretItem ReadTurret(const Json& value, const std::string& path, int trackCount) {
    LevelItemReader r(value, path, {"type", "position", "track", "minRandomWait", "maxRandomWait", "laserDuration",
                  "textureScrollSpeed", "textureLengthScale", "paths", "pathCreatorIndex"}, "an iceTurret object");
    TurretItem item;
    item.position = LevelItemReader::ReadPoint(r.Required("position", "[x, z] with two finite numbers from -1000 to 1000"),
                              r.At("position"));
    item.track = r.Int("track", item.track, 1, trackCount);
    item.minRandomWait = r.Int("minRandomWait", item.minRandomWait, 0, 600);
    // The maximum must be above the minimum, so the default is at least one more: a minimum of 5
    // keeps 8, a minimum of 10 gives 11. That is also why the limit is 601, one above the highest
    // minimum of 600.
    item.maxRandomWait = r.Int("maxRandomWait", std::max(item.maxRandomWait, item.minRandomWait + 1), 1, 601);
    if (item.maxRandomWait <= item.minRandomWait) {
        FailItem(r.At("maxRandomWait"),
             "a whole number above minRandomWait, " + std::to_string(item.minRandomWait) + ", at most 601",
             std::to_string(item.maxRandomWait));
    }
    item.laserDuration = r.Float("laserDuration", item.laserDuration, 0.0, 60.0, true);
    item.textureScrollSpeed = r.Float("textureScrollSpeed", item.textureScrollSpeed, -100.0, 100.0);
    item.textureLengthScale = r.Float("textureLengthScale", item.textureLengthScale, 0.0, 100.0, true);
    const std::string pathsExpected = "an array of 1 to " + std::to_string(kMaxLaserPaths) + " path objects";
    const Json& paths = r.Required("paths", pathsExpected);
    if (!paths.is_array() || paths.empty() || paths.size() > static_cast<std::size_t>(kMaxLaserPaths)) {
        FailItem(r.At("paths"), pathsExpected, DescribeItemValue(&paths));
    }
    for (std::size_t i = 0; i < paths.size(); ++i) item.paths.push_back(ReadPath(paths[i], ItemIndexPath(r.At("paths"), i)));
    // Lies between 1 and 8 after the check above, so count - 1 is a valid last index and the cast
    // loses nothing.
    const int count = static_cast<int>(item.paths.size());
    // The third path comes first by default; a turret with fewer paths starts on its first.
    item.pathCreatorIndex = r.Int("pathCreatorIndex", count > 2 ? 2 : 0, 0, count - 1);
    return item;
}

// ---- building ----

// The shatter effect shot-down projectiles leave: the one the tracks use, or a new one.
const Prefab& ShatterPrefab(Scene& scene) {
    // Searched by name so that one template serves all users. When both projectile kinds are
    // built, the second call finds the prefab the first one made or found, and nothing is added to
    // the pool again.
    for (const Prefab& existing : scene.Prefabs()) {
        if (existing.Name() == kShatterName) return existing;
    }
    const Prefab& shatter = scene.CreatePrefab(std::string(kShatterName), "Untagged", [](GameObject& effect) {
        effect.AddComponent<Renderer>(nullptr, Sprite::IceShatter);
        effect.AddComponent<SelfDespawnParticle>();
    });
    scene.engine().pools.GetOrCreate(scene, kEffectPool).AddTemplate(shatter, 2);
    return shatter;
}

// Makes one projectile kind and its pooled copies, sized by the number of patrols that fire it: 2
// shooters preload 6 copies. Called at most once per kind, and only when that kind has a shooter.
const Prefab& ProjectilePrefab(Scene& scene, bool breakable, int shooters) {
    const Prefab* shatter = &ShatterPrefab(scene);
    // The name must not contain "CanBall": that is how a projectile tells a cannon ball.
    const Prefab& projectile = scene.CreatePrefab(
        breakable ? "EnemyProjectile" : "EnemyProjectileHard",
        std::string(breakable ? kBreakableTag : kNonBreakableTag), [shatter, breakable](GameObject& shot) {
            // The shatter pointer and the flag are captured by value, so the function that sets up
            // a copy does not depend on this call's local variables.
            shot.AddComponent<Renderer>(nullptr, breakable ? Sprite::EnemyProjectile : Sprite::HardProjectile);
            shot.AddComponent<EnemyProjectile>().iceShatterParticle = shatter;
            shot.AddComponent<CircleCollider>(kProjectileRadius);
        });
    scene.engine().pools.GetOrCreate(scene, kShotPool).AddTemplate(projectile, kProjectilesPerShooter * shooters);
    return projectile;
}

// Builds one patrol from its checked item. The index is the item's place in the level's enemy list
// and keeps the object names distinct.
void BuildPatrol(Scene& scene, const PatrolItem& item, std::size_t index, const Prefab* projectile) {
    const std::string suffix = std::to_string(index);
    GameObject& enemy = scene.CreateObject("EnemyShooter" + suffix);
    PathCreator& path = enemy.AddComponent<PathCreator>(BuildTrackPath(item.path, &scene.engine().log));
    // The start distance wraps round the path: on a path 20 long, a distance of 50 places the
    // enemy at 10.
    enemy.transform().SetPosition(path.path.GetPointAtDistance(item.distanceTravelled, EndOfPathInstruction::Loop));

    GameObject& body = scene.CreateChild(enemy, "EnemyBody" + suffix);
    body.AddComponent<Renderer>(nullptr, Sprite::EnemyShooter);
    // The spin sits on the body child, so the enemy object that moves along the path, and the
    // muzzle beside the body, are not what it is attached to.
    if (item.spin) body.AddComponent<EnemyRotate>();

    EnemyPatrol* patrol = nullptr;
    // Both tests count: a patrol that does not shoot may still be handed a projectile that other
    // patrols of its kind use, and one that does not shoot may equally get null.
    if (item.shoots && projectile != nullptr) {
        GameObject& muzzle = scene.CreateChild(enemy, "EnemyMuzzle" + suffix);
        EnemyShooting& shooting = enemy.AddComponent<EnemyShooting>();
        if (GameObject* top = scene.FindIncludingInactive(kCannonObjectName)) shooting.CannonTarget = &top->transform();
        shooting.minShootTime = item.minShootTime;
        shooting.maxShootTime = item.maxShootTime;
        shooting.projectileTemplate = projectile;
        shooting.muzzleEffect = &muzzle.AddComponent<Animator>();
        shooting.projectileWaitTime = item.projectileWaitTime;
        // EnemyShooting is itself an EnemyPatrol, so an enemy gets one or the other, and the
        // movement fields are set once below for both.
        patrol = &shooting;
    } else {
        patrol = &enemy.AddComponent<EnemyPatrol>();
    }
    patrol->pathCreator = &path;
    patrol->speed = item.speed;
    patrol->distanceTravelled = item.distanceTravelled;
}

// Builds the turret with its barrel and glow as children, while the ice burst and laser paths are
// objects of their own. The script is filled last, as it points at those parts.
void BuildTurret(Scene& scene, const TurretItem& item, std::size_t index, const Prefab& beam) {
    const std::string suffix = std::to_string(index);
    GameObject& turret = scene.CreateObject("IceTurret" + suffix);
    turret.transform().SetPosition(item.position);
    turret.AddComponent<Renderer>(nullptr, Sprite::IceTurret);

    GameObject& barrel = scene.CreateChild(turret, "IceTurretBarrel" + suffix);
    barrel.transform().SetEulerAngles({kBarrelTilt, 0.0f, 0.0f});
    barrel.AddComponent<Renderer>(nullptr, Sprite::IceTurretBarrel);

    GameObject& glow = scene.CreateChild(turret, "LaserStart" + suffix);
    glow.AddComponent<Renderer>(nullptr, Sprite::Effect);
    Animator& glowParticles = glow.AddComponent<Animator>();
    RotationFollow& follow = glow.AddComponent<RotationFollow>();
    // The glow hangs on the turret, not on the barrel, so it takes the barrel as its rotation
    // source through this component.
    follow.source = &barrel.transform();
    glow.SetActive(false);

    // Shards burst where a ball got its ice.
    GameObject& iceHit = scene.CreateObject("TurretIceHit" + suffix);
    iceHit.transform().SetPosition(item.position);
    Animator& iceHitParticles = iceHit.AddComponent<Animator>();
    iceHit.AddComponent<Renderer>(nullptr, Sprite::IceBurst);

    IceCannonScript& script = turret.AddComponent<IceCannonScript>();
    script.frostBeam = &beam;
    // Without a track object of that number, the script's ball manager and spawner are left as the
    // component sets them.
    if (GameObject* track = scene.FindIncludingInactive(TrackObjectName(item.track))) {
        script.ballManager = track->GetComponent<BallManager>();
        script.ballSpawner = track->GetComponent<BallSpawner>();
    }
    script.minRandomWait = item.minRandomWait;
    script.maxRandomWait = item.maxRandomWait;
    script.laserDuration = item.laserDuration;
    script.iceHitTransform = &iceHit.transform();
    script.iceHitParticles = &iceHitParticles;
    script.textureScrollSpeed = item.textureScrollSpeed;
    script.textureLengthScale = item.textureLengthScale;
    script.laserStart = &glow;
    script.laserStartParticles = &glowParticles;
    // Paths are added in the item's order, because pathCreatorIndex counts into this list. The
    // second path of the turret at index 3 is named LaserPath3_1.
    for (std::size_t k = 0; k < item.paths.size(); ++k) {
        GameObject& laserPath = scene.CreateObject("LaserPath" + suffix + "_" + std::to_string(k));
        script.pathCreators.push_back(
            &laserPath.AddComponent<PathCreator>(BuildTrackPath(item.paths[k], &scene.engine().log)));
    }
    script.pathCreatorIndex = item.pathCreatorIndex;
    script.grafikaTopa = &barrel.transform();
    script.rotationConstraint = &follow;
}

}  // namespace

// Entry point for a level's enemies. Bad items cost only themselves: they are logged as warnings
// and the level is still built.
void BuildShootersAndTurrets(Scene& scene, const LevelDefinition& level) {
    if (level.enemies.empty()) return;
    const std::string source = level.sourceName.empty() ? "level " + std::to_string(level.level) : level.sourceName;
    Log& log = scene.engine().log;
    const int trackCount = static_cast<int>(level.tracks.size());

    // Read every item first, so the templates are sized for the enemies that will use them.
    std::vector<std::pair<std::size_t, PatrolItem>> patrols;
    // Each item keeps its index in the level's list, so names match the paths in log messages even
    // when items are skipped: a turret, a bad item and a patrol become IceTurret0 and
    // EnemyShooter2.
    std::vector<std::pair<std::size_t, TurretItem>> turrets;
    for (std::size_t i = 0; i < level.enemies.size(); ++i) {
        const std::string at = ItemIndexPath("$.enemies", i);
        // The try block covers a single item, so a failure moves on to the next one.
        try {
            const Json item = Json::parse(level.enemies[i]);
            const std::string expected = "an enemy object {\"type\": \"patrol\" or \"iceTurret\", ...}";
            if (!item.is_object()) FailItem(at, expected, DescribeItemValue(&item));
            const auto type = item.find("type");
            if (type == item.end()) FailItem(at + ".type", "\"patrol\" or \"iceTurret\"", "nothing");
            // A type that is not text, such as a number, equals neither name and ends in the last
            // branch, which reports it.
            if (*type == "patrol") {
                patrols.emplace_back(i, ReadPatrol(item, at));
            } else if (*type == "iceTurret") {
                turrets.emplace_back(i, ReadTurret(item, at, trackCount));
            } else {
                FailItem(at + ".type", "\"patrol\" or \"iceTurret\"", DescribeItemValue(&*type));
            }
        } catch (const BadItem& bad) {
            log.Write(LogSeverity::Warning, "ShooterAndTurretBuilder",
                      source + ": " + bad.path + ": expected " + bad.expected + ", got " + bad.got);
        } catch (const Json::exception& e) {
            // The level file was read as JSON already, so this is text we were handed damaged.
            log.Write(LogSeverity::Warning, "ShooterAndTurretBuilder",
                      source + ": " + at + ": expected valid JSON, got " + e.what());
        }
    }

    int breakableShooters = 0;
    int hardShooters = 0;
    for (const auto& [index, item] : patrols) {
        // Patrols that do not shoot are not counted, so they preload no projectiles.
        if (item.shoots) (item.breakable ? breakableShooters : hardShooters) += 1;
    }
    // Stays null when no patrol fires this kind, so no unused template is made. Two breakable
    // shooters and one hard one preload 6 and 3 projectiles.
    const Prefab* breakable = breakableShooters > 0 ? &ProjectilePrefab(scene, true, breakableShooters) : nullptr;
    const Prefab* hard = hardShooters > 0 ? &ProjectilePrefab(scene, false, hardShooters) : nullptr;
    for (const auto& [index, item] : patrols) BuildPatrol(scene, item, index, item.breakable ? breakable : hard);

    // Leaves before the beam template is made, so a level with patrols only gets no frost beam in
    // its pool.
    if (turrets.empty()) return;
    const Prefab& beam = scene.CreatePrefab("FrostBeam", "Untagged", [](GameObject& effect) {
        effect.AddComponent<Renderer>(nullptr, Sprite::FrostBeam);
        effect.AddComponent<LineRenderer>();
    });
    // One beam is preloaded per turret.
    scene.engine().pools.GetOrCreate(scene, kEffectPool).AddTemplate(beam, static_cast<int>(turrets.size()));
    std::vector<int> icedTracks;
    for (const auto& [index, item] : turrets) {
        BuildTurret(scene, item, index, beam);
        // Overlays are preloaded once per track, however many turrets aim at it: turrets on tracks
        // 1, 2 and 1 lead to two preloads.
        if (std::find(icedTracks.begin(), icedTracks.end(), item.track) == icedTracks.end()) {
            icedTracks.push_back(item.track);
            // A beam can ice every ball on its track, also on a level whose balls never spawn iced.
            PreloadTrackOverlays(scene, item.track, TrackOverlay::IceLevel1);
        }
    }
}

}  // namespace vortex
