// Draws its scene object with a material: a chain ball, an overlay, a shot. The front end reads the
// material's colour, switches and numbers; the game reads and swaps the material (a ball's colour is
// its renderer's material).
#pragma once

#include "platform/core/Component.h"

#include <string>
#include <utility>

namespace vortex {

class Material;

/// What kind of picture the front end draws for the object.
enum class Sprite {
    Ball,          ///< a glossy chain or cannon ball in the material's colour, with its symbol
    IceOverlay,    ///< ice over a ball; level from the object's name suffix
    QuestionMark,  ///< the question-mark overlay
    Marker,        ///< the track marker
    Effect,        ///< particles, flashes
    Cannon,        ///< the player's turret
    FrozenCannon,  ///< the turret iced over while the player is frozen
    Bomb,          ///< the bomb ball (drawn at its fixed small scale)
    PaintBall,     ///< the paint ball
    LightningBall, ///< the lightning ball waiting on the cannon
    LightningBeam, ///< the lightning beam across the playfield
    BlackHole,     ///< the spinning vortex at a track's end (material numbers "_DistortAmount", "_ShakeUvSpeed")
    Portal,        ///< the start portal where a track's balls come out
    Thruster,      ///< the cannon's thruster flames (switch "SHAKEUV_ON" flickers them)
    Other,
    Boss,          ///< a boss beside its track (switches "SHAKEUV_ON"/"HITEFFECT_ON" flash it, "FADE_ON" with
                   ///< number "_FadeAmount" 0..1 dissolves it)
    Shield,        ///< the boss's shield bubble, shown while it is up
    Bar,           ///< a world-space bar (boss health, frost-bomb fuse) filled to its object's x scale
    PrismaticMine, ///< the colour-changing mine on a track
    IceMine,       ///< the ice mine on a track
    Wall,          ///< a wall that blocks shots while switched on
    FrostBomb,     ///< the frost bomb counting down
    WarningLight,  ///< a blinking warning light
    EnemyShooter,    ///< a patrolling enemy that shoots freezing projectiles at the cannon
    EnemyProjectile, ///< an enemy's freezing projectile; "NonBreakableProjectile"-tagged ones cannot be shot down
    IceTurret,       ///< the ice turret's base
    IceTurretBarrel, ///< the ice turret's barrel, which turns towards the laser path
    FrostBeam,       ///< a frost laser beam: draw the object's LineRenderer (two points, scrolling texture)
    TutorialArrow,   ///< the tutorial's arrow, pointing down the screen at what to touch
    MoveSpot,        ///< a spot the cannon can be moved to; its x scale is the touch tolerance in units
};

class Renderer : public Component {
public:
    Renderer() { SkipUpdates(); }
    Renderer(Material* ballMaterial, Sprite picture) : material(ballMaterial), sprite(picture) { SkipUpdates(); }

    Material* material = nullptr;
    Sprite sprite = Sprite::Other;
    bool visible = true;
};

}  // namespace vortex
