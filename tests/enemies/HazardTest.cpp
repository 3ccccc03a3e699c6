// The static hazards in a real level scene: the prismatic mine's recolour-once rule and its rest
// after a question mark, the ice mine, the walls' eligibility by the chain's progress and their
// timers, the frost bomb icing the chain, the warning lights' rhythm, and the refusal of bad items.
#include "support/LevelHarness.h"

#include "chain/BallRemover.h"
#include "chain/BallSpawner.h"
#include "enemies/FrostBombAnimation.h"
#include "enemies/PrismaticMine.h"
#include "enemies/WallControlScript.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "wiring/EventName.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace vortex::test {
namespace {

using Json = nlohmann::json;

// The hazard track runs along z = 4 from x = -20 (distance 0) to x = 20: distance d is x = d - 20.
std::string WithHazards(const Json& hazards) {
    Json level = Json::parse(LevelHarness::ReadFixture("enemies/hazard_track.json"));
    // Assignment replaces whatever hazards the fixture carries, so index 0 in a test's array is
    // also "$.hazards[0]" in the refusal lines.
    level["hazards"] = hazards;
    return level.dump();
}

// Names each placed ball as the spawner names spawned ones (track, colour, a count), so that no two
// balls share a name; black balls carry "LavaMaterial" in theirs.
std::vector<GameObject*> PlaceNamedRun(LevelHarness& h, const std::vector<int>& colours, float rearDistance) {
    std::vector<GameObject*> run = h.PlaceRun(1, colours, rearDistance);
    // The count is static and runs on through later calls, so balls in two levels alive at once
    // differ in name too. A name's number therefore depends on which tests ran before: read it
    // from the object, don't write it out in an expectation.
    static int count = 0;
    for (std::size_t i = 0; i < run.size(); ++i) {
        // A negative colour is the black one. On the first call a ball of colour 2 becomes
        // "12Ball1": track 1, colour 2, first count.
        const std::string colour = colours[i] < 0 ? "LavaMaterial" : std::to_string(colours[i]);
        run[i]->SetName("1" + colour + "Ball" + std::to_string(++count));
    }
    h.Track(1).PodesavanjePozicijaIBrzina();
    return run;
}

// Both the lookup and the dereference happen on each call, so the level must hold a prismatic
// mine; the first one built is named "PrismaticMine1".
PrismaticMine& Mine(LevelHarness& h) { return Require<PrismaticMine>(*h.scene().Find("PrismaticMine1")); }

TEST(PrismaticMine, RecoloursABallOnceWhileItStaysInPlayAndFreesItsNameWhenItPops) {
    LevelHarness h(WithHazards(Json::array({{{"type", "prismaticMine"}, {"position", {0, 4}}}})));
    // Distance 17 is x = -3, three units short of the mine. At 2 units per second even the ball's
    // centre gets there in 1.5 s, inside the 2 s limit below.
    GameObject* original = PlaceNamedRun(h, {kRed}, 17.0f)[0];
    // The name is copied before the hit because recolouring puts another object in the ball's
    // place; afterwards the old pointer is only compared, not followed.
    const std::string name = original->Name();
    BallManager& track = h.Track(1);

    // At 2 units per second the ball reaches the mine at x = 0 in about a second.
    ASSERT_TRUE(h.RunUntil(EventName::FreezeMineHit, 1, 2.0));
    // The size is asserted first, since reading ballList[0] and scriptBallList[0] below needs a
    // ball there.
    ASSERT_EQ(track.ballList.size(), 1u);
    GameObject* repainted = track.ballList[0];
    EXPECT_NE(repainted, original);
    // The replacement must keep the name: changedBalls holds names, so a ball that came back under
    // a new one would no longer match its entry and could be recoloured again.
    EXPECT_EQ(repainted->Name(), name);
    EXPECT_EQ(Mine(h).changedBalls, std::vector<std::string>{name});
    EXPECT_FLOAT_EQ(Mine(h).transform().Position().y, 1.0f);

    // Rolling back over the mine changes nothing, and neither does rolling over it again.
    h.Seconds(1.0);
    // Speed is set on the ball directly to steer it. From about distance 19 at the hit it rolls to
    // 21, back to 17 and on to 21 again, crossing the mine at 20 twice more; the check for more
    // than 20.5 proves the last crossing took place.
    track.scriptBallList[0]->speed = -2.0f;
    h.Seconds(2.0);
    track.scriptBallList[0]->speed = 2.0f;
    h.Seconds(2.0);
    EXPECT_GT(track.scriptBallList[0]->distanceTravelled, 20.5f);
    EXPECT_EQ(h.events.Count(EventName::FreezeMineHit), 1);

    // Popping the ball by its list index must also clear its entry in the mine, or names of balls
    // long gone would pile up there.
    Require<BallRemover>(*h.scene().Find("Track1")).PopAndRemoveFromList({0}, false, false);
    EXPECT_TRUE(Mine(h).changedBalls.empty());
}

TEST(PrismaticMine, LeavesBlackBallsAndBallsRollingBackAlone) {
    LevelHarness h(WithHazards(Json::array({{{"type", "prismaticMine"}, {"position", {0, 4}}}})));
    PlaceNamedRun(h, {kBlack}, 17.0f);
    // Two seconds carry the ball from 17 to about 21, past the mine at 20, so a count of zero
    // means it was ignored and not that it never arrived.
    h.Seconds(2.0);
    EXPECT_EQ(h.events.Count(EventName::FreezeMineHit), 0);

    // A second level with its own event record keeps the two halves apart. This ball starts beyond
    // the mine, at 22, and rolls back to about 18; the check for less than 19 confirms that it
    // crossed.
    LevelHarness back(WithHazards(Json::array({{{"type", "prismaticMine"}, {"position", {0, 4}}}})));
    PlaceNamedRun(back, {kRed}, 22.0f);
    back.Track(1).scriptBallList[0]->speed = -2.0f;
    back.Seconds(2.0);
    EXPECT_LT(back.Track(1).scriptBallList[0]->distanceTravelled, 19.0f);
    EXPECT_EQ(back.events.Count(EventName::FreezeMineHit), 0);
}

TEST(PrismaticMine, AQuestionMarkRestsTheMineForItsCooldown) {
    struct Case {
        // The chance is a percentage from 0 to 100, so the two cases below are certain outcomes
        // and the test does not hang on a random draw.
        double chance;
        int recolours;       // of four touching balls, 0.5 s apart at the mine
        int questionMarks;
    };
    // With a sure question mark: the first ball gets one and the mine rests for 0.8 s, so the
    // second passes unchanged, the third (1 s later) is recoloured and marked again, and the fourth
    // passes unchanged.
    const Case cases[] = {{0.0, 4, 0}, {100.0, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chance);
        LevelHarness h(WithHazards(Json::array(
            {{{"type", "prismaticMine"}, {"position", {0, 4}}, {"chanceOfQuestionMark", c.chance}, {"cooldown", 0.8}}})));
        // The balls stand at 15 to 18, one unit apart. In 4 s the rear one rolls to about 23, so
        // all four have passed the mine before anything is counted. The 0.8 s cooldown lies
        // between one gap (0.5 s) and two (1 s), which is why every second ball is missed when
        // marks are certain.
        PlaceNamedRun(h, {kRed, kGreen, kBlue, kRed}, 15.0f);
        h.Seconds(4.0);
        EXPECT_EQ(h.events.Count(EventName::FreezeMineHit), c.recolours);
        int marks = 0;
        // Marks are read from the track's current list and not from the placed run, because
        // recolouring replaces the ball objects.
        for (const BallMovement* ball : h.Track(1).scriptBallList) marks += ball->hasQuestionMark ? 1 : 0;
        EXPECT_EQ(marks, c.questionMarks);
    }
}

TEST(IceMine, GivesPlainBallsRollingForwardsIceOfLevelOne) {
    LevelHarness h(WithHazards(Json::array({{{"type", "iceMine"}, {"position", {0, 4}}}})));
    std::vector<GameObject*> run = PlaceNamedRun(h, {kRed, kBlack, kGreen, kBlue}, 14.0f);
    BallSpawner& spawner = *h.Track(1).ballSpawner;
    BallMovement& iced = Require<BallMovement>(*run[2]);
    // Level 3 ice sits at index 2 of the transforms, as the array counts from zero. It gives the
    // ball health 4, one more than its level, so any change by the mine would show in the number.
    spawner.SpawnIce(spawner.arrayOfIceLevelTransforms[2], 3, iced, *run[2]);
    h.Seconds(4.0);
    // Four balls cross but only two hits count: the black one and the one already iced raise no
    // event. Level one ice shows as health 2 on the other two.
    EXPECT_EQ(h.events.Count(EventName::FreezeMineHit), 2);
    EXPECT_EQ(Require<BallMovement>(*run[0]).health, 2);
    EXPECT_EQ(Require<BallMovement>(*run[3]).health, 2);
    EXPECT_FALSE(Require<BallMovement>(*run[1]).hasIce);
    EXPECT_EQ(iced.health, 4);
}

// ---- walls ----

struct WallScene {
    // The walls need a level of their own with two tracks, so this scene loads a separate fixture
    // and does not go through WithHazards.
    WallScene() : h(LevelHarness::ReadFixture("enemies/hazard_walls_two_tracks.json")) {}
    LevelHarness h;
    WallControlScript& control() { return Require<WallControlScript>(*h.scene().Find("Walls1")); }
    // Collects the indices of the walls that are switched on, in rising order, so a test can
    // compare the whole state with one list; {2} means the third wall and no other.
    std::vector<int> On() {
        std::vector<int> on;
        for (std::size_t i = 0; i < control().wall.size(); ++i) {
            if (control().wall[i]->ActiveSelf()) on.push_back(static_cast<int>(i));
        }
        return on;
    }
};

TEST(Walls, OnlyWallsGuardingTheCoveredPartOfTheTrackAppearOnePerChange) {
    struct Case {
        // The front ball's distance over 40 gives the progress: 12 is exactly 30 % and leaves one
        // wall eligible, 12.4 is 31 % and adds the second, 24 is 60 % and still gives two, 36 is
        // 90 %, past the last range, and gives all three.
        float frontDistance;  // of 40 units
        int eligible;
    };
    // Ranges 0-30, 30-60, 60-80 %: a progress on a boundary belongs to the lower wall; past the
    // last range every wall is eligible.
    const Case cases[] = {{4.0f, 1}, {12.0f, 1}, {12.4f, 2}, {24.0f, 2}, {30.0f, 3}, {36.0f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frontDistance);
        WallScene s;
        s.h.PlaceBall(1, kRed, c.frontDistance);
        // A second ball one unit behind shows that the front of the chain sets the progress. At
        // 12.4 the follower stands at 11.4, or 28.5 %, which alone would leave just one wall
        // eligible.
        s.h.PlaceBall(1, kGreen, c.frontDistance - 1.0f);
        std::vector<int> seen(3, 0);
        // ChangeWalls is called directly with no frames between, so the balls stay put and the
        // progress is the same for all sixty changes. That many give each eligible wall room to
        // turn up.
        for (int k = 0; k < 60; ++k) {
            ASSERT_TRUE(s.control().ChangeWalls());
            const std::vector<int> on = s.On();
            // Exactly one wall may be on after a change; the assertion also guards the read of
            // on[0].
            ASSERT_EQ(on.size(), 1u);
            ++seen[static_cast<std::size_t>(on[0])];
            // The count has to be back at zero after each change, or the next one would start from
            // a stale total.
            EXPECT_EQ(s.control().eligibleWallAmount, 0);
        }
        // Checks both directions at once: an eligible wall must have appeared and any other must
        // not. With two eligible, walls 0 and 1 were seen and wall 2 was not.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)] > 0, i < c.eligible) << "wall " << i;
        // The event is raised once per change even when the same wall comes up again, as it must
        // when only one is eligible.
        EXPECT_EQ(s.h.events.Count(EventName::WallTurnedOn), 60);
    }
}

TEST(Walls, StayOffUntilAMarkerRunsThenChangeOnOneTimerPerTrack) {
    WallScene s;
    EXPECT_TRUE(s.On().empty());
    // Track 1's marker finishes at once and switches the first wall on; track 2's takes 2 s.
    s.h.PlaceBall(1, kRed, 5.0f);
    s.h.Frames(5);
    EXPECT_EQ(s.On(), std::vector<int>{2});
    // The wall switched on by the marker is the starting state and not a change, so it raises no
    // event.
    EXPECT_EQ(s.h.events.Count(EventName::WallTurnedOn), 0);
    // Five frames and 2.2 s make about 2.3 s: track 2's marker has finished and one timed change
    // has happened.
    s.h.Seconds(2.2);
    EXPECT_EQ(s.h.events.Count(EventName::TrackMarkerFinished), 2);
    EXPECT_EQ(s.h.events.Count(EventName::WallTurnedOn), 1);
    s.h.Seconds(2.0);
    EXPECT_EQ(s.h.events.Count(EventName::WallTurnedOn), 3);
    const auto changes = s.h.events.Of(EventName::WallTurnedOn);
    // The next 2 s bring two changes. Their different frames show two timers at work, and not one
    // change reported twice.
    EXPECT_NE(changes[1]->frame, changes[2]->frame);
}

TEST(Walls, AChangeOnAnEmptyTrackLeavesTheWallsAsTheyStand) {
    WallScene s;
    s.h.Frames(5);
    ASSERT_EQ(s.On(), std::vector<int>{2});
    // No ball was placed, so there is no progress to choose by: the call returns false and wall 2
    // stays on.
    EXPECT_FALSE(s.control().ChangeWalls());
    EXPECT_EQ(s.On(), std::vector<int>{2});
    // With a ball on track 1 the first timed change has happened by this time, so the zero below
    // shows that the timer's own change is turned down as well.
    s.h.Seconds(2.2);
    EXPECT_EQ(s.h.events.Count(EventName::WallTurnedOn), 0);
    EXPECT_EQ(s.On(), std::vector<int>{2});
}

// ---- frost bomb and lights ----

TEST(FrostBomb, DetonatesOnceOnTimeAndIcesEveryPlainBall) {
    LevelHarness h(WithHazards(Json::array({{{"type", "frostBomb"}, {"position", {0, -2}}, {"secondsForDetonation", 2}}})));
    // The balls start at x = -18 to -15 on z = 4, far from the bomb at x = 0, z = -2. Icing them
    // therefore depends on their being in the chain and not on touching the bomb.
    std::vector<GameObject*> run = PlaceNamedRun(h, {kRed, kBlack, kGreen, kBlue}, 2.0f);
    BallSpawner& spawner = *h.Track(1).ballSpawner;
    BallMovement& iced = Require<BallMovement>(*run[3]);
    // Ice of level 2 gives health 3. The blast must leave it there, neither adding to it nor
    // setting it back to level one.
    spawner.SpawnIce(spawner.arrayOfIceLevelTransforms[1], 2, iced, *run[3]);
    // The bomb is looked up while still active, and the reference stays in use after the blast,
    // which switches the object off but does not destroy it.
    GameObject& bomb = *h.scene().Find("FrostBomb1");
    FrostBombAnimation& animation = Require<FrostBombAnimation>(bomb);

    h.Seconds(1.9);
    EXPECT_EQ(h.events.Count(EventName::FrostBombDetonated), 0);
    ASSERT_TRUE(h.RunUntil(EventName::FrostBombDetonated, 1, 0.5));
    EXPECT_NEAR(h.events.Of(EventName::FrostBombDetonated).front()->time, 2.0, 0.05);
    EXPECT_EQ(Require<BallMovement>(*run[0]).health, 2);
    EXPECT_EQ(Require<BallMovement>(*run[2]).health, 2);
    EXPECT_FALSE(Require<BallMovement>(*run[1]).hasIce);
    EXPECT_EQ(iced.health, 3);
    EXPECT_FALSE(bomb.ActiveSelf());
    EXPECT_FALSE(animation.healthBar->ActiveSelf());
    EXPECT_NEAR(animation.bombBar->LocalScale().x, 1.0f, 1e-3f);
    EXPECT_EQ(animation.cameraTransitionEffect->Current(), FrostBombAnimation::kTransitionEnter);
    // Three seconds are longer than the 2 s fuse, so a bomb that armed itself again would show up
    // as a second event.
    h.Seconds(3.0);
    EXPECT_EQ(h.events.Count(EventName::FrostBombDetonated), 1);
}

TEST(RandomLights, BlinkForAMomentAfterEachRandomPause) {
    LevelHarness h(WithHazards(Json::array({{{"type", "randomLights"},
                                             {"position", {5, -5}},
                                             {"randomLightMinTimeWait", 1},
                                             {"randomLightMaxTimeWait", 1}}})));
    // The light is off for the first 1.5 s, so the lookup has to include inactive objects.
    GameObject& light = *h.scene().FindIncludingInactive("RandomLights1Light");
    // 1 s pause, 0.5 s wait, 0.3 s on; then again.
    const struct {
        // Equal minimum and maximum waits make the random pause exactly 1 s and the cycle 1.8 s:
        // on from 1.5 to 1.8 and from 3.3 to 3.6. The samples keep at least 0.05 s away from each
        // switch, so a frame's rounding cannot flip them.
        double at;
        bool on;
    } samples[] = {{1.45, false}, {1.6, true}, {1.75, true}, {1.9, false}, {3.25, false}, {3.4, true}, {3.7, false}};
    double now = 0.0;
    for (const auto& sample : samples) {
        // Times in the table count from the start of the level, so only the difference is run:
        // from 1.45 to 1.6 is 0.15 s.
        h.Seconds(sample.at - now);
        now = sample.at;
        EXPECT_EQ(light.ActiveSelf(), sample.on) << sample.at;
    }
}

// ---- level file items ----

TEST(HazardItems, ABadItemIsRefusedWithOneLineAndTheRestIsBuilt) {
    struct Case {
        Json item;
        // The text is looked for inside the log, so a case may leave out the "fixture: " prefix or
        // the end of the message.
        const char* line;
    };
    const Case cases[] = {
        {{{"type", "iceMine"}}, "fixture: $.hazards[0].position: expected [x, z] with two finite numbers"},
        {{{"type", "iceMine"}, {"position", {0, 4}}, {"radus", 1}}, "fixture: $.hazards[0].radus: expected a known key"},
        {{{"type", "prismaticMine"}, {"position", {0, 4}}, {"chanceOfQuestionMark", 120}},
         "$.hazards[0].chanceOfQuestionMark: expected a number from 0 to 100, got 120"},
        {{{"type", "mine"}, {"position", {0, 4}}}, "$.hazards[0].type: expected one of \"prismaticMine\""},
        {{{"type", "wall"}, {"walls", Json::array()}}, "$.hazards[0].walls: expected an array of 1 to 32 walls"},
        {{{"type", "wall"}, {"walls", {{{"position", {0, 0}}, {"upTo", 60}}, {{"position", {1, 0}}, {"upTo", 30}}}}},
         "$.hazards[0].walls[1].upTo: expected a percentage not below the previous wall's (60), got 30"},
        {{{"type", "frostBomb"}, {"position", {0, 0}}, {"secondsForDetonation", 0}},
         "$.hazards[0].secondsForDetonation: expected a number above 0"},
        {Json(7), "$.hazards[0]: expected an item object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.dump());
        // The bad item comes first, so the good one is built only if reading goes on after a
        // refusal.
        LevelHarness h(WithHazards(Json::array({c.item, {{"type", "iceMine"}, {"position", {5, 4}}}})));
        int refusals = 0;
        // Each matching line adds one, so an item must be refused with a single line and not one
        // per fault or per reader.
        for (const std::string& line : h.engine.log.Lines()) refusals += line.find("item left out") != std::string::npos;
        EXPECT_EQ(refusals, 1);
        h.ExpectLog(c.line);
        EXPECT_TRUE(h.engine.log.Contains(c.line));
        // The good item after the bad one is built; the bad one is not.
        ASSERT_NE(h.scene().Find("IceMine1"), nullptr);
        // The x of 5 tells the good mine from a bad one at x = 0. The name "IceMine1" also shows
        // that a refused ice mine uses up no number.
        EXPECT_NEAR(h.scene().Find("IceMine1")->transform().Position().x, 5.0f, 1e-6f);
        EXPECT_EQ(h.scene().FindIncludingInactive("PrismaticMine1"), nullptr);
        EXPECT_EQ(h.scene().FindIncludingInactive("Walls1"), nullptr);
        EXPECT_EQ(h.scene().FindIncludingInactive("FrostBomb1"), nullptr);
    }
}

TEST(HazardItems, ABadBossIsLeftOutOfTheLevel) {
    Json level = Json::parse(LevelHarness::ReadFixture("enemies/boss_field.json"));
    level["bosses"][0]["bossHealth"] = 0;
    // The level has one track, so track 2 is out of range. With two faulty bosses in one level,
    // both lines must appear: refusing the first does not stop the reading of the second.
    level["bosses"].push_back({{"type", "boss"}, {"position", {0, 2}}, {"track", 2}});
    LevelHarness h(level.dump());
    h.ExpectLog("fixture: $.bosses[0].bossHealth: expected a whole number from 1 to 1000, got 0");
    EXPECT_TRUE(h.engine.log.Contains("fixture: $.bosses[0].bossHealth: expected a whole number from 1 to 1000, got 0"));
    h.ExpectLog("fixture: $.bosses[1].track: expected a whole number from 1 to 1, got 2");
    EXPECT_TRUE(h.engine.log.Contains("fixture: $.bosses[1].track: expected a whole number from 1 to 1, got 2"));
    EXPECT_EQ(h.scene().FindIncludingInactive("Boss1"), nullptr);
    h.Seconds(0.5);
    // The game must still start, once, with no boss left in the level.
    EXPECT_EQ(h.events.Count(EventName::GameStarted), 1);
}

}  // namespace
}  // namespace vortex::test
