/*
 * Works out which world a level closes, and fills the card's texts on each enable. The world field
 * must be set before the object is activated, since OnEnable reads it for both the name and the
 * stars.
 */
#include "menus/WorldCompleteCard.h"

#include "menus/LevelData.h"
#include "platform/core/Engine.h"
#include "platform/ui/UIText.h"
#include "scoring/ScoreManager.h"

#include <algorithm>
#include <string>

namespace vortex {

namespace {

constexpr int kLevelsPerWorld = LevelData::kLevelsPerWorld;
constexpr int kWorldCount = static_cast<int>(LevelData::kWorldNameTerms.size());

}  // namespace

// With 20 levels per world, level 40 would give world 2 and level 41 would give 0.
int WorldCompleteCard::WorldEndedBy(int level) {
    if (level <= 0 || level % kLevelsPerWorld != 0) return 0;
    const int world = level / kLevelsPerWorld;
    return world <= kWorldCount ? world : 0;
}

int WorldCompleteCard::WorldStars() const {
    const SaveFile& save = engine().Save();
    int stars = 0;
    const int first = (world - 1) * kLevelsPerWorld + 1;
    for (int level = first; level < first + kLevelsPerWorld; ++level) {
        // A missing rating counts as 0, and the clamp keeps an out-of-range saved value from
        // pushing the sum outside 0 to three per level.
        stars += std::clamp(save.LoadInt(std::string(ScoreManager::kStarRatingKey) + std::to_string(level), 0), 0, 3);
    }
    return stars;
}

void WorldCompleteCard::OnEnable() {
    Localisation& words = engine().localisation;
    if (worldName && world >= 1 && world <= kWorldCount) {
        worldName->SetText(words.Translate(LevelData::kWorldNameTerms[world - 1]));
    }
    if (starsText) {
        starsText->SetText(std::to_string(WorldStars()) + " / " + std::to_string(kLevelsPerWorld * 3));
    }
    if (totalText) totalText->SetNumber(engine().Save().LoadInt(ScoreManager::kTotalScoreKey, 0));
}

}  // namespace vortex
