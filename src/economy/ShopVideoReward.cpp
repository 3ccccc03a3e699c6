#include "economy/ShopVideoReward.h"

#include "economy/GemAmount.h"
#include "platform/core/Engine.h"
#include "wiring/EventName.h"

namespace vortex {

void ShopVideoReward::Start() {
    engine().events.Subscribe(EventName::WatchedShopVideo, [this] { OnWatchedShopVideo(); });
}

// Real time: the shop pauses the game, and the video sets the time scale to 0.
void ShopVideoReward::OnWatchedShopVideo() {
    Engine& e = engine();
    const double now = e.time.RealTime();
    if (lastRewardAt_ && now - *lastRewardAt_ < kMinSecondsBetweenRewards) return;
    lastRewardAt_ = now;
    SaveFile& save = e.Save();
    if (!save.HasKey(GemAmount::kGemsKey)) save.SaveInt(GemAmount::kGemsKey, 0);
    save.SaveInt(GemAmount::kGemsKey, save.LoadInt(GemAmount::kGemsKey) + kGemsPerVideo);
    e.events.Emit(EventName::AddedGems);
}

}  // namespace vortex
