// The pre-game offer of levels from 16 on: it holds the level until the player closes it, offers
// the booster of the level's number, and a watched video flies that booster to the bar.
#include "support/LevelHarness.h"

#include "cannon/Cannon.h"
#include "chain/PathMarker.h"
#include "economy/PreGameAdManager.h"
#include "level/GameManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/UIButton.h"
#include "powerups/PowerUpValues.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace vortex::test {
namespace {

// Loads one offer level under different level numbers and follows the offer from opening to either
// way out. The level number picks the booster, and while the canvas is open the chain marker, the
// cannon and the game time are held. Closing releases them at once; a watched video closes the
// canvas too, but the booster is added only after its flight to the bar. The helpers look objects
// up by name in the running scene, so frames must have passed before start-up results can be read.
std::string OfferLevel(int level) {
    nlohmann::json json = nlohmann::json::parse(LevelHarness::ReadFixture("economy/offer.json"));
    // Only the number changes and the rest of the fixture stays the same, so differences between
    // the cases come from the level number alone.
    json["level"] = level;
    return json.dump();
}

GameObject& Object(LevelHarness& h, std::string_view name) {
    // Inactive objects have to be found too, because the canvas is hidden whenever the offer does
    // not open.
    GameObject* object = h.scene().FindIncludingInactive(name);
    // ADD_FAILURE records the failure without leaving the function, so an empty object is created
    // below to keep the returned reference valid.
    if (!object) ADD_FAILURE() << "no object " << name;
    return object ? *object : h.scene().CreateObject("missing");
}

GameObject& Canvas(LevelHarness& h) { return Object(h, "PreGameAdCanvas"); }

// Level 16 offers the hourglass, 17 the lightning and 20 the bomb, while 14 opens nothing and must
// leave marker and cannon free.
TEST(PreGameAdManager, OpensFromLevelSixteenWithTheRewardOfTheLevelNumber) {
    struct Case {
        int level;
        bool opens;
        std::string_view award;
    };
    const Case cases[] = {{14, false, ""},
                          {16, true, PowerUpValues::hourGlassAmount},
                          {17, true, PowerUpValues::lighteningAmount},
                          {20, true, PowerUpValues::bombAmount}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelHarness h(OfferLevel(c.level));
        h.Frames(2);
        PreGameAdManager& offer = Require<PreGameAdManager>(Object(h, "PreGameAdManager"));
        EXPECT_EQ(Canvas(h).ActiveSelf(), c.opens);
        EXPECT_EQ(h.events.Count(EventName::ActivatedPreGameAdScreen), c.opens ? 1 : 0);
        EXPECT_EQ(Require<PathMarker>(Object(h, "Marker1")).waitForPreGameAdWindow, c.opens);
        // (Levels 19 and 20 also hold the cannon for their lesson; these cases do not teach.)
        if (c.level != 20) {
            EXPECT_EQ(Require<Cannon>(Object(h, "Top")).stopInputBecauseFreeze, c.opens);
        }
        if (c.opens) {
            EXPECT_EQ(offer.currentAward, c.award);
            // Only the offered icon shows.
            int shown = 0;
            // Counting all active icons also catches a second icon left on beside the right one.
            for (GameObject* icon : offer.rewardIcons) shown += icon->ActiveSelf() ? 1 : 0;
            EXPECT_EQ(shown, 1);
        }
    }
}

TEST(PreGameAdManager, TheCloseButtonStartsTheLevel) {
    LevelHarness h(OfferLevel(17));
    // Half a second of frames passes with the offer open, so the checks below show that the level
    // stays held and not merely that it has not begun.
    h.Frames(30);
    ASSERT_NE(GameManager::instance, nullptr);
    EXPECT_EQ(GameManager::instance->gameState, GameState::MainMenu);
    EXPECT_EQ(h.engine.time.TimeScale(), 0.0f);
    // Taken while the time scale is 0; the last check compares against it to show that the chain
    // moves again.
    const float heldAt = Require<PathMarker>(Object(h, "Marker1")).distanceTravelled;

    // The video button cannot be pressed yet; the close button can, through the real input.
    EXPECT_FALSE(Require<UIButton>(Object(h, std::string(EventName::PreGameAdWatchButton))).interactable);
    // The button's position serves directly as the pointer position, so the press goes through the
    // same input that the cannon listens to.
    const Vector3 close = h.scene().FindIncludingInactive(std::string(EventName::PreGameAdXButton))->transform().Position();
    h.engine.input.PressPointer({close.x, close.y});
    h.Frames(3);

    EXPECT_FALSE(Canvas(h).ActiveSelf());
    EXPECT_EQ(h.events.Count(EventName::DeactivatedPreGameAdScreen), 1);
    EXPECT_EQ(GameManager::instance->gameState, GameState::Running);
    EXPECT_EQ(h.engine.time.TimeScale(), 1.0f);
    EXPECT_FALSE(Require<Cannon>(Object(h, "Top")).stopInputBecauseFreeze);
    EXPECT_EQ(h.events.Count(EventName::CannonFired), 0) << "the press on the close button must not fire";
    h.Frames(10);
    EXPECT_GT(Require<PathMarker>(Object(h, "Marker1")).distanceTravelled, heldAt);
}

TEST(PreGameAdManager, AWatchedVideoFliesTheBoosterToTheBarAndAddsIt) {
    LevelHarness h(OfferLevel(17));
    // Starting from 2 tells adding one, which gives 3, apart from overwriting the stock with 1.
    h.engine.Save().SaveInt(PowerUpValues::lighteningAmount, 2);
    h.Seconds(3.0);  // the ad networks load their first videos
    h.engine.events.Emit(EventName::PreGameAdWatchButton);
    // Asking for the video does not close the offer; the canvas stays until the video has been
    // watched.
    EXPECT_TRUE(Canvas(h).ActiveSelf());
    h.Seconds(5.1);  // the video plays to its end
    EXPECT_EQ(h.engine.Save().LoadInt("KestrelPreGame"), 1);
    EXPECT_FALSE(Canvas(h).ActiveSelf());
    EXPECT_EQ(h.engine.Save().LoadInt(PowerUpValues::lighteningAmount), 2) << "added when the flight lands";
    // Enough time for the flight to land; only then does the stock go from 2 to 3 and the flying
    // picture disappear.
    h.Seconds(1.0);
    EXPECT_EQ(h.engine.Save().LoadInt(PowerUpValues::lighteningAmount), 3);
    EXPECT_EQ(h.events.Count(EventName::PreGameBooster), 1);
    EXPECT_GE(h.events.Count(EventName::ReloadBoosterAmount), 1);
    EXPECT_FALSE(h.scene().FindIncludingInactive("BoughtBooster")->ActiveSelf());
}

}  // namespace
}  // namespace vortex::test
