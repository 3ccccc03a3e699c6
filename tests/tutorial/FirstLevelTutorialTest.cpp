// The lessons of the first levels: which levels hold the cannon, when a lesson starts, what the
// freeze admits, and what the touch that ends it does.
#include "support/LevelHarness.h"

#include "cannon/Cannon.h"
#include "cannon/CannonTargetValidity.h"
#include "chain/BallSpawner.h"
#include "level/GameManager.h"
#include "platform/core/Scene.h"
#include "powerups/PowerUpValues.h"
#include "tutorial/FirstLevelTutorial.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace vortex::test {
namespace {

/// The fixture as that level; a slow marker keeps the chain from starting, so only placed balls
/// and emitted triggers count.
std::string LessonLevel(int level, bool chainStarts = true) {
    // The fixture is parsed afresh on each call, so changes made for one level never carry over to
    // the next.
    nlohmann::json json = nlohmann::json::parse(LevelHarness::ReadFixture("tutorial/lesson.json"));
    json["level"] = level;
    if (!chainStarts) json["tracks"][0]["PathMarker"]["speed"] = 0.001;
    return json.dump();
}

/// The fixture as a relocation level with the cannon on one of its two spots.
std::string RelocationLevel(int level, Vector2 cannon, Vector2 otherSpot, bool cannonOnFirstSpot) {
    // Starts from the level whose chain does not set off, so the cannon's spots are the only thing
    // that varies between the relocation cases.
    nlohmann::json json = nlohmann::json::parse(LessonLevel(level, false));
    json["Cannon"]["cannonPosition"] = {cannon.x, cannon.y};
    const nlohmann::json on = {cannon.x, cannon.y};
    const nlohmann::json other = {otherSpot.x, otherSpot.y};
    json["CannonTargetValidity"]["canCannonMove"] = true;
    // The order decides whether the cannon stands on spot 0 or spot 1. The lesson has to pick the
    // other one either way, so a test can catch code that always takes the same index.
    json["CannonTargetValidity"]["cannonMoveLocations"] =
        cannonOnFirstSpot ? nlohmann::json::array({on, other}) : nlohmann::json::array({other, on});
    return json.dump();
}

// Returns a usable reference in every case: a missing name is recorded as a failure and a new
// empty object stands in, so nothing is read through a null pointer. Inactive objects are found
// too, because the tests look at the lesson's canvas while it is hidden.
GameObject& Object(LevelHarness& h, std::string_view name) {
    GameObject* object = h.scene().FindIncludingInactive(name);
    if (!object) ADD_FAILURE() << "no object " << name;
    return object ? *object : h.scene().CreateObject("missing");
}

FirstLevelTutorial& Tutorial(LevelHarness& h) { return Require<FirstLevelTutorial>(Object(h, "FirstLevelTutorial")); }
Cannon& TheCannon(LevelHarness& h) { return Require<Cannon>(Object(h, "Top")); }

// Presses at a point in screen pixels and runs two frames, so that the event counts read
// afterwards include what the touch caused. This works during a lesson as well, since frames go on
// running while game time is stopped.
void Touch(LevelHarness& h, Vector2 at) {
    h.engine.input.PressPointer(at);
    h.Frames(2);
}

// The highlight belongs to the screen, so its x and y are already pixels. The position of an
// object in the level has to go through WorldToScreen before it can be compared with them.
Vector2 HighlightCentre(LevelHarness& h) {
    const Vector3 p = Object(h, "HighLightButton").transform().Position();
    return {p.x, p.y};
}

// Looks up the button's place at the moment of the press and touches its centre. No conversion is
// needed, as buttons are placed in pixels.
void Press(LevelHarness& h, std::string_view button) {
    const Vector3 at = Object(h, button).transform().Position();
    Touch(h, {at.x, at.y});
}

// Asks the one static GameManager, whichever harness is running, and answers MainMenu when there
// is none instead of reading through null.
GameState State() { return GameManager::instance ? GameManager::instance->ReturnGameState() : GameState::MainMenu; }

// Level 12 stands for a level without a lesson: first the flags that would hold the cannon and the
// spawner are off, then the chain plays through the moment that starts lessons elsewhere.
TEST(FirstLevelTutorial, ANonTutorialLevelStaysIdle) {
    LevelHarness h(LessonLevel(12));
    EXPECT_FALSE(Tutorial(h).continueTutorial);
    EXPECT_FALSE(TheCannon(h).stopInputBecauseFreeze);
    EXPECT_FALSE(TheCannon(h).firstLevelTutorial);
    EXPECT_FALSE(Require<CannonTargetValidity>(Object(h, "Top")).tutorial);
    EXPECT_FALSE(Require<BallSpawner>(Object(h, "Track1")).firstLevelTutorialOn);
    h.Seconds(8.0);
    // Shows that the trigger did come within the eight seconds, so the absence of a freeze means
    // it was ignored and not that it was never reached.
    EXPECT_GE(h.events.Count(EventName::ReturningSpeedToNormal), 1);
    EXPECT_EQ(h.events.Count(EventName::LevelOneTutorialFreeze), 0);
    EXPECT_FALSE(Object(h, "TutorialCanvas").ActiveSelf());
}

// Follows the first lesson from start to end: touches before it do nothing, the chain's return to
// normal speed starts it after a delay, touches beside the highlight are refused, and the touch on
// it fires.
TEST(FirstLevelTutorial, LevelOneHoldsTheCannonThenAdmitsOnlyTheHighlightWhichFires) {
    LevelHarness h(LessonLevel(1));
    EXPECT_TRUE(Require<BallSpawner>(Object(h, "Track1")).firstLevelTutorialOn);
    h.Seconds(1.0);
    // A touch in the middle of play, well before the lesson; on a level that does not hold the
    // cannon it would be a normal shot.
    Touch(h, {640.0f, 500.0f});
    EXPECT_EQ(h.events.Count(EventName::CannonFired), 0) << "the cannon is held until the lesson";

    ASSERT_TRUE(h.RunUntil(EventName::LevelOneTutorialFreeze, 1, 30.0));
    const auto* returned = h.events.Of(EventName::ReturningSpeedToNormal).front();
    const auto* frozen = h.events.Of(EventName::LevelOneTutorialFreeze).front();
    // Measures between the times recorded with the two events, so it does not matter how many
    // frames the harness ran around them.
    EXPECT_NEAR(frozen->time - returned->time, FirstLevelTutorial::kLessonDelay, 0.05);
    EXPECT_EQ(h.engine.time.TimeScale(), 0.0f);
    EXPECT_TRUE(Object(h, "TutorialCanvas").ActiveSelf());
    EXPECT_TRUE(Object(h, "TutorialArrow").ActiveSelf());

    // The highlight sits on the leading ball; the arrow two units up the screen from it.
    const Vector3 leading = h.Track(1).ballList.front()->transform().Position();
    const Vector2 onScreen = h.engine.camera.WorldToScreen(leading);
    EXPECT_NEAR(HighlightCentre(h).x, onScreen.x, 0.5f);
    EXPECT_NEAR(HighlightCentre(h).y, onScreen.y, 0.5f);
    // Up the screen is the z axis of the level, so the arrow's offset is added to z in level units
    // and not in pixels.
    EXPECT_EQ(Object(h, "TutorialArrow").transform().Position(), leading + Vector3(0.0f, 0.0f, 2.0f));

    Touch(h, {200.0f, 150.0f});
    // Level with the highlight but 200 pixels to its right, so only the distance along x can be
    // the reason for refusing it.
    Touch(h, {onScreen.x + 200.0f, onScreen.y});
    EXPECT_EQ(h.events.Count(EventName::CannonFired), 0) << "only the highlight is accepted";
    EXPECT_EQ(h.events.Count(EventName::TutorialComplete), 0);

    Touch(h, onScreen);
    // The counts were zero just before, so the end of the lesson, the shot and the return of time
    // all belong to this one touch.
    EXPECT_EQ(h.events.Count(EventName::TutorialComplete), 1);
    EXPECT_EQ(h.events.Count(EventName::CannonFired), 1) << "the touch that ends the lesson fires";
    EXPECT_EQ(h.engine.time.TimeScale(), 1.0f);
    EXPECT_FALSE(Object(h, "TutorialCanvas").ActiveSelf());
    EXPECT_FALSE(Object(h, "TutorialArrow").ActiveSelf());
}

// With the chain held back, the one placed ball is the leader, and its distance is set by hand on
// either side of the limit: 1.5 is too early, 2.5 is far enough.
TEST(FirstLevelTutorial, TheSpeedReturnStartsTheLessonOnlyOnceTheLeaderIsPastTwoUnits) {
    LevelHarness h(LessonLevel(4, false));
    h.PlaceBall(1, kRed, 1.5f);
    h.engine.events.Emit(EventName::ReturningSpeedToNormal);
    h.Seconds(1.0);
    EXPECT_EQ(h.events.Count(EventName::LevelOneTutorialFreeze), 0);
    // A trigger that comes too early must not be used up. If it were, the later one, with the
    // leader past two units, could no longer start the lesson.
    EXPECT_FALSE(Tutorial(h).firstSpeedUp);

    // Moves the leader by writing its distance directly, because the chain itself hardly moves in
    // this level.
    h.Track(1).scriptBallList.front()->distanceTravelled = 2.5f;
    h.engine.events.Emit(EventName::ReturningSpeedToNormal);
    h.Seconds(1.0);
    EXPECT_EQ(h.events.Count(EventName::LevelOneTutorialFreeze), 1);
    h.engine.events.Emit(EventName::ReturningSpeedToNormal);
    h.Frames(60);
    EXPECT_EQ(h.events.Count(EventName::LevelOneTutorialFreeze), 1) << "each trigger fires once";
}

// The stock is set to one and not raised by one: a saved -2 ends at 1, where adding would give -1.
// A stock of 4 is left alone.
TEST(FirstLevelTutorial, ABoosterLessonGrantsOneOnlyWhenTheStockIsEmpty) {
    struct Case {
        bool saved;
        int stock;
        int after;
    };
    // With no saved stock the bar first writes the level's first-play stock (3), which is kept.
    for (const Case c : {Case{false, 0, 3}, Case{true, 0, 1}, Case{true, -2, 1}, Case{true, 4, 4}}) {
        SCOPED_TRACE(c.stock);
        LevelHarness h(LessonLevel(3, false));
        // Stored after the level has been loaded but before the trigger, so the lesson finds this
        // amount when it starts.
        if (c.saved) h.engine.Save().SaveInt(PowerUpValues::bombAmount, c.stock);
        h.PlaceBall(1, kRed, 3.0f);
        h.engine.events.Emit(EventName::ReturningSpeedToNormal);
        h.Seconds(1.0);
        ASSERT_EQ(h.events.Count(EventName::LevelOneTutorialFreeze), 1);
        EXPECT_EQ(h.engine.Save().LoadInt(PowerUpValues::bombAmount), c.after);
        EXPECT_GE(h.events.Count(EventName::ReloadBoosterAmount), 1);
        // The highlight is on the bomb button.
        const Vector3 bomb = Object(h, std::string(EventName::BombButton)).transform().Position();
        // Both positions are in pixels, one taken from the other, so they can be compared exactly
        // without a tolerance.
        EXPECT_EQ(Object(h, "HighLightButton").transform().Position(), bomb);
    }
}

TEST(FirstLevelTutorial, LevelFifteenTeachesTheFirstEnemyShotAfterPointFourSeconds) {
    LevelHarness h(LessonLevel(15, false));
    // The trigger counts as already used when the level starts, which leaves the enemy's shot as
    // the way into this lesson.
    EXPECT_TRUE(Tutorial(h).firstSpeedUp) << "the speed trigger is off on level 15";
    // An object placed by hand takes the part of the shot, so its position is known and it stays
    // where the highlight should be.
    GameObject& shot = h.scene().CreateObject("EnemyShot");
    shot.transform().SetPosition({3.0f, 0.0f, 1.0f});
    h.Frames(2);
    // The shot is attached to the event as a value, and that has to be done before the event goes
    // out, or its listeners would find no shot to point at.
    h.engine.events.SetValue(EventName::FiredOnPlayer, &shot);
    h.engine.events.Emit(EventName::FiredOnPlayer);
    const double firedAt = h.events.Of(EventName::FiredOnPlayer).front()->time;
    ASSERT_TRUE(h.RunUntil(EventName::LevelOneTutorialFreeze, 1, 2.0));
    EXPECT_NEAR(h.events.Of(EventName::LevelOneTutorialFreeze).front()->time - firedAt, 0.4, 0.05);
    const Vector2 onScreen = h.engine.camera.WorldToScreen(shot.transform().Position());
    // The highlight has to be on the object passed with the event, which was put away from the
    // chain and the cannon.
    EXPECT_NEAR(HighlightCentre(h).x, onScreen.x, 0.5f);
    EXPECT_NEAR(HighlightCentre(h).y, onScreen.y, 0.5f);
    // A second shot teaches nothing more.
    h.engine.events.Emit(EventName::FiredOnPlayer);
    h.Frames(60);
    EXPECT_EQ(h.events.Count(EventName::LevelOneTutorialFreeze), 1);
}

// In this lesson the highlight is on the cannon, and the touch that ends it must swap the two
// balls without firing, unlike the touch that ends the first lesson.
TEST(FirstLevelTutorial, LevelTwosLessonTouchOnTheCannonSwapsTheBalls) {
    LevelHarness h(LessonLevel(2, false));
    h.PlaceBall(1, kRed, 3.0f);
    h.Frames(2);
    h.engine.events.Emit(EventName::ReturningSpeedToNormal);
    ASSERT_TRUE(h.RunUntil(EventName::LevelOneTutorialFreeze, 1, 2.0));
    Cannon& cannon = TheCannon(h);
    // Both balls are remembered before the touch, so the swap can be shown by identity: each has
    // to end up in the other's place.
    GameObject* loaded = cannon.nextCanBallToFire;
    GameObject* waiting = cannon.secondCanBallToFire;
    const Vector2 pivot = h.engine.camera.WorldToScreen(cannon.transform().Position());
    EXPECT_NEAR(HighlightCentre(h).x, pivot.x, 0.5f);
    Touch(h, pivot);
    EXPECT_EQ(h.events.Count(EventName::TutorialComplete), 1);
    EXPECT_EQ(h.events.Count(EventName::CannonFired), 0);
    EXPECT_EQ(cannon.nextCanBallToFire, waiting);
    EXPECT_EQ(cannon.secondCanBallToFire, loaded);
}

// Uses a real enemy instead of an event sent by hand, to cover a shot fired so early that the
// lesson must already be listening in the first frame.
TEST(FirstLevelTutorial, LevelFifteenTeachesTheEnemysOpeningShotOfTheFirstFrame) {
    nlohmann::json json = nlohmann::json::parse(LessonLevel(15, false));
    // The patrol fires once as the level starts, then not again for a long while; its shot needs
    // about two seconds to reach the cannon.
    json["Cannon"]["cannonPosition"] = {0, -5};
    // A speed of 0 keeps the patrol at (0, 5), ten units from the cannon at (0, -5). With a flight
    // of about two seconds, the shot has covered only about two units when the freeze comes 0.4
    // seconds after it.
    json["enemies"] = nlohmann::json::parse(R"([{"type": "patrol", "path": {"anchors": [[0, 5], [1, 5]]},
                                                  "speed": 0, "minShootTime": 100, "maxShootTime": 100}])");
    LevelHarness h(json.dump());
    ASSERT_TRUE(h.RunUntil(EventName::LevelOneTutorialFreeze, 1, 2.0)) << "the opening shot starts the lesson";
    // Exactly one shot, so the first recorded event below is the opening shot and the lesson
    // cannot have been started by a later one.
    ASSERT_EQ(h.events.Count(EventName::FiredOnPlayer), 1);
    const auto* fired = h.events.Of(EventName::FiredOnPlayer).front();
    EXPECT_NEAR(h.events.Of(EventName::LevelOneTutorialFreeze).front()->time - fired->time, 0.4, 0.05);
    GameObject* shot = Tutorial(h).enemyProjectile;
    // The pointer is read below to find the shot on the screen, so the test stops here if the
    // lesson did not keep one.
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(h.events.Count(EventName::FreezePlayer), 0) << "the shot is taught before it reaches the cannon";
    const Vector2 onScreen = h.engine.camera.WorldToScreen(shot->transform().Position());
    EXPECT_NEAR(HighlightCentre(h).x, onScreen.x, 0.5f);
    EXPECT_NEAR(HighlightCentre(h).y, onScreen.y, 0.5f);
}

