/*
 * Turns a level's boss and hazard items, each held as JSON text, into scene objects. An item
 * passes through two stages: a Read function checks its fields and fills a plain struct, then a
 * Build function creates the objects and wires their components to each other and to the item's
 * track. Bad input throws BadItem out of the reading stage, so the scene is touched only by items
 * that read in full. The track objects should already be in the scene, since FindTrack looks them
 * up by name and leaves null pointers for those it does not find.
 */
#include "scenes/BossAndHazardBuilder.h"

#include "chain/BallManager.h"
#include "chain/BallPowerUpHandler.h"
#include "chain/BallSpawner.h"
#include "enemies/BossAnimationScript.h"
#include "enemies/BossHealthBar.h"
#include "enemies/BossHitWithPowerUp.h"
#include "enemies/BossShootLaser.h"
#include "enemies/EnemyAddIce.h"
#include "enemies/FrostBombAnimation.h"
#include "enemies/PrismaticMine.h"
#include "enemies/RandomLights.h"
#include "enemies/WallControlScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/Animator.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"
#include "scenes/LevelItemReader.h"
#include "scenes/LevelSceneBuilder.h"
#include "scenes/TrackBuilder.h"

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

// Keys keep their file order, so "the first unknown key" is the first one in the item.
using Json = ItemJson;

constexpr std::size_t kMaxWalls = 32;
constexpr std::string_view kEffectPool = "SFX";
constexpr std::string_view kBeamPrefabName = "BossFrostBeam";
constexpr std::string_view kCameraTransitionName = "CameraTransition";
// A boss may fire again before its last beam went back to the pool.
constexpr int kBeamPreload = 2;
// The health bar floats this far above the boss's edge (world units along z).
constexpr float kHealthBarGap = 0.8f;
// World units across one bar at full length per unit of the thing it belongs to.
constexpr float kBarLength = 2.0f;
// The frost bomb is authored at this scale; its pulse grows the x scale from here towards 13.
constexpr float kFrostBombScale = 12.0f;
// The fuse bar sits this far below the bomb's centre.
constexpr float kFuseBarOffset = 1.2f;
// The shield is drawn this much larger than the boss.
constexpr float kShieldMargin = 0.6f;

// The pair "max not below min" that several items share.
void RequireNotBelow(const LevelItemReader& r, std::string_view maxKey, double max, double min, std::string_view minKey) {
    // Equal values pass: a minimum of 5 with a maximum of 5 is accepted, a maximum of 4 is refused
    // under maxKey's path.
    if (max < min) {
        FailItem(r.At(maxKey), "a value not below " + std::string(minKey) + " (" + FormatItemNumber(min) + ")",
             FormatItemNumber(max));
    }
}

// ---- what the items say ----

struct BossItem {
    int track = 1;
    Vector3 position;
    float radius = 1.5f;
    int bossHealth = 5;
    float shieldDuration = 1.0f;
    int minRandomWait = 5;
    int maxRandomWait = 10;
    float laserDuration = 2.0f;
    float laserDistance = 8.0f;
    float zLaserOffset = 0.0f;
    float textureScrollSpeed = 8.0f;
    float textureLengthScale = 3.0f;
};

// Serves both kinds of mine. ReadMine leaves chanceOfQuestionMark and cooldown at these values for
// an ice mine, and BuildIceMine does not use them.
struct MineItem {
    int track = 1;
    Vector3 position;
    float radius = 0.5f;
    float chanceOfQuestionMark = 0.0f;
    float cooldown = 1.0f;
};

// length runs along the wall's own x axis and thickness along its z, before angle turns it about
// y. The 100 for upTo never reaches a built wall, as ReadWalls refuses a piece without one.
struct WallPiece {
    Vector3 position;
    float length = 3.0f;
    float thickness = 0.5f;
    float angle = 0.0f;
    float upTo = 100.0f;
};

