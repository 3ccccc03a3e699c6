// Shots in flight: straight flight, removal at the view's edge, and the contact rules with
// pick-ups, chain balls and walls; plus the expiry timer of field pick-ups.
#include "cannon/CannonTestSupport.h"

#include "cannon/SelfDestructPowerUp.h"
#include "platform/pool/ObjectPool.h"
#include "wiring/EventName.h"

#include <variant>

namespace vortex::test {
namespace {

constexpr int kRed = 0;
// A touch straight above the field fixture's cannon: the shot flies up the x = 0 line.
constexpr Vector2 kAbove{640.0f, 456.0f};
// Chain balls at this distance stand at (0, 6), in that line.
constexpr float kAboveTheCannon = 18.0f;

// The touch point is fixed on the screen, so the aim runs up x = 0 only while the cannon itself
// stands at x = 0, as it does in field.json.
void FireStraightUp(CannonScene& s) { s.Touch(kAbove.x, kAbove.y); }

// Narrows the recorded events to those a shot's contact can raise. Tests compare the whole
// returned list, so an extra event from this set fails them just as a missing one does; a new kind
// of contact event has to be added here to be noticed.
std::vector<std::string> HitEvents(const EventRecorder& events) {
    return events.Names({EventName::PowerUpActivated, EventName::PausePowerUpActivated,
                         EventName::BombPowerUpActivated, EventName::ReversePowerUpActivated,
                         EventName::PaintPowerUpActivated, EventName::LightiningPowerUpActivated,
                         EventName::CanBallHit, EventName::BombHitTrack, EventName::PaintHitTrack,
                         EventName::HitWall});
}

TEST(CanBall, FliesStraightAtShotSpeedAndStandsStillWithTimeStopped) {
    CannonScene s("field.json");
    GameObject* shot = s.cannon().nextCanBallToFire;
    FireStraightUp(s);
    // Both samples are taken in flight, so the check measures speed alone and does not depend on
    // where the muzzle is.
    const Vector3 afterOne = shot->transform().Position();
    s.level->Frames(4);
    // At 15 units a second and 60 frames a second, four frames carry the ball 4 * 0.25 = 1 unit.
    EXPECT_NEAR(shot->transform().Position().z - afterOne.z, 4 * 15.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(shot->transform().Position().x, 0.0f, 1e-4f);

    s.engine().time.SetTimeScale(0.0f);
    const Vector3 stopped = shot->transform().Position();
    s.level->Frames(10);
    // Exact equality, not a tolerance: with the time scale at zero, ten frames may not add even a
    // tiny step.
    EXPECT_EQ(shot->transform().Position(), stopped);
}

TEST(CanBall, LeavingTheViewInEitherDirectionReturnsTheBall) {
    struct Case {
        Vector3 at;
        bool gone;
    };
    // The fixture's view: x within 20 and z within 11.25 of the origin.
    const Case cases[] = {{{19.9f, 0.0f, 11.2f}, false},
                          {{20.1f, 0.0f, 0.0f}, true},
                          {{0.0f, 0.0f, -11.3f}, true},
                          {{21.0f, 0.0f, 12.0f}, true}};
    for (const Case& c : cases) {
        // A new scene for each case keeps the pool counts of one case out of the next.
        CannonScene s("field.json");
        ObjectPool& pool = *s.engine().pools.Find("Djule");
        // The ball is spawned straight from the pool instead of being fired, so that it can start
        // on either side of an edge. The fields a shot would have set are therefore filled in by
        // hand below.
        GameObject& ball = pool.Spawn(*s.cannon().canBallPattern, c.at, Quaternion::Identity());
        CanBall& flight = *ball.GetComponent<CanBall>();
        flight.targetCanBall = c.at;
        // Without speed the ball stays where it was put, so the position in the table alone
        // decides whether it is removed.
        flight.speedCanBall = 0.0f;
        flight.firedCanBall = true;
        // Counted after the spawn, so a returned ball shows as out - 1. The last case is beyond
        // both limits at once and must still lower the count by one, not two.
        const int out = pool.CountSpawned();
        s.level->Frames(1);
        EXPECT_EQ(!ball.ActiveInHierarchy(), c.gone) << c.at.x << ", " << c.at.z;
        EXPECT_EQ(flight.firedCanBall, !c.gone);
        EXPECT_EQ(pool.CountSpawned(), out - (c.gone ? 1 : 0));
    }
}

TEST(CanBall, RegularBallTakesAPickUpAndTheNamedPowerUpFollows) {
    struct Case {
        std::string pickUp;
        std::vector<std::string> events;
    };
    // The third name has no power-up event expected for it: the pick-up is still taken and the
    // shot still ends, but PowerUpActivated stands alone.
    const Case cases[] = {
        {"BombPowerUp", {std::string(EventName::PowerUpActivated), std::string(EventName::BombPowerUpActivated)}},
        {"LighteningPowerUp",
         {std::string(EventName::PowerUpActivated), std::string(EventName::LightiningPowerUpActivated)}},
        {"MysteryPowerUp", {std::string(EventName::PowerUpActivated)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pickUp);
        CannonScene s("field.json");
        s.PutThing(c.pickUp, "PowerUp", {0.0f, 0.0f, 0.0f});
        GameObject* shot = s.cannon().nextCanBallToFire;
        FireStraightUp(s);
        ASSERT_TRUE(s.level->RunUntil(EventName::PowerUpActivated, 1, 2.0));
        // The wait ends at PowerUpActivated, and the named power-up's event comes after it, so one
        // more frame is run before the list is compared.
        s.level->Frames(1);
        EXPECT_EQ(HitEvents(s.events()), c.events);
        EXPECT_FALSE(shot->ActiveInHierarchy());
    }
}

TEST(CanBall, BombPassesPickUpsAndStrikesTheChainBallBehind) {
    CannonScene s("field.json");
    // At z = 0 the pick-up lies between the cannon at z = -5 and the chain ball at z = 6, so the
    // bomb has to cross it.
    s.PutThing("BombPowerUp", "PowerUp", {0.0f, 0.0f, 0.0f});
    GameObject& chainBall = s.level->PlaceBall(1, kRed, kAboveTheCannon);
    s.engine().events.Emit(EventName::BombPowerUpActivated);
    // Read after the emit, because activating the power-up replaces the loaded ball; a pointer
    // taken earlier would name the ball that was put away.
    GameObject* bomb = s.cannon().nextCanBallToFire;
    FireStraightUp(s);
    ASSERT_TRUE(s.level->RunUntil(EventName::BombHitTrack, 1, 2.0));
    // The first name is the test's own emit that loaded the bomb. PowerUpActivated is absent,
    // which shows that the pick-up was crossed without being taken.
    EXPECT_EQ(HitEvents(s.events()), (std::vector<std::string>{std::string(EventName::BombPowerUpActivated),
                                                               std::string(EventName::BombHitTrack)}));
    EXPECT_EQ(std::get<GameObject*>(s.events().Of(EventName::BombHitTrack)[0]->payload.Value()), &chainBall);
    EXPECT_FALSE(bomb->ActiveInHierarchy());
}

TEST(CanBall, PaintStrikesTheChainBallItTouches) {
    CannonScene s("field.json");
    GameObject& chainBall = s.level->PlaceBall(1, kRed, kAboveTheCannon);
    s.engine().events.Emit(EventName::PaintPowerUpActivated);
    GameObject* paint = s.cannon().nextCanBallToFire;
    EXPECT_EQ(paint->Tag(), "Paint");
    FireStraightUp(s);
    ASSERT_TRUE(s.level->RunUntil(EventName::PaintHitTrack, 1, 2.0));
    EXPECT_EQ(std::get<GameObject*>(s.events().Of(EventName::PaintHitTrack)[0]->payload.Value()), &chainBall);
    EXPECT_EQ(s.events().Count(EventName::CanBallHit), 0);
    EXPECT_FALSE(paint->ActiveInHierarchy());
}

TEST(CanBall, HitOnAChainBallIsReadableDuringTheEmitAndTheShotIsGoneAfter) {
    CannonScene s("field.json");
    GameObject& chainBall = s.level->PlaceBall(1, kRed, kAboveTheCannon);
    GameObject* shot = s.cannon().nextCanBallToFire;
    bool shotInPlace = false;
    GameObject* touched = nullptr;
    // The handler copies what it sees into locals, because the state it checks lasts only for the
    // emit: the same shot must be inactive and no longer marked as fired when the test looks again
    // below.
    s.engine().events.Subscribe(EventName::CanBallHit, [&] {
        GameObject* fired = s.engine().events.GetIndexedObject(EventName::CanBallHit, "CanBall");
        shotInPlace = fired == shot && fired->ActiveInHierarchy() && fired->GetComponent<CanBall>()->firedCanBall;
        touched = s.engine().events.GetIndexedObject(EventName::CanBallHit, "hitGameObject");
    });
    FireStraightUp(s);
    ASSERT_TRUE(s.level->RunUntil(EventName::CanBallHit, 1, 2.0));
    EXPECT_TRUE(shotInPlace);
    EXPECT_EQ(touched, &chainBall);
    EXPECT_FALSE(shot->ActiveInHierarchy());
    EXPECT_FALSE(shot->GetComponent<CanBall>()->firedCanBall);
    EXPECT_EQ(s.level->Track(1).ballList.size(), 2u);  // the track took the shot in
}

TEST(CanBall, EveryKindOfShotStopsAtWalls) {
    for (std::string_view load : {std::string_view{}, EventName::BombPowerUpActivated, EventName::PaintPowerUpActivated}) {
        SCOPED_TRACE(load.empty() ? "regular" : load);
        CannonScene s("field.json");
        s.PutThing("Wall", "Obstacle", {0.0f, 0.0f, 0.0f});
        // This ball stands in the same line behind the wall, so a shot that got through would
        // leave a hit event behind.
        s.level->PlaceBall(1, kRed, kAboveTheCannon);
        if (!load.empty()) s.engine().events.Emit(load);
        GameObject* shot = s.cannon().nextCanBallToFire;
        FireStraightUp(s);
        ASSERT_TRUE(s.level->RunUntil(EventName::HitWall, 1, 2.0));
        // One more second is 15 units at the regular shot speed, more than the 6 units from the
        // wall to the chain ball. A late hit or a repeated HitWall would show up in the counts.
        s.level->Seconds(1.0);
        EXPECT_EQ(s.events().Count(EventName::HitWall), 1);
        EXPECT_EQ(s.events().Count(EventName::CanBallHit) + s.events().Count(EventName::BombHitTrack) +
                      s.events().Count(EventName::PaintHitTrack),
                  0);
        EXPECT_FALSE(shot->ActiveInHierarchy());
    }
}

TEST(CanBall, BallsWaitingOnTheCannonTouchNothing) {
    CannonScene s("field.json");
    GameObject* loaded = s.cannon().nextCanBallToFire;
    // The pick-up is laid exactly on the loaded ball, so the two overlap from the start; only the
    // ball's not having been fired keeps it from being taken.
    s.PutThing("BombPowerUp", "PowerUp", loaded->transform().Position());
    s.level->Frames(2);
    EXPECT_EQ(s.events().Count(EventName::PowerUpActivated), 0);
    EXPECT_TRUE(loaded->ActiveInHierarchy());
    EXPECT_EQ(s.cannon().nextCanBallToFire, loaded);
}

TEST(SelfDestructPowerUp, ExpiresAfterFiveSecondsAndRepeatsUntilRemoved) {
    CannonScene s("field.json");
    GameObject& pickUp = s.scene().CreateObject("BombPowerUp", "PowerUp");
    pickUp.AddComponent<SelfDestructPowerUp>();
    s.level->Frames(299);  // 4.98 s
    EXPECT_EQ(s.events().Count(EventName::PowerUpActivated), 0);
    // Five seconds are 300 frames, and this reaches 301. The spare frame absorbs rounding in the
    // summed frame times, which is why the next check asks for at least one event and not an exact
    // number.
    s.level->Frames(2);
    ASSERT_GE(s.events().Count(EventName::PowerUpActivated), 1);
    const int first = s.events().Count(EventName::PowerUpActivated);
    s.level->Frames(1);
    // Once expired, the timer emits again on each frame while the object stays active, so one
    // frame adds exactly one event.
    EXPECT_EQ(s.events().Count(EventName::PowerUpActivated), first + 1);

    pickUp.SetActive(false);
    s.level->Frames(3);
    EXPECT_EQ(s.events().Count(EventName::PowerUpActivated), first + 1);
    pickUp.SetActive(true);  // back on the field: a fresh five seconds
    // A timer that had kept its old total would emit within these three frames; silence shows that
    // it started again.
    s.level->Frames(3);
    EXPECT_EQ(s.events().Count(EventName::PowerUpActivated), first + 1);
}

}  // namespace
}  // namespace vortex::test
