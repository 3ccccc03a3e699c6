#include "menus/VictoryTally.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "scoring/ScoreManager.h"

#include <algorithm>
#include <string>

namespace vortex {

namespace {

constexpr std::string_view kStarFull = "StarFull";
constexpr std::string_view kStarEmpty = "StarEmpty";

}  // namespace

void VictoryTally::Begin() {
    const ScoreManager* keeper = ScoreManager::instance;
    if (!keeper) {
        engine().log.Write(LogSeverity::Warning, "victory card", "no score keeper; no stars or bonus count");
        return;
    }
    twoStars_ = keeper->calculatedScoreForTwoStar;
    threeStars_ = keeper->calculatedScoreForThreeStar;
    const int bonuses = keeper->timeBonus + keeper->healthBonus + keeper->flagBonus;
    const int from = std::max(0, keeper->currentScore - bonuses);
    if (starRow) starRow->SetActive(true);
    if (bonusLine) bonusLine->SetText("");
    StartOwnRoutine(Count(from, keeper->timeBonus, keeper->healthBonus, keeper->flagBonus));
}

Routine VictoryTally::Count(int from, int timeBonus, int healthBonus, int flagBonus) {
    counting = true;
    Show(from);
    co_await WaitRealSeconds{kPauseSeconds};
    co_await WaitRoutine{StartOwnRoutine(CountPart(kTimeBonusTerm, timeBonus))};
    co_await WaitRoutine{StartOwnRoutine(CountPart(kHealthBonusTerm, healthBonus))};
    co_await WaitRoutine{StartOwnRoutine(CountPart(kFlagBonusTerm, flagBonus))};
    counting = false;
    if (afterCount) {
        co_await WaitRealSeconds{kPauseSeconds};
        afterCount->SetActive(true);
    }
}

// One bonus: its line names it, and the score runs up by its amount; a bonus of nothing is skipped.
Routine VictoryTally::CountPart(std::string_view term, int amount) {
    if (amount <= 0) co_return;
    if (bonusLine) bonusLine->SetText(engine().localisation.Translate(term) + " +" + std::to_string(amount));
    const int from = shownScore;
    float elapsed = 0.0f;
    while (elapsed < kCountSeconds) {
        co_await WaitFrame{};
        elapsed += engine().time.UnscaledDeltaTime();
        const float share = std::min(1.0f, elapsed / kCountSeconds);
        Show(from + static_cast<int>(static_cast<float>(amount) * share));
    }
    Show(from + amount);
    co_await WaitRealSeconds{kPauseSeconds};
}

// The shown score, and the stars it has reached. A won level always has its first star, as its
// saved rating does; the others light as the count passes their thresholds.
void VictoryTally::Show(int value) {
    shownScore = value;
    if (score) score->SetNumber(value);
    litStars = value >= threeStars_ ? 3 : value < twoStars_ ? 1 : 2;
    for (int i = 0; i < 3; ++i) {
        if (stars[i]) stars[i]->picture = std::string(i < litStars ? kStarFull : kStarEmpty);
    }
}

}  // namespace vortex