// Level 19 is tried with the cannon on either spot, level 20 with another trigger. The expected
// place is the same each time, the spot without the cannon.
TEST(FirstLevelTutorial, TheRelocationLessonTeachesTheSpotTheCannonIsNotOnAndOnlyItsSquareMovesTheCannon) {
    struct Case {
        int level;
        bool cannonOnFirstSpot;
    };
    const Vector2 cannonAt{-4.0f, -5.0f};
    const Vector2 otherSpot{6.0f, -4.0f};
    for (const Case c : {Case{19, true}, Case{19, false}, Case{20, true}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", cannon on spot " << (c.cannonOnFirstSpot ? 0 : 1));
        LevelHarness h(RelocationLevel(c.level, cannonAt, otherSpot, c.cannonOnFirstSpot));
        h.Frames(2);
        h.engine.events.Emit(EventName::PreGameAdXButton);
        // The two levels start their lesson differently: level 19 by the return to normal speed
        // with a leader past two units, level 20 by the track marker reaching its end.
        if (c.level == 19) {
            h.PlaceBall(1, kRed, 3.0f);
            h.engine.events.Emit(EventName::ReturningSpeedToNormal);
        } else {
            // As with the enemy's shot, the value is set first so that it is there when the
            // event's listeners ask for it.
            h.engine.events.SetValue(EventName::TrackMarkerFinished, 1);
            h.engine.events.Emit(EventName::TrackMarkerFinished);
        }
        ASSERT_TRUE(h.RunUntil(EventName::LevelOneTutorialFreeze, 1, 2.0));
        // Spots are given as x and y in the level file but lie on the ground, so the second number
        // becomes z.
        const Vector3 taught{otherSpot.x, 0.0f, otherSpot.y};
        const Vector2 onScreen = h.engine.camera.WorldToScreen(taught);
        // The touches below are measured from this point, so there is no sense in going on if the
        // highlight is elsewhere.
        ASSERT_NEAR(HighlightCentre(h).x, onScreen.x, 0.5f);
        ASSERT_NEAR(HighlightCentre(h).y, onScreen.y, 0.5f);

        // Inside the ring but outside the spot's touch square (one unit each way, 40 pixels).
        Touch(h, {onScreen.x + 48.0f, onScreen.y});
        // 48 pixels is past the 40 of the touch square, tried once along each axis, so a check
        // that looks at only one of them would fail.
        Touch(h, {onScreen.x, onScreen.y - 48.0f});
        EXPECT_EQ(h.events.Count(EventName::TutorialComplete), 0);
        EXPECT_EQ(h.events.Count(EventName::CannonFired), 0);

        // 30 pixels is within the 40, so this touch is accepted although it is off centre.
        Touch(h, {onScreen.x + 30.0f, onScreen.y});
        EXPECT_EQ(h.events.Count(EventName::TutorialComplete), 1);
        EXPECT_EQ(h.events.Count(EventName::CannonMoved), 1);
        EXPECT_EQ(h.events.Count(EventName::CannonFired), 0);
        // The cannon stands exactly on the spot. Had it gone to the touched point, it would be 30
        // / 40 = 0.75 units to the side.
        EXPECT_EQ(TheCannon(h).transform().Position(), taught);
    }
}

