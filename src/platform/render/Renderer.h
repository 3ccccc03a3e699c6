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
};

class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(Material* ballMaterial, Sprite picture) : material(ballMaterial), sprite(picture) {}

    Material* material = nullptr;
    Sprite sprite = Sprite::Other;
    bool visible = true;
};

}  // namespace vortex
