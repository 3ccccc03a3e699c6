// Rewarded videos: plays them for the rewind offer, the pre-game offer and the gem shop, decides
// the reward when a video completes, counts completed videos per network and kind, and grants the
// rewind (by video or for 6 gems): every unfinished chain is pushed back along its track.
#pragma once

#include "platform/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace vortex {

class BallManager;
class BallPowerUpHandler;
class GameObject;
class PausedGamePanelManager;

class VideoAddWatched : public Component {
public:
    static constexpr int kRewindPriceInGems = 6;
    static constexpr float kRewindShare = 0.5f;

    std::vector<BallPowerUpHandler*> ballPowerUpHandler;
    std::vector<BallManager*> ballManagers;
    PausedGamePanelManager* pausedGamePanelManager = nullptr;
    /// A video completed while this panel shows pays the shop's gems.
    GameObject* shopPanel = nullptr;
    bool preGameAdOn = false;
    std::string rewardPreGame;
    std::string stringBuilder;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Shows a rewarded video: the default network's if one is ready, the fallback's on an error.
    void PlayVideoAd();
    /// Adds one booster of the pre-game reward's kind to the stock.
    void SavePreGameBooster();

    void OnVideoCompleted(std::string_view network);
    void OnVideoSkipped();
    /// Pays the rewind with gems.
    void OnCurrencyUse();

    bool AlreadyWatchedVideoAdd() const { return alreadyWatchedVideoAdd; }

private:
    void OnWatchVideoAdds();
    void AdRewindActivate();
    void ActivateLongRewindOnAllTracks();
    int CalculateReverseValue(const BallManager& manager) const;
    void LoadBothNetworks();

    bool alreadyWatchedVideoAdd = false;
};

}  // namespace vortex
