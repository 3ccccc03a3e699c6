// Finds the file of level N: <data dir>/levels/levelNN.json (two digits at least, level01.json).
// The data dir is the game's own data folder unless the caller points elsewhere (tests, a level
// editor, an installed copy).
#pragma once

#include "scenes/LevelFile.h"

#include <string>

namespace vortex {

class LevelLocator {
public:
    /// Looks in the game's own data folder (DefaultDataDir).
    LevelLocator();
    explicit LevelLocator(std::string dataDir);

    /// The game's data folder as the running program finds it (installed or in its build folder).
    static std::string DefaultDataDir();
    /// "level07.json" for 7; empty for a number below 1.
    static std::string FileNameForLevel(int level);

    const std::string& DataDir() const { return dataDir_; }
    void SetDataDir(std::string dataDir) { dataDir_ = std::move(dataDir); }

    /// Where level N's file is, whether or not it exists; empty for a number below 1.
    std::string PathForLevel(int level) const;
    /// True when level N's file exists.
    bool HasLevel(int level) const;
    /// Reads and checks level N; refuses a file whose "level" is not N.
    LevelLoadResult LoadLevel(int level) const;

private:
    std::string dataDir_;
};

}  // namespace vortex