// One group run by a single WallControlScript. walls keeps the file order, which
// indexOfFirstWallToFire counts from 0 and along which upTo never falls.
struct WallItem {
    int track = 1;
    int indexOfFirstWallToFire = 0;
    int minRandomWaitTime = 3;
    int maxRandomWaitTime = 6;
    int minWallsTurnedOn = 1;
    int maxWallsTurnedOn = 2;
    std::vector<WallPiece> walls;
};

struct FrostBombItem {
    Vector3 position;
    float secondsForDetonation = 10.0f;
};

struct LightsItem {
    Vector3 position;
    float randomLightMinTimeWait = 2.0f;
    float randomLightMaxTimeWait = 6.0f;
};

// Separates three mistakes so the message points at the right place: an item that is no object is
// reported at path itself, a missing or non-string type at path.type. Whether the kind is a known
// one is left to the caller.
std::string ReadType(const Json& item, const std::string& path) {
    if (!item.is_object()) FailItem(path, "an item object {\"type\": ...}", DescribeItemValue(&item));
    auto type = item.find("type");
    if (type == item.end()) FailItem(path + ".type", "the item's kind", "nothing");
    if (!type->is_string()) FailItem(path + ".type", "the item's kind as a string", DescribeItemValue(&*type));
    return type->get<std::string>();
}

// Tracks count from 1, and a missing track means the first. The upper bound never drops below 1,
// so the range stays valid for a level with no tracks; track 1 then passes here and FindTrack
// decides whether it exists.
int ReadTrack(const LevelItemReader& r, int trackCount) { return r.Int("track", 1, 1, std::max(1, trackCount)); }

// The key list handed to the reader names each field a boss may carry, so a new field has to be
// added there as well as read below.
BossItem ReadBoss(const Json& item, const std::string& path, int trackCount) {
    const LevelItemReader r(item, path,
                       {"type", "track", "position", "radius", "bossHealth", "shieldDuration", "minRandomWait",
                        "maxRandomWait", "laserDuration", "laserDistance", "zLaserOffset", "textureScrollSpeed",
                        "textureLengthScale"});
    BossItem b;
    b.track = ReadTrack(r, trackCount);
    b.position = r.RequiredPoint("position");
    b.radius = r.Float("radius", b.radius, 0.0, 20.0, true);
    b.bossHealth = r.Int("bossHealth", b.bossHealth, 1, 1000);
    b.shieldDuration = r.Float("shieldDuration", b.shieldDuration, 0.0, 60.0);
    b.minRandomWait = r.Int("minRandomWait", b.minRandomWait, 0, 600);
    // The default maximum moves with the minimum: a minimum of 12 without a maximum gives 13,
    // while the usual 5 gives 10. A fixed default of 10 would make the first item fail the check
    // below for a field it never set.
    b.maxRandomWait = r.Int("maxRandomWait", std::max(b.maxRandomWait, b.minRandomWait + 1), 0, 600);
    RequireNotBelow(r, "maxRandomWait", b.maxRandomWait, b.minRandomWait, "minRandomWait");
    b.laserDuration = r.Float("laserDuration", b.laserDuration, 0.0, 60.0, true);
    b.laserDistance = r.Float("laserDistance", b.laserDistance, 0.0, 1000.0);
    b.zLaserOffset = r.Float("zLaserOffset", b.zLaserOffset, -100.0, 100.0);
    b.textureScrollSpeed = r.Float("textureScrollSpeed", b.textureScrollSpeed, -100.0, 100.0);
    b.textureLengthScale = r.Float("textureLengthScale", b.textureLengthScale, 0.0, 100.0, true);
    return b;
}

// The two kinds accept different keys, hence a reader for each: chanceOfQuestionMark or cooldown
// on an ice mine counts as an unknown key instead of being ignored.
MineItem ReadMine(const Json& item, const std::string& path, int trackCount, bool prismatic) {
    MineItem m;
    if (prismatic) {
        const LevelItemReader r(item, path, {"type", "track", "position", "radius", "chanceOfQuestionMark", "cooldown"});
        m.track = ReadTrack(r, trackCount);
        m.position = r.RequiredPoint("position");
        m.radius = r.Float("radius", m.radius, 0.0, 20.0, true);
        m.chanceOfQuestionMark = r.Float("chanceOfQuestionMark", m.chanceOfQuestionMark, 0.0, 100.0);
        m.cooldown = r.Float("cooldown", m.cooldown, 0.0, 600.0);
    } else {
        const LevelItemReader r(item, path, {"type", "track", "position", "radius"});
        m.track = ReadTrack(r, trackCount);
        m.position = r.RequiredPoint("position");
        m.radius = r.Float("radius", m.radius, 0.0, 20.0, true);
    }
    return m;
}

