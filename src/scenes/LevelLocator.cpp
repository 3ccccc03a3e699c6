/*
 * Maps a level number to a file under the data folder and loads it. The checks and the loader
 * share PathForLevel, so they look in the same place.
 */
#include "scenes/LevelLocator.h"

#include "platform/install/GameDataFolder.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace vortex {

LevelLocator::LevelLocator() : dataDir_(DefaultDataDir()) {}

LevelLocator::LevelLocator(std::string dataDir) : dataDir_(std::move(dataDir)) {}

std::string LevelLocator::DefaultDataDir() {
    return GameDataFolder();
}

std::string LevelLocator::FileNameForLevel(int level) {
    if (level < 1) return {};
    char name[32];
    // The width pads but doesn't cut: 7 gives level07.json, 123 gives level123.json.
    std::snprintf(name, sizeof name, "level%02d.json", level);
    return name;
}

std::string LevelLocator::PathForLevel(int level) const {
    if (level < 1) return {};
    return (std::filesystem::path(dataDir_) / "levels" / FileNameForLevel(level)).string();
}

bool LevelLocator::HasLevel(int level) const {
    std::error_code ec;
    // With the error_code overload a failed lookup counts as false instead of throwing.
    return level >= 1 && std::filesystem::is_regular_file(PathForLevel(level), ec);
}

LevelLoadResult LevelLocator::LoadLevel(int level) const {
    if (level < 1) {
        LevelLoadResult refused;
        refused.error = "level " + std::to_string(level) + ": there is no such level, levels count from 1";
        return refused;
    }
    const std::string path = PathForLevel(level);
    LevelLoadResult result = LoadLevelFile(path);
    // A copy of level 3 saved as level04.json is refused here. The message reads the loaded
    // number, so the reset must come after it.
    if (result.Ok() && result.level->level != level) {
        result.error = path + ": $.level: expected " + std::to_string(level) +
                       ", the level this file is found as, got " + std::to_string(result.level->level);
        result.level.reset();
    }
    return result;
}

}  // namespace vortex
