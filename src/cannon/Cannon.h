// The turret ("Top") the player fires from. It keeps a ball ready at the muzzle and a spare behind
// it; after a shot the spare moves forward and a fresh colour is drawn, favouring colours that are
// common on the tracks so shots stay useful. Tapping the turret swaps the pair, and a bomb, paint or
// lightning booster takes the muzzle slot. CannonTargetValidity decides which touches count as
// shots; CannonMoveAndShoot replaces aiming on levels where the turret slides instead.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <string>
#include <string_view>
#include <vector>

namespace vortex {

class Camera;
class CannonMoveAndShoot;
class CannonTargetValidity;
class GameObject;
class Material;
class Prefab;
class Transform;

class Cannon : public Component {
public:
    /// Colours to draw new balls from, one entry per coloured ball on the field, so a common colour
    /// is drawn more often. Kept in step by the chains; cleared on start.
    std::vector<Material*> materialsInUse;
    /// Visible half-height of the field in world units, read from the camera on start.
    float screenHeight = 0.0f;
    /// Visible half-width of the field in world units, read from the camera on start.
    float screenWidth = 0.0f;

    /// Muzzle distance from the pivot, in world units; the spare ball rests at half that behind it.
    float cannonLength = 1.0f;
    Camera* cam = nullptr;
    CannonTargetValidity* cannonTargetValidity = nullptr;
    CannonMoveAndShoot* cannonMoveAndShoot = nullptr;
    /// The regular cannon ball: tag "Djule", "CanBall" in its name, its colour in its Renderer.
    const Prefab* canBallPattern = nullptr;
    /// The level's colours, parallel to every track's ball templates; element 0 is the colour of
    /// the tutorial's first ball.
    std::vector<Material*> listOfMaterials;
    /// The aim reference point; moves with the cannon.
    Transform* target = nullptr;
    /// Pool the regular balls come from; always "Djule", where every shot returns.
    std::string poolName = "Djule";
    /// Bomb ball; its name contains "CanBomb", which keeps it at scale 0.125 wherever it sits.
    const Prefab* bomb = nullptr;
    const Prefab* paint = nullptr;
    /// Lightning ball; carries a LightiningScript.
    const Prefab* lightiningBall = nullptr;
    /// The beam's visual effect.
    const Prefab* lightiningParticleTemplate = nullptr;
    /// The pivot's world position.
    Vector3 cannonPosition;
    GameObject* nextCanBallToFire = nullptr;
    GameObject* secondCanBallToFire = nullptr;
    /// After an aim: the touch's offset in pixels from target's screen position (dx, dy, touch z);
    /// the move-and-shoot mode stores the raw touch position here.
    Vector3 mousePos;
    /// The loaded ball is a lightning ball: the next shot is a beam.
    bool lightiningIsSelected = false;
    /// Touches are ignored (player frozen, tutorial or pre-game offer holding the cannon).
    bool stopInputBecauseFreeze = false;
    /// The first loaded ball of the level takes listOfMaterials[0]; cleared once used.
    bool firstLevelTutorial = false;
    /// Aim angle in degrees, screen space, from +x towards +y.
    float cannonAngle = 0.0f;
    /// Barrel angle in degrees (minus the aim angle).
    float angle = 0.0f;
    /// Screen position of target (pixels x, y; depth 0 on the flat playfield).
    Vector3 objectPos;
    /// Touches are ignored while the game is paused.
    bool stopInputBecausePause = false;
    /// Scale of the waiting ball.
    const Vector3 secondCanBallScale{0.4f, 0.4f, 0.4f};
    /// The tutorial waits for a touch on its highlighted target.
    bool tutorialLevelOneFreeze = false;

    void Start() override;
    void Update() override;

    /// Index of the material in listOfMaterials, or -1.
    int IndexOfMaterial(const Material* material) const;

    /// Relocates the pivot to moveLocation (world) keeping the aim angle; emits "CannonMoved".
    void MoveCannon(Vector3 moveLocation);
    /// Sets a ball's local scale; a bomb ("CanBomb" in its name) always gets 0.125.
    void ChangeScale(Vector3 scaleToSet, GameObject* objectToChange);
    /// Swaps the loaded and the waiting ball; emits "ReloadedWeapon".
    void ReloadAndChangeChosenBall();
    /// Recomputes mousePos and cannonAngle from the current touch.
    void CannonAngleCalculate();
    /// Draws a new waiting ball (colour weighted by the tracks).
    void SpawnSecondBall();
    /// Puts the waiting ball behind the pivot at the current aim angle.
    void SecondCanBallPositioning();
    /// Fires the loaded lightning ball's beam and shows the beam effect.
    void SpawnAndPositionLightining();
    /// The colour of a new cannon ball: one of the balls now on the tracks, each equally likely,
    /// or any palette colour when the tracks are empty; nullptr (logged) without a palette.
    Material* GetRandomMaterial();
    /// Makes lightiningIsSelected say whether the loaded ball is a lightning ball. Called whenever
    /// the loaded ball changes, so the flag follows the ball.
    void FollowLoadedLightningBall();

    /// Event handlers.
    void OnBombPowerUpActivated();
    void OnPaintPowerUpActivated();
    void OnLightiningPowerUpActivated();
    void OnGamePaused() { stopInputBecausePause = true; }
    void OnGameStarted() { stopInputBecausePause = false; }
    void OnFreezePlayer() { stopInputBecauseFreeze = true; }
    void OnUnfreezePlayer() { stopInputBecauseFreeze = false; }
    void OnLevelOneTutorialFreeze();
    /// Turns the barrel towards the current touch (aim angle unchanged).
    void OnFiredCanBall();

    /// Where the loaded ball would go if fired at the pointer now: from the muzzle to the point at
    /// which it would first meet something that stops it (touches true: a chain ball, a wall, a
    /// pick-up, a boss, an enemy shot), or out to the edge of the view.
    struct AimLine {
        Vector3 from;
        Vector3 to;
        bool touches = false;
    };
    AimLine AimLineNow() const;
    /// True while the cannon may turn and fire (not paused, frozen, held by a lesson, or sliding).
    bool AimsFreely() const;

private:
    /// With a hovering pointer (a mouse), the cannon turns to it as it moves, without firing.
    void FollowPointer();
    bool MoveAndShootActive() const;
    Vector3 TouchPosition() const;
    /// Unit direction on the playfield from the loaded ball through the touched world point (from
    /// the pivot when the touch is no farther out than the muzzle); the aim angle when both coincide.
    Vector3 ShotDirection() const;
    GameObject* SpawnBall(const Prefab* prefab, std::string_view pool);
    void SpawnNextCanBall();
    void ChooseNextCanBall();
    void ChooseSecondCanBall();
    void NextCanBallPositioning();
    void LaunchAttack();
    void LaunchCanBall();
    void ScriptCanBallForNewBall();
    void DespawnCurrentCanBallAndSpawnPowerBallOnCannon(const Prefab* powerBall, std::string_view tag);
    void DespawnLoadedBall();

    Vector2 followedPointer_{-1.0f, -1.0f};
};

}  // namespace vortex
