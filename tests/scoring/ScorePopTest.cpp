// The floating score texts of a real chain reaction: a shot completes a run and two further runs
// pop as the gaps close, all within a few balls of each other on the screen. Every scored pop shows
// its own text with its own amount, and no two texts on the screen cover each other.
#include "support/LevelHarness.h"

#include "chain/BallManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/pool/ObjectPool.h"
#include "platform/ui/UIText.h"
#include "scoring/ScoreManager.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vortex {
namespace {

using test::kBlue;
using test::kGreen;
using test::kRed;
using test::LevelHarness;

// Frames for the gaps of a two-step reaction to close (each closing rolls back for 0.2 s).
constexpr int kReactionFrames = 60;

// The ink of a line of digits in the game's font with a little room around it, measured independently
// of the placement: digits 0.6 em wide and 0.73 em tall, and 0.2 em more each way.
struct Ink {
    float left, right, bottom, top;
};
Ink InkOf(const UIText& text) {
    const Vector3 at = text.transform().Position();
    const float w = (0.6f * static_cast<float>(text.Text().size()) + 0.2f) * text.fontSize;
    const float h = 0.93f * text.fontSize;
    return {at.x - w / 2, at.x + w / 2, at.y - h / 2, at.y + h / 2};
}
bool Cover(const Ink& a, const Ink& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

TEST(ScorePopTest, AChainReactionShowsOneSeparateTextPerScoredPopAndNoneCoverAnother) {
    LevelHarness level(LevelHarness::ReadFixture("chain/straight.json"));
    BallManager& track = level.Track(1);
    // From the rear: G B G G R R G B B R. A red completes R R R, then G G + G and B + B B meet.
    const auto balls = level.PlaceRun(1, {kGreen, kBlue, kGreen, kGreen, kRed, kRed, kGreen, kBlue, kBlue, kRed}, 5.0f);
    track.PodesavanjePozicijaIBrzina();
    level.Frames(1);
    level.Hit(*balls[5], kRed, test::Beside(*balls[5], -0.3f));
    level.Frames(kReactionFrames);
    ASSERT_EQ(level.events.Count(EventName::ChainTriggered), 2);

    // Where on the screen each scored ball popped (the shot ball scores nothing).
    std::vector<Vector2> popPlaces;
    for (const auto* e : level.events.Of(EventName::SpawnPopParticles)) {
        const auto& group = e->payload.DataGroup();
        if (std::get<bool>(group[2]))
            popPlaces.push_back(level.engine.camera.WorldToScreen(std::get<Vector3>(group[0])));
    }
    ASSERT_EQ(popPlaces.size(), 8u);
    // Drawn where their balls popped, neighbouring texts would stand less than a space apart and
    // read as one number.
    EXPECT_LT(std::fabs(popPlaces[0].x - popPlaces[1].x), 0.6f * 28.0f * 3.0f);

    std::vector<const UIText*> shown;
    for (const auto& object : level.scene().Objects()) {
        if (object->Name() != "GameScorePop" || !object->ActiveInHierarchy()) continue;
        shown.push_back(object->GetComponent<UIText>());
    }
    ASSERT_EQ(shown.size(), popPlaces.size());
    // Each text is one pop's amount: together they make the score, and the later steps pay more.
    int sum = 0;
    std::vector<int> amounts;
    for (const UIText* text : shown) amounts.push_back(std::stoi(text->Text()));
    for (int amount : amounts) sum += amount;
    EXPECT_EQ(sum, ScoreManager::instance->currentScore);
    EXPECT_EQ(*std::min_element(amounts.begin(), amounts.end()), 10);
    EXPECT_GT(*std::max_element(amounts.begin(), amounts.end()), 10);

    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Ink a = InkOf(*shown[i]);
        EXPECT_GE(a.bottom, 0.0f);
        EXPECT_LE(a.top, 720.0f);
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            EXPECT_FALSE(Cover(a, InkOf(*shown[j]))) << shown[i]->Text() << " and " << shown[j]->Text() << " overlap";
        }
    }
}

}  // namespace
}  // namespace vortex