WallItem ReadWalls(const Json& item, const std::string& path, int trackCount) {
    const LevelItemReader r(item, path,
                       {"type", "track", "indexOfFirstWallToFire", "minRandomWaitTime", "maxRandomWaitTime",
                        "minWallsTurnedOn", "maxWallsTurnedOn", "walls"});
    WallItem w;
    w.track = ReadTrack(r, trackCount);
    const Json* walls = r.Find("walls");
    const std::string wallsPath = r.At("walls");
    // FailItem throws, so past this check walls is a non-empty array and can be used without
    // another test.
    if (!walls || !walls->is_array() || walls->empty() || walls->size() > kMaxWalls) {
        FailItem(wallsPath, "an array of 1 to " + std::to_string(kMaxWalls) + " walls", DescribeItemValue(walls));
    }
    float previous = 0.0f;
    for (std::size_t i = 0; i < walls->size(); ++i) {
        const std::string at = wallsPath + "[" + std::to_string(i) + "]";
        const LevelItemReader p((*walls)[i], at, {"position", "length", "thickness", "angle", "upTo"},
                              "a wall object {\"position\": [x, z], \"upTo\": ...}");
        WallPiece piece;
        piece.position = p.RequiredPoint("position");
        piece.length = p.Float("length", piece.length, 0.0, 100.0, true);
        piece.thickness = p.Float("thickness", piece.thickness, 0.0, 100.0, true);
        piece.angle = p.Float("angle", piece.angle, -360.0, 360.0);
        // upTo is required, and Float takes a default for a missing key, so the presence test is
        // made here and ReadFloat handles only the value.
        const Json* upTo = p.Find("upTo");
        if (!upTo) FailItem(p.At("upTo"), "the track percentage this wall guards up to, 0 to 100", "nothing");
        piece.upTo = LevelItemReader::ReadFloat(*upTo, p.At("upTo"), 0.0, 100.0, false);
        // Equal neighbours are allowed: 30, 30, 100 passes, while 50, 40 is refused at
        // walls[1].upTo with 50 as the previous value.
        if (piece.upTo < previous) {
            FailItem(p.At("upTo"), "a percentage not below the previous wall's (" + FormatItemNumber(previous) + ")",
                 FormatItemNumber(piece.upTo));
        }
        previous = piece.upTo;
        w.walls.push_back(piece);
    }
    const int count = static_cast<int>(w.walls.size());
    // Read after the walls because its upper bound is the last index: three walls allow 0 to 2, so
    // the index always points into the list.
    w.indexOfFirstWallToFire = r.Int("indexOfFirstWallToFire", 0, 0, count - 1);
    w.minRandomWaitTime = r.Int("minRandomWaitTime", w.minRandomWaitTime, 0, 600);
    // The default follows the minimum as in ReadBoss: a minimum of 8 gives 9, one of 3 gives 6.
    w.maxRandomWaitTime = r.Int("maxRandomWaitTime", std::max(w.maxRandomWaitTime, w.minRandomWaitTime + 1), 0, 600);
    RequireNotBelow(r, "maxRandomWaitTime", w.maxRandomWaitTime, w.minRandomWaitTime, "minRandomWaitTime");
    w.minWallsTurnedOn = r.Int("minWallsTurnedOn", w.minWallsTurnedOn, 0, 100);
    w.maxWallsTurnedOn = r.Int("maxWallsTurnedOn", std::max(w.maxWallsTurnedOn, w.minWallsTurnedOn + 1), 0, 100);
    RequireNotBelow(r, "maxWallsTurnedOn", w.maxWallsTurnedOn, w.minWallsTurnedOn, "minWallsTurnedOn");
    return w;
}

