#include "scenes/EffectsBuilder.h"

#include "audio/RotateBlackHole.h"
#include "audio/ShakeHandler.h"
#include "audio/ThrusterAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/CameraShake.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "scenes/LevelSceneBuilder.h"

#include <string>

namespace vortex {

namespace {
constexpr std::string_view kScreenEffectsObjectName = "ScreenEffects";
constexpr std::string_view kCannonObjectName = "Top";
// One flash per shot, as long as the turret's recoil.
constexpr float kThrusterFlashSeconds = 0.25f;
// The hole's picture lies flat on the playfield: tilted a quarter turn about x, it spins about y.
constexpr float kHolePictureTilt = 90.0f;
}  // namespace

void BuildEffects(Scene& scene) {
    GameObject& effects = scene.CreateObject(std::string(kScreenEffectsObjectName));
    CameraShake& shake = effects.AddComponent<CameraShake>();
    effects.AddComponent<ShakeHandler>().cameraShake = &shake;

    for (int n = 1;; ++n) {
        GameObject* hole = scene.FindIncludingInactive(HoleObjectName(n));
        if (!hole) break;
        // Each hole gets its own material: its agitation belongs to it.
        Material& material = scene.CreateMaterial("BlackHoleMaterial" + std::to_string(n));
        hole->transform().SetEulerAngles({kHolePictureTilt, 0.0f, 0.0f});
        hole->AddComponent<Renderer>(&material, Sprite::BlackHole);
        hole->AddComponent<RotateBlackHole>().blackHoleTransform = &hole->transform();
        if (GameObject* portal = scene.FindIncludingInactive(StartPortalObjectName(n))) {
            if (!portal->GetComponent<Renderer>()) portal->AddComponent<Renderer>(nullptr, Sprite::Portal);
        }
    }

    if (GameObject* top = scene.FindIncludingInactive(kCannonObjectName)) {
        GameObject& flames = scene.CreateObject("Thrusters", "Untagged", &top->transform());
        Material& material = scene.CreateMaterial("ThrusterMaterial");
        flames.AddComponent<Renderer>(&material, Sprite::Thruster);
        ThrusterAnimation& thruster = top->AddComponent<ThrusterAnimation>();
        thruster.cannonAnimationDuration = kThrusterFlashSeconds;
        thruster.thrusters = &flames;
        thruster.mat = &material;
    }
}

}  // namespace vortex
