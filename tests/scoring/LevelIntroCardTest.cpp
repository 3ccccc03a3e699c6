// The card a level opens with: number, name and world, gone after two seconds, or at once when a
// lesson takes the middle of the screen.
#include "support/LevelHarness.h"

#include "platform/core/Scene.h"
#include "platform/ui/UIText.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <string>

namespace vortex::test {
namespace {

TEST(LevelIntroCard, ShowsTheLevelsNumberNameAndWorldThenGoes) {
    LevelHarness h(LevelHarness::ReadFixture("chain/spawner_track.json"));
    h.Frames(1);
    GameObject* card = h.scene().FindIncludingInactive("LevelIntroCard");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->ActiveSelf());
    const std::string number = h.scene().FindIncludingInactive("LevelIntroNumber")->GetComponent<UIText>()->Text();
    EXPECT_NE(number.find("13"), std::string::npos) << number;
    EXPECT_EQ(h.scene().FindIncludingInactive("LevelIntroName")->GetComponent<UIText>()->Text(),
              "100-unit straight track, refSpeed 2, nothing rolled");
    EXPECT_FALSE(h.scene().FindIncludingInactive("LevelIntroWorld")->GetComponent<UIText>()->Text().empty());
    h.Seconds(1.5);
    EXPECT_TRUE(card->ActiveSelf());
    h.Seconds(0.6);
    EXPECT_FALSE(card->ActiveSelf());

    LevelHarness lesson(LevelHarness::ReadFixture("chain/spawner_track.json"));
    lesson.Frames(1);
    lesson.engine.events.Emit(EventName::LevelOneTutorialFreeze);
    EXPECT_FALSE(lesson.scene().FindIncludingInactive("LevelIntroCard")->ActiveSelf());
}

}  // namespace
}  // namespace vortex::test