FrostBombItem ReadFrostBomb(const Json& item, const std::string& path) {
    const LevelItemReader r(item, path, {"type", "position", "secondsForDetonation"});
    FrostBombItem f;
    f.position = r.RequiredPoint("position");
    f.secondsForDetonation = r.Float("secondsForDetonation", f.secondsForDetonation, 0.0, 3600.0, true);
    return f;
}

LightsItem ReadLights(const Json& item, const std::string& path) {
    const LevelItemReader r(item, path, {"type", "position", "randomLightMinTimeWait", "randomLightMaxTimeWait"});
    LightsItem l;
    l.position = r.RequiredPoint("position");
    l.randomLightMinTimeWait = r.Float("randomLightMinTimeWait", l.randomLightMinTimeWait, 0.0, 600.0);
    // Without a maximum the default is raised to the minimum itself, with no step of 1 as for the
    // whole-number waits: a minimum of 8 gives 8, one of 2 keeps 6.
    l.randomLightMaxTimeWait = r.Float("randomLightMaxTimeWait",
                                       std::max(l.randomLightMaxTimeWait, l.randomLightMinTimeWait), 0.0, 600.0);
    RequireNotBelow(r, "randomLightMaxTimeWait", l.randomLightMaxTimeWait, l.randomLightMinTimeWait,
                    "randomLightMinTimeWait");
    return l;
}

// ---- building ----

struct TrackParts {
    BallManager* manager = nullptr;
    BallSpawner* spawner = nullptr;
    BallPowerUpHandler* powerUps = nullptr;
};

// The lookup includes inactive objects, so a track that is still switched off is found too. A
// missing track gives three null pointers rather than an error, and the item is still built.
TrackParts FindTrack(const Scene& scene, int brojStaze) {
    TrackParts parts;
    if (const GameObject* track = scene.FindIncludingInactive(TrackObjectName(brojStaze))) {
        parts.manager = track->GetComponent<BallManager>();
        parts.spawner = track->GetComponent<BallSpawner>();
        parts.powerUps = track->GetComponent<BallPowerUpHandler>();
    }
    return parts;
}

// A round thing on the playfield: its picture and trigger are 2 * radius across.
void MakeRound(GameObject& object, Vector3 position, float radius) {
    object.transform().SetPosition(position);
    // The collider's 0.5 is in local units and grows with this scale: a radius of 1.5 gives a
    // scale of 3, and 0.5 * 3 is 1.5 again. Changing one without the other would part the picture
    // from its trigger.
    object.transform().SetLocalScale({2.0f * radius, 1.0f, 2.0f * radius});
    object.AddComponent<CircleCollider>(0.5f);
}

// An effect played by its Animator. Particles without a picture of their own stay shown; a picture
// (a flash, an explosion) is hidden until the effect shows it.
GameObject& MakeEffect(Scene& scene, std::string name, Vector3 position, std::optional<Sprite> picture) {
    GameObject& effect = scene.CreateObject(std::move(name));
    effect.transform().SetPosition(position);
    if (picture) effect.AddComponent<Renderer>(nullptr, *picture);
    effect.AddComponent<Animator>();
    if (picture) effect.SetActive(false);
    return effect;
}

// Shards bursting where ice lands on a ball, drawn while its Animator plays.
GameObject& MakeIceBurst(Scene& scene, std::string name, Vector3 position) {
    // Asks for no picture so that MakeEffect leaves the object active, then adds the renderer
    // itself; passing the sprite along would start the burst hidden.
    GameObject& burst = MakeEffect(scene, std::move(name), position, std::nullopt);
    burst.AddComponent<Renderer>(nullptr, Sprite::IceBurst);
    return burst;
}

