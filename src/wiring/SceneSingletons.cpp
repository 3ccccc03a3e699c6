/*
 * Copies the static instance pointers into a plain struct and back, without owning or creating the
 * components.
 */
#include "wiring/SceneSingletons.h"

#include "leaderboard/LB_Controller.h"
#include "level/GameManager.h"
#include "level/LevelHandler.h"
#include "level/PlayerHealth.h"
#include "level/TimeKeeper.h"
#include "menus/LocalizationScript.h"
#include "scoring/ScoreManager.h"
#include "scoring/SpawnPop.h"

namespace vortex {

SceneSingletons SceneSingletons::Current() {
    // Values are matched to the struct's members by position, so this order must follow the
    // declaration. A member left off the end would be null here, and MakeCurrent would then clear
    // that pointer.
    return {GameManager::instance,  LB_Controller::instance, LevelHandler::instance, LocalizationScript::instance,
            PlayerHealth::instance, ScoreManager::instance,  SpawnPop::instance,     TimeKeeper::instance};
}

void SceneSingletons::MakeCurrent() const {
    GameManager::instance = gameManager;
    LB_Controller::instance = leaderboard;
    LevelHandler::instance = levelHandler;
    LocalizationScript::instance = localization;
    PlayerHealth::instance = playerHealth;
    ScoreManager::instance = scoreManager;
    SpawnPop::instance = spawnPop;
    TimeKeeper::instance = timeKeeper;
}

}  // namespace vortex