TEST(FirstLevelTutorial, ABoosterLessonAcceptsOnlyTouchesOnTheButtonItself) {
    LevelHarness h(LessonLevel(3, false));
    h.PlaceBall(1, kRed, 3.0f);
    h.engine.events.Emit(EventName::ReturningSpeedToNormal);
    ASSERT_TRUE(h.RunUntil(EventName::LevelOneTutorialFreeze, 1, 2.0));
    const Vector3 bomb = Object(h, std::string(EventName::BombButton)).transform().Position();

    // The ring is 110 pixels, the button 80: a touch in between would not press the booster.
    Touch(h, {bomb.x - 48.0f, bomb.y});
    // Measured from the centre, the ring reaches 55 pixels and the button 40, so a touch at 48 is
    // inside what the player sees but beside what can be pressed. Ending the lesson there would
    // use it up without the booster.
    EXPECT_EQ(h.events.Count(EventName::TutorialComplete), 0);
    EXPECT_EQ(h.events.Count(EventName::CannonFired), 0);

    Touch(h, {bomb.x - 30.0f, bomb.y});
    EXPECT_EQ(h.events.Count(EventName::TutorialComplete), 1);
    // The accepted touch does two things at once: it ends the lesson and it reaches the button
    // itself, which sends its event once.
    EXPECT_EQ(h.events.Count(EventName::BombButton), 1);
    EXPECT_EQ(h.events.Count(EventName::CannonFired), 0);
}