// A bar frame with its filling as a child, so hiding or shrinking the frame takes the filling along.
std::pair<GameObject*, GameObject*> MakeBar(Scene& scene, const std::string& name, Vector3 position, float length,
                                            float fill, Sprite look) {
    GameObject& frame = scene.CreateObject(name);
    frame.transform().SetPosition(position);
    // Only x carries the length, and the child's fill is a share of it: a frame of length 3 with a
    // fill of 0.5 shows a filling 1.5 long.
    frame.transform().SetLocalScale({length, 1.0f, 1.0f});
    frame.AddComponent<Renderer>(nullptr, look);
    GameObject& filling = scene.CreateChild(frame, name + "Fill");
    filling.transform().SetLocalScale({fill, 1.0f, 1.0f});
    filling.AddComponent<Renderer>(nullptr, look);
    return {&frame, &filling};
}

// Makes the beam prefab and its pool template on first use and returns the same prefab for later
// bosses. AddTemplate is reached only on that first use, so the preload of 2 is asked for once per
// scene, however many bosses there are.
const Prefab& BeamPrefab(Scene& scene) {
    for (const Prefab& existing : scene.Prefabs()) {
        if (existing.Name() == kBeamPrefabName) return existing;
    }
    const Prefab& beam = scene.CreatePrefab(std::string(kBeamPrefabName), "Untagged", [](GameObject& object) {
        object.AddComponent<Renderer>(nullptr, Sprite::FrostBeam);
        object.AddComponent<LineRenderer>();
    });
    scene.engine().pools.GetOrCreate(scene, kEffectPool).AddTemplate(beam, kBeamPreload);
    return beam;
}

// Creates the boss with its collider and renderer, then the separate pieces, and adds the
// behaviour components last, because they are handed pointers to the pieces. number keeps the
// names apart: the second boss is Boss2, with Boss2Shield, Boss2HealthBar and so on.
void BuildBoss(Scene& scene, const BossItem& b, int number) {
    const TrackParts track = FindTrack(scene, b.track);
    const std::string name = "Boss" + std::to_string(number);
    GameObject& boss = scene.CreateObject(name, "Boss");
    MakeRound(boss, b.position, b.radius);
    // Its own material: the flash and the dissolve belong to this boss alone.
    Material& material = scene.CreateMaterial(name + "Material");
    boss.AddComponent<Renderer>(&material, Sprite::Boss);

    // The pieces around the boss stand on their own, not under the boss's scale.
    GameObject& shield = scene.CreateObject(name + "Shield");
    shield.transform().SetPosition(b.position);
    // The margin is added to the diameter, not the radius: a radius of 1.5 gives 3.6, so the
    // shield stands out 0.3 on each side.
    const float shieldSize = 2.0f * b.radius + kShieldMargin;
    shield.transform().SetLocalScale({shieldSize, 1.0f, shieldSize});
    shield.AddComponent<Renderer>(nullptr, Sprite::Shield);
    shield.SetActive(false);
    GameObject& shieldParticles = MakeEffect(scene, name + "ShieldParticles", b.position, std::nullopt);
    GameObject& explosion = MakeEffect(scene, name + "Explosion", b.position, Sprite::Explosion);
    GameObject& laserStart = MakeEffect(scene, name + "LaserStart", b.position, Sprite::Effect);
    GameObject& laserStartParticles = MakeEffect(scene, name + "LaserStartParticles", b.position, std::nullopt);
    GameObject& iceHit = MakeIceBurst(scene, name + "IceHit", b.position);
    // With the default radius of 1.5 the bar sits 2.3 from the centre along z and is 3 long,
    // starting full.
    const auto [barFrame, barFill] = MakeBar(scene, name + "HealthBar",
                                             b.position + Vector3(0.0f, 0.0f, b.radius + kHealthBarGap),
                                             kBarLength * b.radius, 1.0f, Sprite::HealthBar);

    boss.AddComponent<BossHitWithPowerUp>();
    BossAnimationScript& animation = boss.AddComponent<BossAnimationScript>();
    animation.shieldObject = &shield;
    animation.detonate = &explosion;
    animation.shieldParticles = shieldParticles.GetComponent<Animator>();
    animation.shieldDuration = b.shieldDuration;
    animation.ballManager = track.manager;

    BossHealthBar& health = boss.AddComponent<BossHealthBar>();
    health.bossHealth = b.bossHealth;
    health.bar = &barFill->transform();
    health.barObject = &barFrame->transform();

    BossShootLaser& laser = boss.AddComponent<BossShootLaser>();
    laser.frostBeam = &BeamPrefab(scene);
    laser.ballManager = track.manager;
    laser.ballSpawner = track.spawner;
    laser.minRandomWait = b.minRandomWait;
    laser.maxRandomWait = b.maxRandomWait;
    laser.laserDuration = b.laserDuration;
    laser.laserDistance = b.laserDistance;
    laser.zLaserOffset = b.zLaserOffset;
    laser.textureScrollSpeed = b.textureScrollSpeed;
    laser.textureLengthScale = b.textureLengthScale;
    laser.iceHitTransform = &iceHit.transform();
    laser.iceHitParticles = iceHit.GetComponent<Animator>();
    laser.laserStart = &laserStart;
    laser.laserStartParticles = laserStartParticles.GetComponent<Animator>();
}

