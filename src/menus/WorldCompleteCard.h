// The card that closes a world: shown after the victory count of the world's last level, it names
// the world and shows the stars won over all its levels and the player's total score. Its continue
// button puts it away, back to the victory card and its way on to the menu.
#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace vortex {

class UIText;

class WorldCompleteCard : public Component {
public:
    /// The world whose last level this is (1 to 4).
    int world = 1;
    UIText* worldName = nullptr;
    UIText* starsText = nullptr;
    UIText* totalText = nullptr;

    static constexpr std::string_view kWorldCompleteTerm = "worldComplete";
    static constexpr std::string_view kWorldStarsTerm = "worldStars";
    static constexpr std::string_view kTotalScoreTerm = "totalScoreLabel";
    static constexpr std::string_view kContinueTerm = "continueOn";

    /// The world that level ends, or 0 when it is not a world's last level.
    static int WorldEndedBy(int level);

    /// Fills in the world's stars and the total from the save file.
    void OnEnable() override;

    /// Stars won over the world's levels, from the saved ratings.
    int WorldStars() const;
};

}  // namespace vortex
