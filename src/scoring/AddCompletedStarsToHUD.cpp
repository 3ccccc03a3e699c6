/*
 * Counts star events and swaps in the filled picture of the HUD image that matches the count.
 */
#include "scoring/AddCompletedStarsToHUD.h"

#include "platform/core/Engine.h"
#include "platform/ui/UIImage.h"
#include "wiring/EventName.h"

namespace vortex {

void AddCompletedStarsToHUD::Start() {
    engine().events.Subscribe(EventName::StarAcquired, [this] { OnStarAcquired(); });
}

void AddCompletedStarsToHUD::OnStarAcquired() {
    // Counted before the image check, so a star without an image still uses up its place: the
    // second event fills the second image even if the first is null.
    ++currentStar;
    UIImage* image = nullptr;
    const std::string* picture = nullptr;
    switch (currentStar) {
        case 1: image = firstStarImage; picture = &firstCompleteStar; break;
        case 2: image = secondStarImage; picture = &secondCompleteStar; break;
        case 3: image = thirdStarImage; picture = &thirdCompleteStar; break;
        default: return;
    }
    if (!image) {
        engine().log.Write(LogSeverity::Warning, "AddCompletedStarsToHUD",
                           "no image for star " + std::to_string(currentStar));
        return;
    }
    image->picture = *picture;
}

}  // namespace vortex