// The mine is given three of the track's components, where the ice mine takes two. Its flash is
// made with a picture and so starts hidden, and it is handed over both as an object to show and as
// the Animator to play.
void BuildPrismaticMine(Scene& scene, const MineItem& m, int number) {
    const TrackParts track = FindTrack(scene, m.track);
    const std::string name = "PrismaticMine" + std::to_string(number);
    GameObject& object = scene.CreateObject(name);
    MakeRound(object, m.position, m.radius);
    object.AddComponent<Renderer>(nullptr, Sprite::PrismaticMine);
    GameObject& flash = MakeEffect(scene, name + "Flash", m.position, Sprite::Effect);
    PrismaticMine& mine = object.AddComponent<PrismaticMine>();
    mine.ballManager = track.manager;
    mine.ballPowerUpHandler = track.powerUps;
    mine.ballSpawner = track.spawner;
    mine.hitEffectObject = &flash;
    mine.hitEffectsParticles = flash.GetComponent<Animator>();
    mine.chanceOfQuestionMark = m.chanceOfQuestionMark;
    mine.cooldown = m.cooldown;
}

// Differs from the prismatic mine in that the burst is handed over only as an Animator:
// MakeIceBurst leaves its object active, so there is nothing to switch on.
void BuildIceMine(Scene& scene, const MineItem& m, int number) {
    const TrackParts track = FindTrack(scene, m.track);
    const std::string name = "IceMine" + std::to_string(number);
    GameObject& object = scene.CreateObject(name);
    MakeRound(object, m.position, m.radius);
    object.AddComponent<Renderer>(nullptr, Sprite::IceMine);
    GameObject& burst = MakeIceBurst(scene, name + "IceHit", m.position);
    EnemyAddIce& mine = object.AddComponent<EnemyAddIce>();
    mine.ballManager = track.manager;
    mine.ballSpawner = track.spawner;
    mine.iceHitParticles = burst.GetComponent<Animator>();
}

// One control object drives the group. Its wall and percentageCoveredByWallIndex are parallel
// lists, filled in the same pass so that an index means the same wall in both; adding to one alone
// would shift the guard percentages.
void BuildWalls(Scene& scene, const WallItem& w, int number) {
    const std::string name = "Walls" + std::to_string(number);
    WallControlScript& control = scene.CreateObject(name).AddComponent<WallControlScript>();
    control.ballManager = FindTrack(scene, w.track).manager;
    control.indexOfFirstWallToFire = w.indexOfFirstWallToFire;
    control.minRandomWaitTime = w.minRandomWaitTime;
    control.maxRandomWaitTime = w.maxRandomWaitTime;
    control.minWallsTurnedOn = w.minWallsTurnedOn;
    control.maxWallsTurnedOn = w.maxWallsTurnedOn;
    for (std::size_t i = 0; i < w.walls.size(); ++i) {
        const WallPiece& piece = w.walls[i];
        GameObject& wall = scene.CreateObject(name + "Wall" + std::to_string(i + 1), "Obstacle");
        wall.transform().SetPosition(piece.position);
        wall.transform().SetEulerAngles({0.0f, piece.angle, 0.0f});
        wall.transform().SetLocalScale({piece.length, 1.0f, piece.thickness});
        wall.AddComponent<Renderer>(nullptr, Sprite::Wall);
        wall.AddComponent<BoxCollider>(Vector3::One());
        // Off until a track's start marker has run.
        wall.SetActive(false);
        control.wall.push_back(&wall);
        control.percentageCoveredByWallIndex.push_back(piece.upTo);
    }
}

