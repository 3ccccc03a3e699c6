#include "scenes/LevelFlowBuilder.h"

#include "level/BackButtonScript.h"
#include "level/FreezeHandler.h"
#include "level/LevelHandler.h"
#include "level/PlayerHealth.h"
#include "level/TimeKeeper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "wiring/PlayerPrefHandler.h"

namespace vortex {

void BuildLevelFlow(Scene& scene, const LevelDefinition& level) {
    scene.CreateObject("PlayerPrefHandler").AddComponent<PlayerPrefHandler>();
    scene.CreateObject("LevelHandler").AddComponent<LevelHandler>();

    // Tuning is set before the build closes, so the components wake with their level's values.
    scene.CreateObject("PlayerHealth").AddComponent<PlayerHealth>().maxHealth = level.playerHealth.maxHealth;
    scene.CreateObject("TimeKeeper").AddComponent<TimeKeeper>().timeToWaitForTimeTicker =
        level.timeKeeper.timeToWaitForTimeTicker;

    scene.CreateObject("FreezeHandler").AddComponent<FreezeHandler>();
    // A level has no menu pages: the back key pauses, leaves or does nothing there.
    scene.CreateObject("BackButton").AddComponent<BackButtonScript>();
}

void BuildMainMenuFlow(Scene& scene) {
    scene.CreateObject("PlayerPrefHandler").AddComponent<PlayerPrefHandler>();
    scene.CreateObject("LevelHandler").AddComponent<LevelHandler>();
    GameObject& mainInterface = scene.CreateObject("MainInterface");
    scene.CreateObject("BackButton").AddComponent<BackButtonScript>().MainInterface = &mainInterface;
}

}  // namespace vortex
