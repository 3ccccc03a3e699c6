/*
 * Turns a scene object into the entry the drawers work from. ClassifyForDrawing looks up the
 * object's components first, then hands the renderer's sprite to LookOf with two facts, whether
 * the object has a BallMovement and whether it has an Animator. LookOf's answer fills in the kind,
 * ice level and effect look. The entry only borrows its pointers, so it must not outlive the
 * object, and a sprite changed later does not alter an entry already made.
 */
#include "DrawEntry.h"

#include "cannon/Cannon.h"
#include "chain/BallMovement.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UITextField.h"

namespace vortex::app {

namespace {

// The part of an entry that the sprite decides. The defaults match those of DrawEntry, so a case
// that names only a kind leaves ice level 0 and the Flash look.
struct Look {
    DrawKind kind;
    int iceLevel = 0;
    EffectLook effect = EffectLook::Flash;
};

// The drawing of each sprite; the name of the object plays no part.
Look LookOf(Sprite sprite, bool rolls, bool animated) {
    switch (sprite) {
        // Balls in the chain and balls in flight share this sprite; only the BallMovement
        // component tells them apart.
        case Sprite::Ball: return {rolls ? DrawKind::ChainBall : DrawKind::Shot};
        case Sprite::IceLevel1: return {DrawKind::Ice, 1};
        case Sprite::IceLevel2: return {DrawKind::Ice, 2};
        case Sprite::IceLevel3: return {DrawKind::Ice, 3};
        case Sprite::IceLevel4: return {DrawKind::Ice, 4};
        case Sprite::QuestionMark: return {DrawKind::QuestionMark};
        case Sprite::Marker: return {DrawKind::Marker};
        case Sprite::Effect: return {DrawKind::Effect, 0, EffectLook::Flash};
        case Sprite::PopParticles: return {DrawKind::Effect, 0, EffectLook::Pop};
        case Sprite::IceShatter: return {DrawKind::Effect, 0, EffectLook::IceShatter};
        case Sprite::Explosion: return {DrawKind::Effect, 0, EffectLook::Explosion};
        // DrawIceBurst times itself by the animator, so without one there is nothing to draw.
        case Sprite::IceBurst: return {animated ? DrawKind::IceBurst : DrawKind::None};
        case Sprite::Track: return {DrawKind::None};  // drawn into the level's picture
        case Sprite::Cannon:
        case Sprite::FrozenCannon: return {DrawKind::Cannon};
        case Sprite::Bomb: return {DrawKind::Bomb};
        case Sprite::PaintBall: return {DrawKind::Paint};
        case Sprite::LightningBall: return {DrawKind::LightningBall};
        case Sprite::LightningBeam: return {DrawKind::LightningBeam};
        case Sprite::BlackHole: return {DrawKind::BlackHole};
        case Sprite::Portal: return {DrawKind::Portal};
        case Sprite::Thruster: return {DrawKind::Thruster};
        case Sprite::Other:
        case Sprite::PickUpPause:
        case Sprite::PickUpBomb:
        case Sprite::PickUpReverse:
        case Sprite::PickUpPaint:
        case Sprite::PickUpLightning: return {DrawKind::PickUp};
        case Sprite::Bar:
        case Sprite::HealthBar: return {DrawKind::HazardBar};
        case Sprite::FrostBeam: return {DrawKind::HazardBeam};
        case Sprite::MoveSpot: return {DrawKind::MoveSpot};
        // A sprite without a case of its own is drawn as a hazard, so a new one needs a case here
        // to look like anything else.
        default: return {DrawKind::Hazard};
    }
}

}  // namespace

DrawEntry ClassifyForDrawing(GameObject& o) {
    DrawEntry e;
    e.object = &o;
    e.renderer = o.GetComponent<Renderer>();
    e.animator = o.GetComponent<Animator>();
    e.movement = o.GetComponent<BallMovement>();
    e.cannon = o.GetComponent<vortex::Cannon>();
    e.text = o.GetComponent<UIText>();
    e.image = o.GetComponent<UIImage>();
    e.bar = o.GetComponent<UIProgressBar>();
    e.panel = o.GetComponent<UIPanel>();
    e.button = o.GetComponent<UIButton>();
    e.field = o.GetComponent<UITextField>();
    // An object without a Renderer keeps the kind None, but its interface pointers are already
    // set, so this check must stay below the lookups.
    if (!e.renderer) return e;
    const Look look = LookOf(e.renderer->sprite, e.movement != nullptr, e.animator != nullptr);
    e.kind = look.kind;
    e.iceLevel = look.iceLevel;
    e.effectLook = look.effect;
    return e;
}

}  // namespace vortex::app
