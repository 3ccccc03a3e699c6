/*
 * Loads the settings, then either fails on refused ones, stays offline without an address, or
 * installs the network client.
 */
#include "platform/net/OnlineServices.h"

#include "platform/core/Engine.h"
#include "platform/net/CurlHttpClient.h"

#include <memory>

namespace vortex {

bool ConnectOnlineServices(Engine& engine, const std::string& settingsPath, std::string& error) {
    engine.settings = BuildSettings::Load(settingsPath, engine.log);
    if (!engine.settings.refused.empty()) {
        // Copied first, because the reset below replaces the settings that hold the reason.
        error = engine.settings.refused;
        engine.settings = {};
        return false;
    }
    if (engine.settings.leaderboardBaseAddress.empty()) {
        engine.log.Write(LogSeverity::Info, "online", "no leaderboard address in the build settings; playing offline");
        return true;
    }
    auto client = std::make_unique<CurlHttpClient>(engine.log);
    // A client that is not ready is discarded and the engine keeps its present one; that still
    // counts as success.
    if (client->IsReady()) engine.SetHttpClient(std::move(client));
    return true;
}

}  // namespace vortex
