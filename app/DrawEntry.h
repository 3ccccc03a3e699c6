// One scene object as the drawers see it: its draw kind (from its Renderer's sprite, never its
// name), the components a drawer reads, and what the drawers follow from frame to frame (when it
// was shown, which way it rolls, a marker's trail). DrawList holds them all, sorted into layers.
#pragma once

#include "ArtLibrary.h"

#include "platform/math/Vector3.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vortex {
class Animator;
class BallMovement;
class Cannon;
class GameObject;
class Material;
class Renderer;
class UIButton;
class UIImage;
class UIPanel;
class UIProgressBar;
class UIText;
class UITextField;
}  // namespace vortex

namespace vortex::app {

enum class DrawKind : std::uint8_t {
    None, ChainBall, Shot, Ice, QuestionMark, Marker, Effect, Cannon, Bomb, Paint, LightningBall, LightningBeam,
    BlackHole, Portal, Thruster, PickUp, IceBurst, Hazard, HazardBar, HazardBeam, MoveSpot,
};

// How an effect is drawn.
enum class EffectLook : std::uint8_t { Flash, Pop, IceShatter, Explosion };

struct DrawEntry {
    GameObject* object = nullptr;
    Renderer* renderer = nullptr;
    Animator* animator = nullptr;
    BallMovement* movement = nullptr;
    vortex::Cannon* cannon = nullptr;
    UIText* text = nullptr;
    UIImage* image = nullptr;
    UIProgressBar* bar = nullptr;
    UIPanel* panel = nullptr;
    UIButton* button = nullptr;
    UITextField* field = nullptr;
    bool uiWasActive = false;
    double uiShownAt = 0.0;  // real seconds: when the interface object was last shown
    DrawKind kind = DrawKind::None;
    int iceLevel = 0;
    EffectLook effectLook = EffectLook::Flash;
    std::uint32_t generation = 0;
    bool wasActive = false;
    bool hasLast = false;
    double shownAtGame = 0.0;
    double shownAtReal = 0.0;
    Vector3 last;
    float direction = 0.0f;  // radians, screen space (y down)
    float roll = 0.0f;       // radians
    const Material* atlasMaterial = nullptr;
    const ArtLibrary::BallAtlas* atlas = nullptr;
    std::uint32_t atlasGeneration = 0;
    int trailHead = 0;
    int trailCount = 0;
    std::array<Vector3, 12> trail{};
};

/// The entry for an object: its components and its draw kind.
DrawEntry ClassifyForDrawing(GameObject& object);

// The order the playfield is drawn in, back to front.
enum DrawLayer { kHoles, kChain, kOverlays, kPickUps, kMarkers, kCannon, kShots, kBeams, kEffects, kLayerCount };

struct DrawList {
    std::vector<DrawEntry> entries;                    // one per scene object, in the scene's order
    std::array<std::vector<int>, kLayerCount> layers;  // this frame's shown entries of each layer
    std::vector<int> interface;                        // this frame's shown interface objects
    std::vector<int> markers;                          // this frame's shown track markers

    DrawEntry& At(int i) { return entries[static_cast<std::size_t>(i)]; }
    const DrawEntry& At(int i) const { return entries[static_cast<std::size_t>(i)]; }
};

}  // namespace vortex::app
