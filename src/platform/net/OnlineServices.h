// Start-up of the game's online side, shared by the desktop program and the headless runner: read
// the build settings and, when they name a leaderboard service, put the network web client on the
// engine. Without usable settings the run stays offline (one log line says why) and plays on.
#pragma once

#include <string>

namespace vortex {

class Engine;

/// Name of the settings file in the game's data folder.
inline constexpr const char* kBuildSettingsFileName = "build-settings.json";

/// Loads settingsPath into engine.settings and connects the web client. Call once at start, before
/// the first scene is built. False, with one line in error, when the settings file or its key file
/// is refused (not a regular file, too large): the program stops with exit status 2.
bool ConnectOnlineServices(Engine& engine, const std::string& settingsPath, std::string& error);

}  // namespace vortex
