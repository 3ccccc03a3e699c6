// Draws its scene object with a material: a chain ball, an overlay, a shot. The front end reads the
// material's colour, switches and numbers; the game reads and swaps the material (a ball's colour is
// its renderer's material).
#pragma once

#include "platform/core/Component.h"

#include <string>
#include <utility>

namespace vortex {

class Material;

/// What kind of picture the front end draws for the object. The builders set it; the front end
/// draws by it alone, never by the object's name, so renaming an object keeps its picture.
enum class Sprite {
    Ball,          ///< a glossy chain or cannon ball in the material's colour, with its symbol
    IceLevel1,     ///< ice over a ball, from the thinnest ...
    IceLevel2,
    IceLevel3,
    IceLevel4,     ///< ... to the thickest
    QuestionMark,  ///< the question-mark overlay
    Marker,        ///< the track marker
    Effect,        ///< a flash in the material's colour (white without one)
    PopParticles,  ///< a ball popping: a flash, a ring and sparks in the ball's colour
    IceShatter,    ///< ice breaking into spinning shards
    Explosion,     ///< a bomb or a boss blowing up: a flash, a shock ring and embers
    IceBurst,      ///< shards bursting when ice is put on a ball, drawn while its Animator plays
    Cannon,        ///< the player's turret
    FrozenCannon,  ///< the turret iced over while the player is frozen
    Bomb,          ///< the bomb ball (drawn at its fixed small scale)
    PaintBall,     ///< the paint ball
    LightningBall, ///< the lightning ball waiting on the cannon
    LightningBeam, ///< the lightning beam across the playfield
    BlackHole,     ///< the spinning vortex at a track's end (material numbers "_DistortAmount", "_ShakeUvSpeed")
    Portal,        ///< the start portal where a track's balls come out
    Thruster,      ///< the cannon's thruster flames (switch "SHAKEUV_ON" flickers them)
    Other,         ///< a pick-up badge without a symbol
    PickUpPause,   ///< the pick-ups, a badge with the power-up's symbol
    PickUpBomb,
    PickUpReverse,
    PickUpPaint,
    PickUpLightning,
    Boss,          ///< a boss beside its track (switches "SHAKEUV_ON"/"HITEFFECT_ON" flash it, "FADE_ON" with
                   ///< number "_FadeAmount" 0..1 dissolves it)
    Shield,        ///< the boss's shield bubble, shown while it is up
    Bar,           ///< a world-space bar (a frost-bomb fuse) filled to its object's x scale
    HealthBar,     ///< a boss's health bar, drawn like Bar in red
    PrismaticMine, ///< the colour-changing mine on a track
    IceMine,       ///< the ice mine on a track
    Wall,          ///< a wall that blocks shots while switched on
    FrostBomb,     ///< the frost bomb counting down
    WarningLight,  ///< a blinking warning light
    EnemyShooter,    ///< a patrolling enemy that shoots freezing projectiles at the cannon
    EnemyProjectile, ///< an enemy's freezing projectile that can be shot down
    HardProjectile,  ///< an enemy's freezing projectile that cannot be shot down
    IceTurret,       ///< the ice turret's base
    IceTurretBarrel, ///< the ice turret's barrel, which turns towards the laser path
    FrostBeam,       ///< a frost laser beam: draw the object's LineRenderer (two points, scrolling texture)
    TutorialArrow,   ///< the tutorial's arrow, pointing down the screen at what to touch
    MoveSpot,        ///< a spot the cannon can be moved to; its x scale is the touch tolerance in units
    Track,           ///< a track's groove, drawn once into the level's picture from the object's PathCreator
};

/// The ice overlay for a level of 1 (thinnest) to 4; levels outside are clamped.
constexpr Sprite IceLevelSprite(int level) {
    return level <= 1 ? Sprite::IceLevel1 : level == 2 ? Sprite::IceLevel2 : level == 3 ? Sprite::IceLevel3 : Sprite::IceLevel4;
}

class Renderer : public Component {
public:
    Renderer() { SkipUpdates(); }
    Renderer(Material* ballMaterial, Sprite picture) : material(ballMaterial), sprite(picture) { SkipUpdates(); }

    Material* material = nullptr;
    Sprite sprite = Sprite::Other;
    bool visible = true;
};

}  // namespace vortex