// Gives the frost bombs of a scene one shared Animator, made by the first bomb that needs it. An
// object of that name without an Animator is not reused: a new one is made beside it.
Animator& CameraTransition(Scene& scene) {
    if (GameObject* existing = scene.FindIncludingInactive(kCameraTransitionName)) {
        if (Animator* animator = existing->GetComponent<Animator>()) return *animator;
    }
    return scene.CreateObject(std::string(kCameraTransitionName)).AddComponent<Animator>();
}

void BuildFrostBomb(Scene& scene, const FrostBombItem& f, int number) {
    const std::string name = "FrostBomb" + std::to_string(number);
    GameObject& object = scene.CreateObject(name);
    object.transform().SetPosition(f.position);
    object.transform().SetLocalScale({kFrostBombScale, kFrostBombScale, kFrostBombScale});
    object.AddComponent<Renderer>(nullptr, Sprite::FrostBomb);
    // The fuse stands apart from the bomb, which pulses; it fills from empty.
    const auto [frame, fill] = MakeBar(scene, name + "Bar", f.position - Vector3(0.0f, 0.0f, kFuseBarOffset),
                                       kBarLength, 0.0f, Sprite::Bar);
    FrostBombAnimation& bomb = object.AddComponent<FrostBombAnimation>();
    bomb.secondsForDetonation = f.secondsForDetonation;
    // The filling, starting at x scale 0, goes to bombBar as a transform; the frame goes to
    // healthBar as an object, so hiding it hides both.
    bomb.bombBar = &fill->transform();
    bomb.healthBar = frame;
    bomb.cameraTransitionEffect = &CameraTransition(scene);
}

// The component sits on the parent, which stays active, and only the child light starts hidden, so
// switching the light off leaves the component's own object on.
void BuildLights(Scene& scene, const LightsItem& l, int number) {
    const std::string name = "RandomLights" + std::to_string(number);
    GameObject& object = scene.CreateObject(name);
    object.transform().SetPosition(l.position);
    GameObject& light = scene.CreateChild(object, name + "Light");
    light.AddComponent<Renderer>(nullptr, Sprite::WarningLight);
    light.SetActive(false);
    RandomLights& lights = object.AddComponent<RandomLights>();
    lights.randomLightMinTimeWait = l.randomLightMinTimeWait;
    lights.randomLightMaxTimeWait = l.randomLightMaxTimeWait;
    lights.lightObject = &light;
}

// Parses one item's text; its own loader already passed it as JSON, so a failure here is rare.
std::optional<Json> ParseItem(const std::string& text) {
    // The false turns parse exceptions off, so bad text yields a discarded value. A parse
    // exception would get past the callers, which catch only BadItem.
    Json item = Json::parse(text, nullptr, false);
    if (item.is_discarded()) return std::nullopt;
    return item;
}

}  // namespace

