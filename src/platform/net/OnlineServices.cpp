#include "platform/net/OnlineServices.h"

#include "platform/core/Engine.h"
#include "platform/net/CurlHttpClient.h"

#include <memory>

namespace vortex {

void ConnectOnlineServices(Engine& engine, const std::string& settingsPath) {
    engine.settings = BuildSettings::Load(settingsPath, engine.log);
    if (engine.settings.leaderboardBaseAddress.empty()) {
        engine.log.Write("online: no leaderboard address in the build settings; playing offline");
        return;
    }
    auto client = std::make_unique<CurlHttpClient>(engine.log);
    if (client->IsReady()) engine.SetHttpClient(std::move(client));
}

}  // namespace vortex
