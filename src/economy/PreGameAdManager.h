// The offer screen that opens before every level from 16 on: it holds the level (markers held, time
// stopped, the cannon locked) and offers one booster, fixed per level, for watching a video. Closing
// it starts the level. Watching the video to its end flies the booster to the bar and adds it.
#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace vortex {

class Cannon;
class GameObject;
class PathMarker;
class VideoAddWatched;

class PreGameAdManager : public Component {
public:
    std::vector<PathMarker*> pathMarkers;
    GameObject* preGameAdCanvas = nullptr;
    /// One icon per booster kind, each named after the stock key it grants.
    std::vector<GameObject*> rewardIcons;
    VideoAddWatched* videoAddWatched = nullptr;
    Cannon* cannonScript = nullptr;
    /// The picture that flies from the offer to the booster bar.
    GameObject* boughtBooster = nullptr;
    /// The booster bar's amount texts, each named after its stock key.
    std::vector<GameObject*> boosterButtonTextObjects;
    std::string currentAward;
    int currentLevel = 0;
    int activeRewardIndex = 0;

    /// The first level that opens the offer.
    static constexpr int kFirstOfferLevel = 16;
    /// Seconds the won booster takes to fly to the bar.
    static constexpr float kFlightSeconds = 0.8f;

    /// Subscribes and, on a level from 16 on, opens the offer.
    void Awake() override;

    /// Shows the icon of this level's reward and hides the others.
    void ChooseReward();
    /// Closes the offer and lets the level start.
    void CloseOffer();
    /// Adds the won booster to the player's stock.
    void SavePreGameBooster();

    /// The offer's video button.
    void OnPreGameAdWatchButton();

private:
    void OpenOffer();
    void OnWatchedPreGameAd();
    void FlyBoosterToBar();
};

}  // namespace vortex
