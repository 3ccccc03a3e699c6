// The three stars of the level HUD: each star that lands from its flight fills the next empty one,
// so the stars fill in the order the flights arrive.
#pragma once

#include "platform/core/Component.h"

#include <string>

namespace vortex {

class UIImage;

class AddCompletedStarsToHUD : public Component {
public:
    UIImage* firstStarImage = nullptr;
    UIImage* secondStarImage = nullptr;
    UIImage* thirdStarImage = nullptr;
    /// Pictures of the filled stars.
    std::string firstCompleteStar = "StarFull";
    std::string secondCompleteStar = "StarFull";
    std::string thirdCompleteStar = "StarFull";
    /// Stars filled so far; 0 at start.
    int currentStar = 0;

    void Start() override;
    /// Fills the next HUD star; after the third, nothing.
    void OnStarAcquired();
};

}  // namespace vortex
