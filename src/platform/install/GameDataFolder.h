// Where the game's data folder (levels, translations, word list, build settings) is at run time.
// An installed program finds it beside itself, in <prefix>/share/marble-vortex; a program run from
// its build folder finds the source tree's data through a pointer file the build writes. Nothing is
// compiled in, so an installed copy keeps working after the source tree is gone.
#pragma once

#include <filesystem>
#include <string>

namespace vortex {

/// The name of the pointer file in a build folder: one line, the absolute path of the data folder.
inline constexpr const char* kDataPointerFileName = "vortex-data-dir";

/// The folder the running program's executable is in; empty when the system will not say.
std::filesystem::path ExecutableFolder();

/// The data folder for a program in `executableFolder`: ../share/marble-vortex when it holds
/// levels, else the folder named by a pointer file in executableFolder or one of its two parents,
/// else "data" (relative to the working folder).
std::string FindGameDataFolder(const std::filesystem::path& executableFolder);

/// FindGameDataFolder for the running program, worked out once.
const std::string& GameDataFolder();

}  // namespace vortex
