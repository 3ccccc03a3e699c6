// The victory card's tally: the stars the level earned, and the win's bonuses (finish time, health
// left, flags of the victory run) counted up one after another onto the shown score, so the player
// sees what each was worth. It runs on real time, since the card holds the game paused.
#pragma once

#include "platform/core/Component.h"
#include "platform/routines/Routine.h"

#include <array>
#include <string_view>

namespace vortex {

class GameObject;
class UIImage;
class UIText;

class VictoryTally : public Component {
public:
    /// The card's score number, the line naming the bonus being counted, and the three stars.
    UIText* score = nullptr;
    UIText* bonusLine = nullptr;
    GameObject* starRow = nullptr;
    std::array<UIImage*, 3> stars{};
    /// Shown once the count is over (the world-complete card after a world's last level); may be null.
    GameObject* afterCount = nullptr;

    /// The score the card shows now, and how many of its stars are lit.
    int shownScore = 0;
    int litStars = 0;
    bool counting = false;

    static constexpr std::string_view kTimeBonusTerm = "timeBonus";
    static constexpr std::string_view kHealthBonusTerm = "healthBonus";
    static constexpr std::string_view kFlagBonusTerm = "flagBonus";
    static constexpr float kCountSeconds = 0.8f;
    static constexpr float kPauseSeconds = 0.35f;

    /// Starts the tally from the score before the bonuses (the panel calls it on victory).
    void Begin();

private:
    Routine Count(int from, int timeBonus, int healthBonus, int flagBonus);
    Routine CountPart(std::string_view term, int amount);
    void Show(int value);

    int twoStars_ = 0;
    int threeStars_ = 0;
};

}  // namespace vortex
