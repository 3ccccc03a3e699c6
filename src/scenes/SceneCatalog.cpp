#include "scenes/SceneCatalog.h"

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "scenes/AudioBuilder.h"
#include "scenes/LevelFlowBuilder.h"
#include "scenes/LevelSceneBuilder.h"
#include "scenes/MainMenuBuilder.h"
#include "wiring/SaveTroubleNotice.h"

namespace vortex {

LevelLoadResult SceneCatalog::LoadDefinition(int buildIndex) const {
    if (levelFile_) {
        LevelLoadResult fromFile = LoadLevelFile(*levelFile_);
        if (!fromFile.Ok() || fromFile.level->level == buildIndex) return fromFile;
    }
    return locator_.LoadLevel(buildIndex);
}

std::string SceneCatalog::LevelPath(int buildIndex) const {
    if (buildIndex < 1) return {};
    if (levelFile_) {
        const LevelLoadResult fromFile = LoadLevelFile(*levelFile_);
        if (fromFile.Ok() && fromFile.level->level == buildIndex) return *levelFile_;
    }
    return locator_.PathForLevel(buildIndex);
}

bool SceneCatalog::SceneExists(int buildIndex) const {
    if (buildIndex == 0) return true;
    if (levelFile_) {
        const LevelLoadResult fromFile = LoadLevelFile(*levelFile_);
        if (fromFile.Ok() && fromFile.level->level == buildIndex) return true;
    }
    return locator_.HasLevel(buildIndex);
}

bool SceneCatalog::Build(Scene& scene, std::string& error) const {
    // Texts are read once, before the first scene's objects exist, so the saved language applies
    // before any text is shown. Without them the game still runs and shows the terms.
    if (Localisation& localisation = scene.engine().localisation; !localisation.Loaded()) {
        std::string why;
        if (!localisation.LoadFrom(locator_.DataDir() + "/i18n", &why)) {
            scene.engine().log.Write("localisation: " + why + "; texts show their terms");
        }
    }
    if (scene.BuildIndex() == 0) {
        scene.CreateObject("GameManager").AddComponent<GameManager>();
        BuildMainMenuFlow(scene);
        BuildMainMenu(scene);
        BuildAudio(scene);
    } else {
        LevelLoadResult loaded = LoadDefinition(scene.BuildIndex());
        if (!loaded.Ok()) {
            error = loaded.error;
            return false;
        }
        if (!BuildLevelScene(scene, *loaded.level, error)) return false;
    }
    // Last, so it shows over everything: whatever scene shows first tells the player when progress
    // cannot be kept.
    SaveTroubleNotice::AddTo(scene);
    return true;
}

}  // namespace vortex
