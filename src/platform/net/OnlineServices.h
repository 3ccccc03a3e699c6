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
/// the first scene is built.
void ConnectOnlineServices(Engine& engine, const std::string& settingsPath);

}  // namespace vortex
