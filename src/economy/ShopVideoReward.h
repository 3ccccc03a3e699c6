// Pays 6 gems for a shop video, at most once a second however many completions arrive.
#pragma once

#include "platform/core/Component.h"

#include <optional>

namespace vortex {

class ShopVideoReward : public Component {
public:
    static constexpr int kGemsPerVideo = 6;
    static constexpr double kMinSecondsBetweenRewards = 1.0;

    void Start() override;
    void OnWatchedShopVideo();

private:
    std::optional<double> lastRewardAt_;
};

}  // namespace vortex
