/*
 * Assembles a track as one object that holds the path and the chain components, plus a separate
 * marker object that follows the same path. BuildTrack adds the components first, copies the
 * level's tuning into the manager, sizes and fills the pools from the path length, then links the
 * components by raw pointer. The pool templates are also kept as pointers in the spawner, so pools
 * and spawner refer to the same prefabs. PreloadTrackOverlays works on a finished track, which it
 * finds by object name, so it has an effect only after BuildTrack has run for that number.
 */
#include "scenes/TrackBuilder.h"

#include "chain/BallChainHandler.h"
#include "chain/BallDampSmooth.h"
#include "chain/BallIceHandler.h"
#include "chain/BallInserter.h"
#include "chain/BallManager.h"
#include "chain/HoleDrop.h"
#include "chain/BallMovement.h"
#include "chain/BallPowerUpHandler.h"
#include "chain/BallRemover.h"
#include "chain/BallSpawner.h"
#include "chain/BallSpecialCheck.h"
#include "chain/BallSpeedChanger.h"
#include "chain/PathMarker.h"
#include "chain/PathVictory.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/path/PathCreator.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "scoring/SelfDespawnParticle.h"
#include "scenes/LevelSceneBuilder.h"

#include <algorithm>
#include <utility>

namespace vortex {

namespace {
// Chain balls sit exactly 1.0 apart; a radius just under half a ball keeps neighbours from
// touching each other while shots still meet them.
constexpr float kBallColliderRadius = 0.45f;

// The balls of one chain share a contact group: they never touch each other, so the contact step
// does not test them against each other.
constexpr int kHoleDropPreload = 4;

const Prefab& CreateBallPrefab(Scene& scene, std::string name, const std::string& tag, Material* material,
                               int brojStaze) {
    // The captures are by value, so the setup does not depend on this call's parameters. Only the
    // material's pointer is copied, so the material has to stay alive as long as the setup can
    // run.
    return scene.CreatePrefab(std::move(name), tag, [material, brojStaze](GameObject& ball) {
        ball.AddComponent<Renderer>(material, Sprite::Ball);
        ball.AddComponent<BallMovement>();
        ball.AddComponent<CircleCollider>(kBallColliderRadius).SetContactGroup(static_cast<std::uint32_t>(brojStaze));
    });
}

const Prefab& CreateOverlayPrefab(Scene& scene, std::string name, Sprite sprite) {
    return scene.CreatePrefab(std::move(name), "Untagged", [sprite](GameObject& overlay) {
        // Unlike a ball, an overlay starts without a material and has no movement or collider of
        // its own.
        overlay.AddComponent<Renderer>(nullptr, sprite);
        overlay.AddComponent<Animator>();
    });
}

// One shatter template for every track, in the shared effects pool.
const Prefab& IceShatterPrefab(Scene& scene) {
    static constexpr std::string_view kName = "IceShatter";
    ObjectPool& sfx = scene.engine().pools.GetOrCreate(scene, "SFX");
    // Looked up by name so that a second track reuses the first track's prefab. Without this early
    // return every track would add its own prefab and another 12 preloaded effects to the shared
    // pool.
    for (const Prefab& existing : scene.Prefabs()) {
        if (existing.Name() == kName) return existing;
    }
    const Prefab& shatter = scene.CreatePrefab(std::string(kName), "Untagged", [](GameObject& effect) {
        effect.AddComponent<Renderer>(nullptr, Sprite::IceShatter);
        effect.AddComponent<SelfDespawnParticle>();
    });
    sfx.AddTemplate(shatter, 12);
    return shatter;
}

// Rounds down, so 32.5 gives 32. Zero, negative and NaN amounts fail the comparison and give 0.
int Preload(float amount) { return amount > 0.0f ? static_cast<int>(amount) : 0; }

// The sizes are what a track needs on average. A level's luck can take more, and the tutorial forces
// a few specials onto tracks whose chances spawn none, so every template gets a margin on top and the
// pools do not grow during play.
int WithMargin(int expected) { return expected + std::max(6, expected / 2); }
}  // namespace

std::string MarkerObjectName(int brojStaze) { return "Marker" + std::to_string(brojStaze); }

// Sizes grow with path length because balls sit 1.0 apart, so the length is roughly the number of
// balls that fit. For length 100 and 4 colours, perColour is 100 * 0.25 * 1.3 = 32.5, cut to 32;
// BuildTrack's margin then makes it 48.
TrackPoolSizes ComputeTrackPoolSizes(float pathLength, int colourCount, const BallManagerData& t) {
    TrackPoolSizes sizes;
    const float length = pathLength;
    if (colourCount > 0) sizes.perColour = Preload(length * (1.0f / static_cast<float>(colourCount)) * 1.3f);
    const int ratios[4] = {t.iceRatioLevel1, t.iceRatioLevel2, t.iceRatioLevel3, t.iceRatioLevel4};
    const int sum = ratios[0] + ratios[1] + ratios[2] + ratios[3];
    for (int k = 0; k < 4; ++k) {
        // With all four ratios at 0 the share would divide by zero. The sizes stay 0 instead, and
        // each ice level still gets the margin's minimum of 6.
        if (sum > 0) {
            const float share = static_cast<float>(ratios[k]) / static_cast<float>(sum);
            // The chance is a percentage, split among the levels by ratio. With length 120, chance
            // 20 and ratios 2, 1, 1, 0, level 1 gets 120 * 0.10 * 1.1 = 13.2, so 13; level 2 gets
            // 6.6, so 6; level 4 gets 0.
            sizes.iceLevel[k] = Preload(length * (share * static_cast<float>(t.chanceOfIce) / 100.0f) * 1.1f);
        }
    }
    sizes.questionMark = Preload(length * (static_cast<float>(t.chanceOfQuestionMark) / 100.0f) * 1.1f);
    sizes.blackBall = Preload(length * (static_cast<float>(t.chanceOfBlackBall) / 100.0f) * 1.1f);
    return sizes;
}

BuiltTrack BuildTrack(Scene& scene, const TrackData& track, BezierPath trackPath, const std::vector<Material*>& palette,
                      Material* lava) {
    Engine& engine = scene.engine();
    const int n = track.brojStaze;
    GameObject& trackObject = scene.CreateObject(TrackObjectName(n));
    // The path is moved into the component, so everything below reads it through path and not
    // through the trackPath parameter.
    PathCreator& path = trackObject.AddComponent<PathCreator>(std::move(trackPath));
    trackObject.AddComponent<Renderer>(nullptr, Sprite::Track);
    const float length = path.path.Length();

    // All these components exist before any is wired, because they point at each other in circles,
    // such as manager to spawner and back. The references are stored as pointers below, so a
    // component must keep its address while others are added.
    auto& manager = trackObject.AddComponent<BallManager>();
    auto& spawner = trackObject.AddComponent<BallSpawner>();
    auto& inserter = trackObject.AddComponent<BallInserter>();
    auto& damp = trackObject.AddComponent<BallDampSmooth>();
    auto& chain = trackObject.AddComponent<BallChainHandler>();
    auto& remover = trackObject.AddComponent<BallRemover>();
    auto& speed = trackObject.AddComponent<BallSpeedChanger>();
    auto& special = trackObject.AddComponent<BallSpecialCheck>();
    auto& ice = trackObject.AddComponent<BallIceHandler>();
    auto& power = trackObject.AddComponent<BallPowerUpHandler>();

    const BallManagerData& t = track.ballManager;
    manager.brojStaze = n;
    manager.ballsToSpawn = t.ballsToSpawn;
    manager.refSpeed = t.refSpeed;
    manager.chanceOfIce = t.chanceOfIce;
    manager.iceRatioLevel1 = t.iceRatioLevel1;
    manager.iceRatioLevel2 = t.iceRatioLevel2;
    manager.iceRatioLevel3 = t.iceRatioLevel3;
    manager.iceRatioLevel4 = t.iceRatioLevel4;
    manager.chanceOfBlackBall = t.chanceOfBlackBall;
    manager.chanceOfQuestionMark = t.chanceOfQuestionMark;
    manager.poolName = track.poolName;
    manager.icePoolName = track.icePoolName;
    manager.pathCreator = &path;
    manager.ballSpeedChanger = &speed;
    manager.ballInserter = &inserter;
    manager.ballSpawner = &spawner;
    manager.ballChainHandler = &chain;

    // Pools: one template per colour in the coloured pool; ice levels 1-4, the question mark and
    // the black ball in the ice pool.
    const TrackPoolSizes sizes = ComputeTrackPoolSizes(length, static_cast<int>(palette.size()), t);
    ObjectPool& ballPool = engine.pools.GetOrCreate(scene, track.poolName);
    for (Material* colour : palette) {
        const Prefab& prefab = CreateBallPrefab(scene, "Ball" + colour->Name(), track.poolName, colour, track.brojStaze);
        ballPool.AddTemplate(prefab, WithMargin(sizes.perColour));
        // Pushed in palette order, so template i is the ball of colour i. The spawner keeps the
        // prefab's address, which must stay valid as more prefabs are created.
        spawner.ballTemplates.push_back(&prefab);
    }
    ObjectPool& icePool = engine.pools.GetOrCreate(scene, track.icePoolName);
    for (int level = 1; level <= 4; ++level) {
        const Prefab& prefab = CreateOverlayPrefab(scene, "IceLevel" + std::to_string(level), IceLevelSprite(level));
        icePool.AddTemplate(prefab, WithMargin(sizes.iceLevel[level - 1]));
        // Levels count from 1 and slots from 0: level 1 sits in slot 0, which PreloadTrackOverlays
        // relies on.
        spawner.arrayOfIceLevelTransforms[static_cast<std::size_t>(level - 1)] = &prefab;
    }
    const Prefab& questionMark = CreateOverlayPrefab(scene, "QuestionMark", Sprite::QuestionMark);
    icePool.AddTemplate(questionMark, WithMargin(sizes.questionMark));
    // A full ball with movement, collider and the track's contact group, tagged like the coloured
    // balls, although its template goes into the ice pool.
    const Prefab& blackBall = CreateBallPrefab(scene, "BlackBall", track.poolName, lava, track.brojStaze);
    icePool.AddTemplate(blackBall, WithMargin(sizes.blackBall));

    spawner.ballManager = &manager;
    spawner.ballSpeedChanger = &speed;
    spawner.ballIceHandler = &ice;
    spawner.blackBallTemplate = &blackBall;
    spawner.questionMarkTemplate = &questionMark;
    // The portal has to be in the scene before this runs, active or not. If there is none, the
    // track is still built and the spawner's portal animator is left untouched.
    if (GameObject* portal = scene.FindIncludingInactive(StartPortalObjectName(n))) {
        spawner.thrusterAnimationPortal = portal->GetComponent<Animator>();
        if (!spawner.thrusterAnimationPortal) spawner.thrusterAnimationPortal = &portal->AddComponent<Animator>();
    }
    spawner.firstLevelTutorialOn = track.ballSpawner.firstLevelTutorialOn;
    spawner.questionMarkTutorial = track.ballSpawner.questionMarkTutorial;
    spawner.tutorialIce = track.ballSpawner.tutorialIce;
    spawner.tutorialBlack = track.ballSpawner.tutorialBlack;

    inserter.ballManager = &manager;
    inserter.ballSpawner = &spawner;
    inserter.ballSpeedChanger = &speed;
    inserter.ballChainHandler = &chain;
    inserter.ballDampSmooth = &damp;
    inserter.ballIceHandler = &ice;
    inserter.ballSpecialCheck = &special;

    damp.ballInserter = &inserter;
    damp.ballManager = &manager;
    damp.ballSpeedChanger = &speed;

    chain.ballInserter = &inserter;
    chain.ballManager = &manager;
    chain.ballRemover = &remover;
    chain.ballSpeedChanger = &speed;
    chain.ballSpecialCheck = &special;

    remover.ballManager = &manager;
    remover.ballIceHandler = &ice;
    remover.ballSpecialCheck = &special;

    speed.ballManager = &manager;
    speed.ballSpawner = &spawner;
    speed.ballRemover = &remover;
    speed.ballIceHandler = &ice;

    special.ballManager = &manager;
    special.ballRemover = &remover;
    // The same material the black ball prefab was given above; change both together.
    special.blackBallMaterial = lava;

    ice.ballManager = &manager;
    ice.ballSpawner = &spawner;
    ice.iceShatterParticle = &IceShatterPrefab(scene);

    power.ballManager = &manager;
    power.ballSpawner = &spawner;
    power.ballSpeedChanger = &speed;
    power.ballRemover = &remover;
    power.ballIceHandler = &ice;

    // Balls falling into the hole: a few at once at most, as each fall lasts about half a second.
    auto& holeDrop = trackObject.AddComponent<HoleDrop>();
    holeDrop.ballManager = &manager;
    // The track number in the name keeps the templates of different tracks apart, since they all
    // go into the one pool named by HoleDrop.
    holeDrop.dropTemplate = &CreateOverlayPrefab(scene, "HoleDrop" + std::to_string(n), Sprite::Ball);
    engine.pools.GetOrCreate(scene, HoleDrop::kPoolName).AddTemplate(*holeDrop.dropTemplate, kHoleDropPreload);

    // The marker runs the track before play and again as the victory run.
    GameObject& markerObject = scene.CreateObject(MarkerObjectName(n));
    markerObject.AddComponent<Renderer>(nullptr, Sprite::Marker);
    auto& marker = markerObject.AddComponent<PathMarker>();
    marker.trackNumber = n;
    // The marker is its own object but reads the track object's path, so the track must live as
    // long as the marker uses it.
    marker.pathCreator = &path;
    marker.speed = track.pathMarker.speed;
    marker.distanceTravelled = track.pathMarker.distanceTravelled;
    auto& victory = markerObject.AddComponent<PathVictory>();
    victory.pathMarker = &marker;

    return {&manager, &markerObject};
}

void PreloadTrackOverlays(Scene& scene, int brojStaze, TrackOverlay overlay) {
    GameObject* object = scene.FindIncludingInactive(TrackObjectName(brojStaze));
    const BallManager* manager = object != nullptr ? object->GetComponent<BallManager>() : nullptr;
    const BallSpawner* spawner = object != nullptr ? object->GetComponent<BallSpawner>() : nullptr;
    const PathCreator* path = object != nullptr ? object->GetComponent<PathCreator>() : nullptr;
    // Covers an unknown track number as well as an object that lacks one of the three components;
    // the call then does nothing and logs nothing.
    if (manager == nullptr || spawner == nullptr || path == nullptr) return;
    // Every value other than IceLevel1 takes the question mark, so a new TrackOverlay value needs
    // its own case here.
    const Prefab* prefab =
        overlay == TrackOverlay::IceLevel1 ? spawner->arrayOfIceLevelTransforms[0] : spawner->questionMarkTemplate;
    if (prefab == nullptr) return;
    ObjectPool& pool = scene.engine().pools.GetOrCreate(scene, manager->icePoolName);
    // The cut-off length plus one is always above the real length: 87.6 gives 88 and 80.0 gives
    // 81. That is enough to cover each ball on a full track, so no further margin is added.
    pool.AddTemplate(*prefab, static_cast<int>(path->path.Length()) + 1);
}

}  // namespace vortex
