/*
 * Fills an open scene from a level definition in a fixed order: materials, game manager and level
 * data, cannon, tracks, then the interface and the remaining systems. Later steps use what earlier
 * ones made: the tracks take the cannon's material list and the black ball's material, and each
 * track's manager and marker are added to the game manager. Problems in the palette or tracks stop
 * the build with a reason in the error string, and the camera is touched only once the rest is
 * built.
 */
#include "scenes/LevelSceneBuilder.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "cannon/Cannon.h"
#include "level/GameManager.h"
#include "platform/render/Animator.h"
#include "scenes/AudioBuilder.h"
#include "scenes/BossAndHazardBuilder.h"
#include "scenes/CannonBuilder.h"
#include "scenes/EffectsBuilder.h"
#include "scenes/EconomyBuilder.h"
#include "scenes/HudBuilder.h"
#include "scenes/LevelFile.h"
#include "scenes/LevelFlowBuilder.h"
#include "scenes/LevelInfo.h"
#include "scenes/PanelBuilder.h"
#include "scenes/PowerUpBuilder.h"
#include "scenes/PreGameOfferBuilder.h"
#include "scenes/ScoringBuilder.h"
#include "scenes/ShooterAndTurretBuilder.h"
#include "scenes/TrackBuilder.h"
#include "scenes/TutorialBuilder.h"

#include <utility>

namespace vortex {

namespace {

constexpr std::string_view kCannonObjectName = "Top";
constexpr std::string_view kCannonTag = "Player";
constexpr std::string_view kSpecialEffectsObjectName = "SpecialEffects";

// Refuses a name the scene already has, so the first material stays unchanged and the build stops
// with the reason.
bool CreateMaterial(Scene& scene, const std::string& name, Color color, int symbol, std::string& error) {
    if (scene.FindMaterial(name) != nullptr) {
        error = "material " + name + " is defined twice";
        return false;
    }
    Material& material = scene.CreateMaterial(name);
    material.SetColor(color);
    material.SetSymbol(symbol);
    return true;
}

}  // namespace

std::string TrackObjectName(int brojStaze) { return "Track" + std::to_string(brojStaze); }
std::string HoleObjectName(int brojStaze) { return "Hole" + std::to_string(brojStaze); }
std::string StartPortalObjectName(int brojStaze) { return "StartPortal" + std::to_string(brojStaze); }

bool BuildLevelScene(Scene& scene, const LevelDefinition& level, std::string& error) {
    const std::string source = level.sourceName.empty() ? "level " + std::to_string(level.level) : level.sourceName;
    // Runs before anything is created. The failures further down return without removing the
    // objects already made, so the caller has to deal with a partly filled scene.
    if (level.materials.empty() || level.tracks.empty()) {
        error = source + ": a level needs a palette and at least one track";
        return false;
    }

    for (const BallColorData& colour : level.materials) {
        if (!CreateMaterial(scene, colour.name, colour.color, colour.symbol, error)) return false;
    }
    // Made through the same check as the palette, so a palette colour that uses the black ball's
    // material name fails here.
    if (!CreateMaterial(scene, std::string(kBlackBallMaterialName), level.blackBallColor, kBlackBallSymbol, error)) {
        return false;
    }

    // The game manager first: it must be the scene's instance before any other component wakes.
    GameManager& gameManager = scene.CreateObject("GameManager").AddComponent<GameManager>();
    gameManager.calculateStarSetting = level.gameManager.calculateStarSetting;

    LevelInfo& info = scene.CreateObject(std::string(LevelInfo::kObjectName)).AddComponent<LevelInfo>(level);
    // Points into the data held by the LevelInfo component, so it is good only while that data
    // stays in place. Without a setting in the level, the manager keeps its own default.
    if (info.level.gameManager.levelStarSetting) gameManager.levelStarSetting = &*info.level.gameManager.levelStarSetting;

    BuildLevelFlow(scene, level);

    // The cannon before the tracks, which find it by name when they start.
    GameObject& cannon = scene.CreateObject(std::string(kCannonObjectName), std::string(kCannonTag));
    cannon.transform().SetPosition(level.cannon.cannonPosition);
    BuildCannon(scene, level, cannon);
    Cannon& scriptCannon = *cannon.GetComponent<Cannon>();
    Material* lava = scene.FindMaterial(kBlackBallMaterialName);

    for (std::size_t i = 0; i < level.tracks.size(); ++i) {
        const TrackData& track = level.tracks[i];
        // Tracks must be numbered 1, 2, 3 in list order, because object names come from the
        // number. Track 3 in second place fails as "track 3 is listed as track 2".
        if (track.brojStaze != static_cast<int>(i) + 1) {
            error =
                source + ": track " + std::to_string(track.brojStaze) + " is listed as track " + std::to_string(i + 1);
            return false;
        }
        BezierPath path = BuildTrackPath(track.path, &scene.engine().log);
        // Written as a negated comparison so that a length that is not a number is refused along
        // with zero.
        if (!(path.Length() > 0.0f)) {
            error = source + ": track " + std::to_string(track.brojStaze) + " has a path of no length";
            return false;
        }
        // The hole and the portal read the path's ends here because BuildTrack below takes the
        // path over by move.
        scene.CreateObject(HoleObjectName(track.brojStaze)).transform().SetPosition(path.EndPoint());
        GameObject& portal = scene.CreateObject(StartPortalObjectName(track.brojStaze));
        portal.transform().SetPosition(path.StartPoint());
        portal.AddComponent<Animator>();
        const BuiltTrack built = BuildTrack(scene, track, std::move(path), scriptCannon.listOfMaterials, lava);
        // Both lists grow once per track in track order, so entry 0 of each belongs to track 1.
        gameManager.arrayBallManager.push_back(built.manager);
        gameManager.pathMarkeri.push_back(built.marker);
    }

    scene.CreateObject(std::string(kSpecialEffectsObjectName));
    BuildTutorialCanvas(scene);
    BuildHud(scene, level);
    BuildScoring(scene, level);
    BuildPowerUps(scene, level);
    BuildShootersAndTurrets(scene, level);
    BuildBossesAndHazards(scene, level);
    BuildAudio(scene, level.world);
    BuildEffects(scene);
    // Last of the interface, so the panel is drawn over the HUD and the booster bar.
    BuildTutorial(scene);
    BuildPanels(scene, level);
    BuildPreGameOffer(scene);
    BuildLevelEconomy(scene);

    // Last, so that a build that fails leaves the engine's camera as it was.
    Camera& camera = scene.engine().camera;
    camera.SetCenter(level.camera.center);
    camera.SetViewHeight(level.camera.viewHeight);
    return true;
}

}  // namespace vortex
