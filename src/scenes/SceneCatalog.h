// Knows how to build every scene of the game by build index: 0 is the main menu, n is level n from
// the data folder (or, for the developer's --level-file, from one given file). The scene manager
// calls Build for each load, so a restart reads the level afresh.
#pragma once

#include "scenes/LevelFile.h"
#include "scenes/LevelLocator.h"

#include <optional>
#include <string>

namespace vortex {

class Scene;

class SceneCatalog {
public:
    explicit SceneCatalog(LevelLocator locator = LevelLocator()) : locator_(std::move(locator)) {}

    /// Level scenes of that file's build index come from the file instead of the data folder.
    void UseLevelFile(std::string path) { levelFile_ = std::move(path); }

    /// Reads and checks the level of the build index (1-80), as a load would.
    LevelLoadResult LoadDefinition(int buildIndex) const;

    /// The file level scenes of the build index are read from (empty for the main menu).
    std::string LevelPath(int buildIndex) const;

    /// True when the build index has a scene: the main menu, or a level whose file is there.
    bool SceneExists(int buildIndex) const;

    /// Fills the scene of its build index; false with the reason when the level cannot be read.
    bool Build(Scene& scene, std::string& error) const;

private:
    LevelLocator locator_;
    std::optional<std::string> levelFile_;
};

}  // namespace vortex