// Resuming normally sets time running again, but a lesson that is still open has to keep it
// stopped. Each way of pausing is paired with a way back, and the lesson must still end properly
// afterwards.
TEST(FirstLevelTutorial, ResumingTheGameDuringALessonKeepsTimeFrozenUntilTheHighlightTouch) {
    struct Way {
        const char* name;
        std::function<void(LevelHarness&)> pause;
        std::function<void(LevelHarness&)> resume;
    };
    auto backKey = [](LevelHarness& h) {
        h.engine.input.PressBack();
        h.Frames(2);
    };
    // What the desktop window does when it loses focus while a level runs.
    auto focusLost = [](LevelHarness& h) {
        // Sends the pause event directly instead of pressing the button, which takes no touch
        // while a lesson is open.
        h.engine.events.Emit(EventName::PauseButton);
        h.Frames(2);
    };
    const Way ways[] = {
        // The pause panel's own buttons work during a lesson; the HUD's do not (only the highlight does).
        {"back key, close button", backKey, [](LevelHarness& h) { Press(h, "PauseButtonX"); }},
        {"focus lost, resume button", focusLost, [](LevelHarness& h) { Press(h, "ResumeButton"); }},
        {"back key, resume button", backKey, [](LevelHarness& h) { Press(h, "ResumeButton"); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        LevelHarness h(LessonLevel(1));
        ASSERT_TRUE(h.RunUntil(EventName::LevelOneTutorialFreeze, 1, 30.0));
        // Both values are taken during the freeze, so that after the pause they can be compared
        // exactly: with a time scale of 0, nothing is added to either.
        const double frozenAt = h.engine.time.GameTime();
        const float leaderAt = h.Track(1).scriptBallList.front()->distanceTravelled;

        way.pause(h);
        // Makes sure the pause really happened; without it the checks after resuming would pass
        // without testing anything.
        ASSERT_EQ(State(), GameState::Paused);
        way.resume(h);
        ASSERT_EQ(State(), GameState::Running);
        // Gives time thirty frames to slip. Checking right after the resume would miss a clock
        // that starts again a frame or two later.
        h.Frames(30);
        EXPECT_EQ(h.engine.time.TimeScale(), 0.0f);
        EXPECT_EQ(h.engine.time.GameTime(), frozenAt);
        EXPECT_EQ(h.Track(1).scriptBallList.front()->distanceTravelled, leaderAt);
        EXPECT_TRUE(Object(h, "TutorialCanvas").ActiveSelf());
        EXPECT_EQ(h.events.Count(EventName::CannonFired), 0);

        // Finds the highlight again after the pause, since it has to be in place and still accept
        // the touch.
        Touch(h, HighlightCentre(h));
        EXPECT_EQ(h.events.Count(EventName::TutorialComplete), 1);
        EXPECT_EQ(h.events.Count(EventName::CannonFired), 1);
        h.Frames(30);
        EXPECT_EQ(h.engine.time.TimeScale(), 1.0f);
        // The clock has moved on from the frozen moment, so the lesson's end gave back the time
        // that resuming had withheld.
        EXPECT_GT(h.engine.time.GameTime(), frozenAt);
    }
}

// While the paint lesson waits, the other buttons on screen take no touch: the bomb button loads
// no bomb, the pause and help buttons open nothing; the highlighted paint button does its work.
TEST(FirstLevelTutorial, OnlyTheHighlightedButtonTakesATouchDuringALesson) {
    LevelHarness h(LessonLevel(5, false));
    h.PlaceBall(1, kRed, 3.0f);
    h.engine.events.Emit(EventName::ReturningSpeedToNormal);
    ASSERT_TRUE(h.RunUntil(EventName::LevelOneTutorialFreeze, 1, 2.0));
    // The names double as the events the buttons send, so one list serves for pressing and for
    // counting. "HelpButton" is wrapped because a braced list needs all its items to be of one
    // type.
    for (std::string_view other : {EventName::BombButton, EventName::PauseButton, std::string_view("HelpButton")}) {
        SCOPED_TRACE(other);
        Press(h, other);
        // Pressed a second time so that a button which merely loses its first touch during a
        // lesson is caught too.
        Press(h, other);
        EXPECT_EQ(h.events.Count(other), 0);
        // The pause button must not open its panel, which would show here as Paused even if its
        // event had been missed.
        EXPECT_EQ(State(), GameState::Running);
        EXPECT_EQ(h.events.Count(EventName::TutorialComplete), 0);
    }
    EXPECT_EQ(h.events.Count(EventName::BombPowerUpActivated), 0);

    Press(h, EventName::PaintButton);
    EXPECT_EQ(h.events.Count(EventName::TutorialComplete), 1);
    EXPECT_EQ(h.events.Count(EventName::PaintButton), 1);
    // The lesson is over: the bar answers again.
    Press(h, EventName::BombButton);
    // The bomb button was refused twice above, so a count of exactly one shows that it works again
    // and that the refused touches were not kept for later.
    EXPECT_EQ(h.events.Count(EventName::BombButton), 1);
}

// The ice lesson of the shipped level 4, played as a player follows it: the touch on the
// highlighted leading ball fires a shot that reaches that ball, not another part of the chain
// lying across the line of fire.
TEST(FirstLevelTutorial, TheIceLessonOfLevelFourHitsTheBallItHighlights) {
    // Reads the level as it ships and not the fixture, because the test is about that level's own
    // track, cannon and timing.
    std::ifstream file(std::string(VORTEX_DATA_DIR) + "/levels/level04.json");
    std::ostringstream text;
    text << file.rdbuf();
    // A file that cannot be opened gives empty text, so the test stops here with a clear cause and
    // not inside the level reader.
    ASSERT_FALSE(text.str().empty());
    LevelHarness h(text.str());
    const GameObject* hit = nullptr;
    h.engine.events.Subscribe(EventName::CanBallHit, [&] {
        // Keeps only the first hit, read while the event is being handled; later hits in the chain
        // must not replace it.
        if (!hit) hit = h.engine.events.GetIndexedObject(EventName::CanBallHit, "hitGameObject");
    });
    ASSERT_TRUE(h.RunUntil(EventName::LevelOneTutorialFreeze, 1, 30.0));
    // Remembers the leading ball while time is stopped, before the shot can change the order of
    // the chain.
    const GameObject* leading = h.Track(1).ballList.front();
    const Vector2 onScreen = h.engine.camera.WorldToScreen(leading->transform().Position());
    EXPECT_NEAR(HighlightCentre(h).x, onScreen.x, 0.5f);
    EXPECT_NEAR(HighlightCentre(h).y, onScreen.y, 0.5f);

    Touch(h, HighlightCentre(h));
    ASSERT_EQ(h.events.Count(EventName::CannonFired), 1);
    ASSERT_TRUE(h.RunUntil(EventName::CanBallHit, 1, 5.0));
    ASSERT_NE(hit, nullptr);
    const std::vector<GameObject*>& chain = h.Track(1).ballList;
    // Serves the failure message only, telling how far back the wrong ball was. If the ball has
    // already left the chain, the number shown equals the chain's size.
    const auto at = std::find(chain.begin(), chain.end(), hit);
    EXPECT_EQ(hit, leading) << "the shot met chain ball " << (at - chain.begin()) << " of " << chain.size()
                            << " from the front";
}

}  // namespace
}  // namespace vortex::test