// Builds the bosses, then the hazards, then preloads the overlays. Each item has its own try
// block, so a refused one is logged and skipped while the rest of the level is still built. Paths
// use the item's place in the level's list, so a warning still names the right entry after earlier
// refusals, whereas object numbers count only what was built.
void BuildBossesAndHazards(Scene& scene, const LevelDefinition& level) {
    const std::string source = level.sourceName.empty() ? "level " + std::to_string(level.level) : level.sourceName;
    const int trackCount = static_cast<int>(level.tracks.size());
    Log& log = scene.engine().log;
    // With no source name, a warning for level 7 starts like "level 7: $.hazards[2].walls[1].upTo:
    // expected", which leads straight to the field.
    auto refuse = [&](const BadItem& bad) {
        log.Write(LogSeverity::Warning, "BossAndHazardBuilder",
                  source + ": " + bad.path + ": expected " + bad.expected + ", got " + bad.got + "; item left out");
    };

    // The laser, ice mines and frost bombs ice balls, prismatic mines can hide them under question
    // marks: the tracks they reach get overlays for a full track, once each.
    std::vector<int> icedTracks, hiddenTracks;
    auto reaches = [](std::vector<int>& tracks, int track) {
        if (std::find(tracks.begin(), tracks.end(), track) == tracks.end()) tracks.push_back(track);
    };

    // Objects are numbered by the items built, read in full first: a refused item takes no number.
    int bosses = 0;
    for (std::size_t i = 0; i < level.bosses.size(); ++i) {
        const std::string path = "$.bosses[" + std::to_string(i) + "]";
        try {
            const std::optional<Json> item = ParseItem(level.bosses[i]);
            if (!item) FailItem(path, "valid JSON", "text that does not parse");
            const std::string type = ReadType(*item, path);
            // ReadType has already found the key, which the const operator[] relies on: it cannot
            // add a missing one.
            if (type != "boss") FailItem(path + ".type", "\"boss\"", DescribeItemValue(&(*item)["type"]));
            const BossItem boss = ReadBoss(*item, path, trackCount);
            BuildBoss(scene, boss, ++bosses);
            reaches(icedTracks, boss.track);
        } catch (const BadItem& bad) {
            refuse(bad);
        }
    }

    // Each kind counts on its own: an ice mine, a wall group and another ice mine become IceMine1,
    // Walls1 and IceMine2.
    int prismatic = 0, ice = 0, walls = 0, bombs = 0, lights = 0;
    for (std::size_t i = 0; i < level.hazards.size(); ++i) {
        const std::string path = "$.hazards[" + std::to_string(i) + "]";
        try {
            const std::optional<Json> item = ParseItem(level.hazards[i]);
            if (!item) FailItem(path, "valid JSON", "text that does not parse");
            const std::string type = ReadType(*item, path);
            if (type == "prismaticMine") {
                const MineItem mine = ReadMine(*item, path, trackCount, true);
                BuildPrismaticMine(scene, mine, ++prismatic);
                if (mine.chanceOfQuestionMark > 0.0f) reaches(hiddenTracks, mine.track);
            } else if (type == "iceMine") {
                const MineItem mine = ReadMine(*item, path, trackCount, false);
                BuildIceMine(scene, mine, ++ice);
                reaches(icedTracks, mine.track);
            } else if (type == "wall") {
                const WallItem group = ReadWalls(*item, path, trackCount);
                BuildWalls(scene, group, ++walls);
            } else if (type == "frostBomb") {
                const FrostBombItem bomb = ReadFrostBomb(*item, path);
                BuildFrostBomb(scene, bomb, ++bombs);
                // Goes over the whole level, since a frost bomb names no track; reaches drops
                // those already listed.
                for (int track = 1; track <= trackCount; ++track) reaches(icedTracks, track);
            } else if (type == "randomLights") {
                const LightsItem light = ReadLights(*item, path);
                BuildLights(scene, light, ++lights);
            } else {
                FailItem(path + ".type", "one of \"prismaticMine\", \"iceMine\", \"wall\", \"frostBomb\", \"randomLights\"",
                     DescribeItemValue(&(*item)["type"]));
            }
        } catch (const BadItem& bad) {
            refuse(bad);
        }
    }
    // Runs after both loops, when the lists are complete. A track iced by a boss and two mines is
    // still preloaded once, and a track in both lists gets both kinds of overlay.
    for (int track : icedTracks) PreloadTrackOverlays(scene, track, TrackOverlay::IceLevel1);
    for (int track : hiddenTracks) PreloadTrackOverlays(scene, track, TrackOverlay::QuestionMark);
}

}  // namespace vortex
