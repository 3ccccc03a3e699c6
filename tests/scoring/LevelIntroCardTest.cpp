// The card a level opens with: number, name and world, gone after two seconds, or at once when a
// lesson takes the middle of the screen. And the lives on the HUD.
#include "support/LevelHarness.h"

#include "level/PlayerHealth.h"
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
    // Only the digits are looked for, so the label may hold other words around the number.
    EXPECT_NE(number.find("13"), std::string::npos) << number;
    EXPECT_EQ(h.scene().FindIncludingInactive("LevelIntroName")->GetComponent<UIText>()->Text(),
              "100-unit straight track, refSpeed 2, nothing rolled");
    EXPECT_FALSE(h.scene().FindIncludingInactive("LevelIntroWorld")->GetComponent<UIText>()->Text().empty());
    h.Seconds(1.5);
    EXPECT_TRUE(card->ActiveSelf());
    // 1.5 + 0.6 = 2.1 seconds, just past the two the card stays; the earlier check at 1.5 shows
    // that it does not leave too soon.
    h.Seconds(0.6);
    EXPECT_FALSE(card->ActiveSelf());

    LevelHarness lesson(LevelHarness::ReadFixture("chain/spawner_track.json"));
    lesson.Frames(1);
    // One frame has passed, far from two seconds, and none runs after the event, so the event
    // itself must hide the card.
    lesson.engine.events.Emit(EventName::LevelOneTutorialFreeze);
    EXPECT_FALSE(lesson.scene().FindIncludingInactive("LevelIntroCard")->ActiveSelf());
}

TEST(LivesHUD, ShowsTheHealthLeftAndTurnsRedOnTheLastLife) {
    LevelHarness h(LevelHarness::ReadFixture("chain/spawner_track.json"));
    h.Frames(1);
    const UIText& lives = *h.scene().FindIncludingInactive("LivesHUD")->GetComponent<UIText>();
    ASSERT_NE(PlayerHealth::instance, nullptr);
    const int full = PlayerHealth::instance->maxHealth;
    // With at least two lives the change below really is a loss, and the colour starts from its
    // usual value.
    ASSERT_GE(full, 2);
    EXPECT_EQ(lives.Text(), "\u2665 " + std::to_string(full));
    const Color before = lives.color;
    // Leaves one life whatever the maximum: with 3, the change is -2. The frame after it lets the
    // HUD catch up before it is read.
    PlayerHealth::instance->ChangeHealth(-(full - 1));
    h.Frames(1);
    EXPECT_EQ(lives.Text(), "\u2665 1");
    EXPECT_NE(lives.color.g, before.g) << "the last life is shown in red";
}

}  // namespace
}  // namespace vortex::test
