// Trigger contacts and queries of the playfield: shots meeting chain balls once per touch, pooled
// balls touching again after reuse, scaled and turned shapes, and the beams' ray limits.
#include "support/TestScene.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/TriggerWorld.h"
#include "platform/pool/Prefab.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vortex {
namespace {

using Journal = std::vector<std::string>;

// Writes "Self>Other" for every contact its object hears, then runs an optional reaction.
class ContactRecorder : public Component {
public:
    using Reaction = std::function<void(GameObject& self, GameObject& other)>;
    // The journal is held by pointer, so every recorder built on the same one appends to a single
    // list and the entries show delivery order across objects. The journal must outlive any
    // delivery to the recorder.
    ContactRecorder(Journal& journal, Reaction reaction = {}) : journal_(&journal), reaction_(std::move(reaction)) {}
    void OnTriggerEnter(GameObject& other) override {
        // The entry is written before the reaction runs, so a contact is on record even when the
        // reaction despawns the object or unloads its scene.
        journal_->push_back(gameObject().Name() + ">" + other.Name());
        // The reaction defaults to an empty function, and calling an empty std::function throws,
        // hence the check.
        if (reaction_) reaction_(gameObject(), other);
    }

private:
    Journal* journal_;
    Reaction reaction_;
};

// A test scene plus the journal its objects share. Ball and Box each give an object one collider
// and one plain recorder, so a single new contact between two such objects writes exactly two
// entries, one from each side.
struct PhysicsScene : test::TestScene {
    Journal journal;

    // With the default radius of 0.5 two balls touch when their centres are less than 1.0 apart on
    // the x/z plane; most positions in these tests are chosen around that figure.
    GameObject& Ball(const std::string& name, Vector3 at, float radius = 0.5f, std::string tag = "Untagged") {
        GameObject& o = scene().CreateObject(name, std::move(tag));
        o.transform().SetPosition(at);
        o.AddComponent<CircleCollider>(radius);
        o.AddComponent<ContactRecorder>(journal);
        return o;
    }
    // The size is the full extent, not the half: a box at x = 14 with size 1 along x has its near
    // face at 13.5. The yaw turns it about the y axis.
    GameObject& Box(const std::string& name, Vector3 at, Vector3 size, float yawDegrees = 0.0f) {
        GameObject& o = scene().CreateObject(name);
        o.transform().SetPosition(at);
        o.transform().SetEulerAngles({0, yawDegrees, 0});
        o.AddComponent<BoxCollider>(size);
        o.AddComponent<ContactRecorder>(journal);
        return o;
    }
    // The journal of the next frame.
    Journal Frame() {
        // Clearing first means the result holds only what this one step delivers, and an ongoing
        // contact shows up as an empty journal. The return value is a copy, so it stays intact
        // when a later call clears the member.
        journal.clear();
        Frames(1);
        return journal;
    }
};

TEST(TriggerWorld, ANewContactReachesBothSidesOnceUntilTheyPartAndMeetAgain) {
    PhysicsScene t;
    GameObject& a = t.Ball("A", {0, 0, 0});
    GameObject& b = t.Ball("B", {0.8f, 0, 0});
    // Journals are compared entry by entry, so these expectations fix the order of delivery as
    // well as its content: the object created first hears first.
    EXPECT_EQ(t.Frame(), (Journal{"A>B", "B>A"}));
    EXPECT_EQ(t.Frame(), Journal{});
    b.transform().SetPosition({0.5f, 0, 0.2f});  // still touching after a move
    EXPECT_EQ(t.Frame(), Journal{});
    // The count is per pair, not per side: one contact here, although its start wrote two entries.
    EXPECT_EQ(t.engine.physics.ContactCount(), 1);

    b.transform().SetPosition({1.0f, 0, 0});  // exactly touching edges do not count
    EXPECT_EQ(t.Frame(), Journal{});
    EXPECT_EQ(t.engine.physics.ContactCount(), 0);
    // 0.9 is below the reach of 1.0 again. The step at exactly 1.0 ended the old contact, so this
    // one is announced as new.
    b.transform().SetPosition({0.9f, 0, 0});
    EXPECT_EQ(t.Frame(), (Journal{"A>B", "B>A"}));

    // Switched off and on between two steps: the contact ended and is new again.
    a.SetActive(false);
    a.SetActive(true);
    EXPECT_EQ(t.Frame(), (Journal{"A>B", "B>A"}));
}

TEST(TriggerWorld, OnlyActiveEnabledCollidersOfOtherObjectsTouch) {
    // Each case takes B out of play in a different way after both balls are placed overlapping but
    // before the first step, so no contact may ever form.
    struct Case {
        const char* what;
        std::function<void(GameObject& b, PhysicsScene& t)> makeAbsent;
    };
    const Case cases[] = {
        {"object switched off", [](GameObject& b, PhysicsScene&) { b.SetActive(false); }},
        {"collider disabled", [](GameObject& b, PhysicsScene&) { b.GetComponent<CircleCollider>()->SetEnabled(false); }},
        {"object destroyed", [](GameObject& b, PhysicsScene& t) { t.scene().Destroy(b); }},
        {"parent switched off",
         [](GameObject& b, PhysicsScene& t) {
             // Only the parent is switched off; B's own active flag is left alone. The collider
             // therefore has to follow the state of the whole parent chain.
             GameObject& parent = t.scene().CreateObject("Parent");
             b.transform().SetParent(&parent.transform());
             parent.SetActive(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsScene t;
        t.Ball("A", {0, 0, 0});
        GameObject& b = t.Ball("B", {0.5f, 0, 0});
        c.makeAbsent(b, t);
        EXPECT_EQ(t.Frame(), Journal{});
        // There is room for more hits than expected, so if B were still seen the ray would return
        // 2 rather than being cut off at 1.
        std::array<RayHit, 4> hits;
        EXPECT_EQ(t.engine.physics.Raycast({-5, 0, 0}, {1, 0, 0}, 20, hits), 1);
        EXPECT_EQ(hits[0].object->Name(), "A");
    }

    PhysicsScene t;
    GameObject& twoShapes = t.Ball("Two", {0, 0, 0});
    twoShapes.AddComponent<BoxCollider>(Vector3{1, 1, 1});
    EXPECT_EQ(t.Frame(), Journal{});  // an object never touches itself

    // A collider switched on again while overlapping starts a contact in the next step.
    GameObject& b = t.Ball("B", {0.5f, 0, 0});
    b.GetComponent<CircleCollider>()->SetEnabled(false);
    EXPECT_EQ(t.Frame(), Journal{});
    b.GetComponent<CircleCollider>()->SetEnabled(true);
    // B's circle overlaps both the circle and the box of Two. That makes two collider pairs, each
    // heard by both sides, so four entries come from two objects.
    EXPECT_EQ(t.Frame(), (Journal{"Two>B", "B>Two", "Two>B", "B>Two"}));  // one contact per collider pair
}

TEST(TriggerWorld, CollidersOfOneContactGroupNeverTouchEachOther) {
    PhysicsScene t;
    // The return type is spelled out because a lambda's plain deduction would drop the reference
    // and try to return the object by value.
    auto grouped = [&t](const char* name, Vector3 at, std::uint32_t group) -> GameObject& {
        GameObject& o = t.Ball(name, at);
        o.GetComponent<CircleCollider>()->SetContactGroup(group);
        return o;
    };
    grouped("A1", {0, 0, 0}, 1);
    grouped("B1", {0.5f, 0, 0}, 1);  // overlaps A1, same chain
    EXPECT_EQ(t.Frame(), Journal{});
    grouped("C2", {0.25f, 0, 3}, 2);
    // Parked at x = 20, out of reach of everything, so the shot can be moved into the chain later
    // without having touched anything before.
    GameObject& shot = t.Ball("Shot", {20, 0, 0});  // no group
    EXPECT_EQ(t.Frame(), Journal{});
    shot.transform().SetPosition({0.25f, 0, 0.3f});  // inside A1 and B1
    // The shot is about 0.39 from both A1 and B1, well under 1.0. Having no group, it touches
    // both, while the overlapping A1 and B1 still stay silent about each other.
    EXPECT_EQ(t.Frame(), (Journal{"A1>Shot", "Shot>A1", "B1>Shot", "Shot>B1"}));
    t.scene().FindIncludingInactive("C2")->transform().SetPosition({0.25f, 0, -0.3f});  // another chain
    // C2 lands 0.39 from A1 and B1 and 0.6 from the shot, which gives three new pairs. The shot's
    // contacts with A1 and B1 go on from the last step and are not repeated.
    EXPECT_EQ(t.Frame(), (Journal{"A1>C2", "C2>A1", "B1>C2", "C2>B1", "C2>Shot", "Shot>C2"}));
    // Queries still see every collider of a group.
    std::array<GameObject*, 8> found{};
    EXPECT_EQ(t.engine.physics.OverlapCircle({0, 0, 0}, 2.0f, found), 4);
}

TEST(TriggerWorld, AShotThatDespawnsOnItsFirstContactMissesTheRestAndCanTouchAgainWhenReused) {
    PhysicsScene t;
    t.Ball("Ball1", {0, 0, 0});
    // Exactly 1.0 from Ball1, so the two chain balls only meet at their edges and add no entries
    // of their own. A shot halfway between them is 0.5 from each.
    t.Ball("Ball2", {0, 0, 1.0f});
    ObjectPool& pool = t.engine.pools.GetOrCreate(t.scene(), "Djule");
    Prefab shotPrefab("Shot", "Djule", [&](GameObject& o) {
        o.AddComponent<CircleCollider>(0.5f);
        // This recorder must be added before the plain one below: its despawn then comes between
        // the two, and the second one shows whether delivery stops for an object that has just
        // gone inactive.
        o.AddComponent<ContactRecorder>(t.journal, [&](GameObject& self, GameObject&) { pool.Despawn(self); });
        o.AddComponent<ContactRecorder>(t.journal);  // after the despawn it is no longer active
    });
    pool.AddTemplate(shotPrefab, 1);
    GameObject& shot = pool.Spawn(shotPrefab, {0, 0, 0.5f}, {});  // touches both chain balls
    // Ball1 hears the contact, then the shot's first recorder hears it and despawns the shot. A
    // second "Shot>Ball1" would mean the later recorder was still called, and any entry with Ball2
    // that the remaining pair was still delivered.
    EXPECT_EQ(t.Frame(), (Journal{"Ball1>Shot", "Shot>Ball1"}));
    EXPECT_FALSE(shot.ActiveSelf());

    GameObject& again = pool.Spawn(shotPrefab, {0, 0, 0.5f}, {});
    // The same object has to come back, otherwise the next expectation would only show that a
    // fresh shot can touch. With reuse it shows that no old contact with Ball1 lingers and
    // suppresses the new one.
    ASSERT_EQ(&again, &shot);
    EXPECT_EQ(t.Frame(), (Journal{"Ball1>Shot", "Shot>Ball1"}));
}

TEST(TriggerWorld, CollidersMadeDuringDeliveryTakePartFromTheNextStep) {
    PhysicsScene t;
    GameObject& mine = t.Ball("Mine", {0, 0, 0});
    mine.AddComponent<ContactRecorder>(t.journal, [&](GameObject& self, GameObject& other) {
        // Without this filter the contact with Shard in the next step would make yet another Shard
        // and another recorder.
        if (other.Name() != "Ball") return;
        t.Ball("Shard", {0.2f, 0, 0});
        self.AddComponent<ContactRecorder>(t.journal);  // joined mid-delivery: hears later contacts only
    });
    t.Ball("Ball", {0.5f, 0, 0});
    // Mine has two recorders at this point, the one from Ball() and the reacting one, hence the
    // two "Mine>Ball" entries. Shard already overlaps both balls, but it was made during this
    // delivery and stays out of it.
    EXPECT_EQ(t.Frame(), (Journal{"Mine>Ball", "Mine>Ball", "Ball>Mine"}));
    // Mine now hears through three recorders, the third being the one added in the previous step.
    // Shard at x = 0.2 overlaps Mine at 0 and Ball at 0.5, so both pairs start here; Mine and Ball
    // are still touching and stay silent.
    EXPECT_EQ(t.Frame(),
              (Journal{"Mine>Shard", "Mine>Shard", "Mine>Shard", "Shard>Mine", "Ball>Shard", "Shard>Ball"}));
}

TEST(TriggerWorld, ScaleAndTurnShapeTheColliders) {
    struct Case {
        const char* what;
        std::function<void(PhysicsScene& t)> build;
        bool touch;
    };
    const Case cases[] = {
        {"circle grows with the larger of x and z scale",
         [](PhysicsScene& t) {
             // The z scale of 2.2 makes the radius 1.1, and 1.1 + 0.5 = 1.6 exceeds the distance
             // of 1.5. Taking the x scale instead would give a reach of only 1.0 and no contact.
             t.Ball("A", {0, 0, 0}).transform().SetLocalScale({1, 5, 2.2f});
             t.Ball("B", {0, 0, 1.5f});
         },
         true},
        {"height scale does not count",
         [](PhysicsScene& t) {
             // Same distance of 1.5 as above, but only the height is stretched: the reach stays
             // 1.0. If y counted, the radius would be 2.5 and the balls would touch.
             t.Ball("A", {0, 0, 0}).transform().SetLocalScale({1, 5, 1});
             t.Ball("B", {0, 0, 1.5f});
         },
         false},
        {"parent scale counts, negative like positive",
         [](PhysicsScene& t) {
             GameObject& parent = t.scene().CreateObject("P");
             parent.transform().SetLocalScale({-2, 1, -2});
             // Passing false keeps A's local values, so A takes on the parent's scale. The radius
             // becomes 0.5 * 2 = 1.0 and the reach 1.5, just over the distance of 1.4.
             t.Ball("A", {0, 0, 0}).transform().SetParent(&parent.transform(), false);
             t.Ball("B", {1.4f, 0, 0});
         },
         true},
        {"long box along x misses a circle beside its end",
         [](PhysicsScene& t) {
             // The wall ends at z = 0.25 and the ball begins at 1.6 - 0.3 = 1.3. Turned by 90
             // degrees, as in the next case, its long side runs to z = 2 and covers the ball's
             // centre.
             t.Box("Wall", {0, 0, 0}, {4, 1, 0.5f});
             t.Ball("B", {0, 0, 1.6f}, 0.3f);
         },
         false},
        {"long box turned 90 degrees reaches it",
         [](PhysicsScene& t) {
             t.Box("Wall", {0, 0, 0}, {4, 1, 0.5f}, 90);
             t.Ball("B", {0, 0, 1.6f}, 0.3f);
         },
         true},
        {"a sprite laid flat by an x turn keeps its heading",
         [](PhysicsScene& t) {
             // The box must still reach z = 2 as in the case before, although the added x turn
             // tips it out of the upright pose.
             t.Box("Wall", {0, 0, 0}, {4, 1, 0.5f}).transform().SetEulerAngles({90, 90, 0});
             t.Ball("B", {0, 0, 1.6f}, 0.3f);
         },
         true},
        {"circle near a box corner, inside its reach",
         [](PhysicsScene& t) {
             t.Box("Box", {0, 0, 0}, {1, 1, 1});
             // The corner is at (0.5, 0.5), so the centre is 0.2 away on each axis and 0.28 away
             // in a straight line, inside the radius of 0.3.
             t.Ball("B", {0.7f, 0, 0.7f}, 0.3f);
         },
         true},
        {"circle near a box corner, beyond its reach",
         [](PhysicsScene& t) {
             t.Box("Box", {0, 0, 0}, {1, 1, 1});
             // Here the gap is 0.25 on each axis, still less than the radius, but 0.35 in a
             // straight line. A test that treated the axes separately would wrongly report a
             // touch.
             t.Ball("B", {0.75f, 0, 0.75f}, 0.3f);
         },
         false},
        {"square boxes side by side",
         [](PhysicsScene& t) {
             t.Box("L", {0, 0, 0}, {1, 1, 1});
             t.Box("R", {1.1f, 0, 0}, {1, 1, 1});
         },
         false},
        {"one turned 45 degrees reaches the other with its corner",
         [](PhysicsScene& t) {
             // Half the diagonal of a unit square is about 0.707, so the turned box reaches 0.707
             // + 0.5 = 1.207 towards its neighbour, past the distance of 1.1. Unturned, the reach
             // was 1.0.
             t.Box("L", {0, 0, 0}, {1, 1, 1}, 45);
             t.Box("R", {1.1f, 0, 0}, {1, 1, 1});
         },
         true},
        {"turned boxes whose bounds overlap but shapes do not",
         [](PhysicsScene& t) {
             t.Box("L", {0, 0, 0}, {1, 1, 1}, 45);
             // On each axis the bounds reach 1.414, more than 1.3, so they overlap. Along the
             // diagonal the centres are 1.84 apart, while the facing sides reach only 0.5 each, so
             // the shapes stay apart.
             t.Box("R", {1.3f, 0, 1.3f}, {1, 1, 1}, 45);
         },
         false},
        {"box offset turns and scales with its object",
         [](PhysicsScene& t) {
             GameObject& o = t.scene().CreateObject("Turret");
             o.transform().SetEulerAngles({0, 90, 0});
             o.transform().SetLocalScale({2, 1, 2});
             // The offset (1, 0, 0) is doubled by the scale and then turned, which puts the box at
             // (0, 0, -2). Left unscaled it would sit at z = -1 and end at -1.5, short of the
             // small ball, which starts at -1.9.
             o.AddComponent<BoxCollider>(Vector3{0.5f, 1, 0.5f}, Vector3{1, 0, 0});
             o.AddComponent<ContactRecorder>(t.journal);
             const Vector3 turnedOffset = Quaternion::Euler(0, 90, 0) * Vector3{2, 0, 0};
             // The ball is placed with this same value, so a wrong sense of turning could move box
             // and ball together and go unnoticed. Checking the sign separately pins it down.
             EXPECT_EQ(turnedOffset, Vector3(0, 0, -2));  // the engine turns +x to -z
             t.Ball("B", turnedOffset, 0.1f);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsScene t;
        c.build(t);
        EXPECT_EQ(t.Frame().size(), c.touch ? 2u : 0u);
    }
}

// The step keeps each collider's world shape between steps; every kind of change made after a
// step must reach it before the next one.
TEST(TriggerWorld, EveryChangeBetweenStepsReachesTheNextStep) {
    struct Case {
        const char* what;
        std::function<void(PhysicsScene& t, GameObject& b, GameObject& parent)> change;
    };
    // Before each change B has radius 0.5 and stands 3 away from A, under a parent at x = 1.5. The
    // moves bring it within 1.0 of A; growing works too, since a scale of 6 makes the radius 3,
    // and a radius of 2.6 gives a reach of 3.1.
    const Case cases[] = {
        {"own position", [](PhysicsScene&, GameObject& b, GameObject&) { b.transform().SetPosition({0.6f, 0, 0}); }},
        {"own local position",
         [](PhysicsScene&, GameObject& b, GameObject&) { b.transform().SetLocalPosition({-0.9f, 0, 0}); }},
        {"parent's position",
         [](PhysicsScene&, GameObject&, GameObject& parent) { parent.transform().SetPosition({-0.9f, 0, 0}); }},
        {"parent's turn swings the child round",
         [](PhysicsScene&, GameObject&, GameObject& parent) { parent.transform().SetEulerAngles({0, 180, 0}); }},
        {"grandparent's scale",
         [](PhysicsScene& t, GameObject&, GameObject& parent) {
             GameObject& top = t.scene().CreateObject("Top");
             parent.transform().SetParent(&top.transform());
             // Scaling about the origin pulls B from x = 3 to 0.3 and shrinks its radius to 0.05.
             // The reach of 0.55 still exceeds 0.3, and the change has to travel down through two
             // levels.
             top.transform().SetLocalScale({0.1f, 1, 0.1f});
         }},
        {"another parent",
         [](PhysicsScene& t, GameObject& b, GameObject&) {
             GameObject& other = t.scene().CreateObject("Other");
             other.transform().SetPosition({-0.9f, 0, 0});
             // With false B keeps its local x of 1.5, so under the new parent it stands at -0.9 +
             // 1.5 = 0.6. Keeping its world position would leave it at 3.
             b.transform().SetParent(&other.transform(), false);
         }},
        {"own scale", [](PhysicsScene&, GameObject& b, GameObject&) { b.transform().SetLocalScale({6, 1, 6}); }},
        {"radius", [](PhysicsScene&, GameObject& b, GameObject&) { b.GetComponent<CircleCollider>()->SetRadius(2.6f); }},
        {"offset",
         [](PhysicsScene&, GameObject& b, GameObject&) {
             b.GetComponent<CircleCollider>()->SetCenter({-2.4f, 0, 0});
         }},
        {"a turn alone moves an offset shape",
         [](PhysicsScene&, GameObject& b, GameObject&) {
             b.GetComponent<CircleCollider>()->SetCenter({0, 0, 1});
             b.GetComponent<CircleCollider>()->SetRadius(0.1f);
             // The scale puts the shape's centre 2.4 from B along z, at (3, 0, 2.4), with radius
             // 0.24, still far from A. The turn then swings it to x = 0.6, within the reach of
             // 0.74, so the contact depends on the turn being noticed.
             b.transform().SetLocalScale({2.4f, 1, 2.4f});
             b.transform().Rotate({0, -90, 0}, Space::World);  // the offset now points at A
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsScene t;
        t.Ball("A", {0, 0, 0});
        GameObject& parent = t.scene().CreateObject("Parent");
        parent.transform().SetPosition({1.5f, 0, 0});
        GameObject& b = t.Ball("B", {0, 0, 0});
        b.transform().SetParent(&parent.transform(), false);
        b.transform().SetLocalPosition({1.5f, 0, 0});  // B stands at x = 3, apart from A
        // This step is needed for more than the empty journal: it makes the world work out B's
        // shape at the old place, so the change below has something outdated to replace.
        EXPECT_EQ(t.Frame(), Journal{});
        c.change(t, b, parent);
        EXPECT_EQ(t.Frame(), (Journal{"A>B", "B>A"}));
    }

    // Taken under a switched-off parent, a collider stops touching at once, though its
    // components hear of it only at their next switch; the parent switched on brings it back.
    PhysicsScene t;
    t.Ball("A", {0, 0, 0});
    GameObject& b = t.Ball("B", {0.5f, 0, 0});
    EXPECT_EQ(t.Frame(), (Journal{"A>B", "B>A"}));
    GameObject& off = t.scene().CreateObject("Off");
    // The parent is switched off before B is attached, so B goes inactive through the change of
    // parent alone and not through a switch.
    off.SetActive(false);
    b.transform().SetParent(&off.transform());
    EXPECT_EQ(t.Frame(), Journal{});
    EXPECT_EQ(t.engine.physics.ContactCount(), 0);
    off.SetActive(true);
    // The contact ended while the parent was off, so it is announced again even though neither
    // ball has moved.
    EXPECT_EQ(t.Frame(), (Journal{"A>B", "B>A"}));
}

// The broad phase must find exactly the pairs a test of every pair against every other finds,
// for shapes of every size against cells of every size (large shapes skip the grid), and with a
// pair far off the field, which the grid cannot cover cell by cell.
TEST(TriggerWorld, TheGridFindsTheSamePairsAsTestingEveryPair) {
    // Spelling out the first std::pair fixes the element type of the list, which lets the other
    // entries be plain braces.
    for (auto [cellSize, farPair] : {std::pair{0.25f, false}, {2.0f, false}, {2.0f, true}, {50.0f, false}}) {
        SCOPED_TRACE(testing::Message() << cellSize << (farPair ? " with a far pair" : ""));
        PhysicsScene t;
        t.engine.physics.SetCellSize(cellSize);
        // The generator is started with the same value in every pass, so the 300 discs are
        // identical and the passes differ only in cell size and the far pair.
        Random random(11);
        struct Disc {
            float x, z, r;
        };
        std::vector<Disc> discs;
        for (int i = 0; i < 300; ++i) {
            // Values inside a braced initialiser are evaluated left to right, so x, z and r draw
            // from the generator in a fixed order. Every fiftieth disc is a large one, six in all.
            const Disc d{random.RangeFloat(-20, 20), random.RangeFloat(-20, 20),
                         i % 50 == 0 ? random.RangeFloat(3, 8) : random.RangeFloat(0.1f, 1.0f)};
            discs.push_back(d);
            t.Ball("D" + std::to_string(i), {d.x, 0, d.z}, d.r);
        }
        if (farPair) {
            // The two are 0.5 apart with a reach of 1.0, so they touch and add one pair. At this
            // magnitude a float still resolves steps of less than 0.01, so the half unit is not
            // rounded away.
            for (float x : {1e5f, 1e5f + 0.5f}) {
                discs.push_back({x, 1e5f, 0.5f});
                t.Ball("Far" + std::to_string(discs.size()), {x, 0, 1e5f}, 0.5f);
            }
        }
        int expected = 0;
        for (std::size_t i = 0; i < discs.size(); ++i) {
            for (std::size_t j = i + 1; j < discs.size(); ++j) {
                const float dx = discs[i].x - discs[j].x, dz = discs[i].z - discs[j].z;
                const float reach = discs[i].r + discs[j].r;
                // Squared distances avoid a square root, and the strict comparison matches the
                // step's rule that edges that just meet do not touch.
                expected += dx * dx + dz * dz < reach * reach ? 1 : 0;
            }
        }
        // Guards against an empty success: with few or no touching pairs, a broad phase that finds
        // nothing could agree with the count.
        ASSERT_GT(expected, 50);
        EXPECT_EQ(t.Frame().size(), 2u * static_cast<std::size_t>(expected));
        EXPECT_EQ(t.engine.physics.ContactCount(), expected);
    }
}

// A ball's sweep: circles are met one radius early, boxes on their faces and rounded corners,
// things the ball already overlaps are not met, and a ray's near miss is a sweep's hit.
TEST(TriggerWorld, CircleCastMeetsWhatABallOfThatSizeWouldTouch) {
    PhysicsScene t;
    t.Ball("Near", {5, 0, 0}, 0.5f);
    t.Ball("Grazed", {9, 0, 0.8f}, 0.5f);  // missed by the ray, touched by a ball of radius 0.5
    t.Box("Wall", {14, 0, 0}, {1, 1, 4});
    t.Box("Corner", {0, 0, 6}, {2, 1, 2});
    TriggerWorld& world = t.engine.physics;
    std::array<RayHit, 8> hits;

    ASSERT_EQ(world.CircleCast({0, 0, 0}, {1, 0, 0}, 0.5f, 100, hits), 3);
    EXPECT_EQ(hits[0].object->Name(), "Near");
    // The centre of the sweeping ball stops where the radii meet: 5 - 0.5 - 0.5 = 4. The wall
    // works the same way with its near face at 13.5, giving 13.
    EXPECT_FLOAT_EQ(hits[0].distance, 4.0f);
    EXPECT_EQ(hits[1].object->Name(), "Grazed");
    // The two radii add up to 1.0 and the centre lies 0.8 beside the path, so the touch comes
    // sqrt(1 - 0.64) = 0.6 before x = 9, at 8.4.
    EXPECT_NEAR(hits[1].distance, 9.0f - std::sqrt(1.0f - 0.64f), 1e-4f);
    EXPECT_EQ(hits[2].object->Name(), "Wall");
    EXPECT_FLOAT_EQ(hits[2].distance, 13.0f);
    EXPECT_EQ(world.Raycast({0, 0, 0}, {1, 0, 0}, 100, hits), 2) << "a ray slips past the grazed ball";
    EXPECT_EQ(world.CircleCast({0, 0, 0}, {1, 0, 0}, 0.0f, 100, hits), 2) << "radius 0 is a ray";

    // Up the z axis past the box's corner at (1, 5): a sweep of radius 0.8, 0.6 beside the box,
    // touches the corner before it would reach the box's face line (z = 5); 0.9 beside, it misses.
    ASSERT_EQ(world.CircleCast({1.6f, 0, 0}, {0, 0, 1}, 0.8f, 100, hits), 1);
    EXPECT_EQ(hits[0].object->Name(), "Corner");
    // The corner is 0.6 to the side, so the ball's centre is sqrt(0.64 - 0.36) = 0.53 short of z =
    // 5 when they meet, at about 4.47. Treating the corner as square would give 5 - 0.8 = 4.2.
    EXPECT_NEAR(hits[0].distance, 5.0f - std::sqrt(0.64f - 0.36f), 1e-4f);
    EXPECT_EQ(world.CircleCast({1.9f, 0, 0}, {0, 0, 1}, 0.8f, 100, hits), 0);

    // Overlapping at the start: not met.
    ASSERT_EQ(world.CircleCast({4.2f, 0, 0}, {1, 0, 0}, 0.5f, 100, hits), 2);
    EXPECT_EQ(hits[0].object->Name(), "Grazed");

    // Emptied first, so the message looked for below can only come from the negative radius.
    t.engine.log.Clear();
    EXPECT_EQ(world.CircleCast({0, 0, 0}, {1, 0, 0}, -1.0f, 100, hits), 0);
    EXPECT_TRUE(t.engine.log.Contains("circle cast"));
}

TEST(TriggerWorld, RaycastReportsTheNearestHitsWithinReach) {
    PhysicsScene t;
    // Created out of order on purpose: the hits can then come back as Ball0 to Ball4 only if they
    // are sorted by distance and not by creation.
    for (int i : {4, 1, 3, 0, 2}) t.Ball("Ball" + std::to_string(i), {2.0f + 2.0f * static_cast<float>(i), 0, 0});
    t.Ball("Beside", {3.2f, 0, 0.4f}, 0.5f);  // centre 0.4 off the line: entered at 2.9
    t.Ball("Away", {4, 0, 1.2f}, 0.5f);       // clear of the line
    t.Ball("Behind", {-3, 0, 0}, 0.5f);
    t.Box("Wall", {14, 0, 1}, {0.5f, 1, 4}, 0);
    TriggerWorld& world = t.engine.physics;

    std::array<RayHit, 30> hits;
    // The direction has length 3 and the origin a height of 7. Distances must still come out in
    // world units, and the height must not keep the ray from hitting balls at y = 0. No step has
    // run yet, so queries do not depend on one.
    int n = world.Raycast({0, 7, 0}, {3, 0, 0}, 100, hits);
    // This has to stop the test on a mismatch, because the loop below indexes a list of seven
    // names by n.
    ASSERT_EQ(n, 7);
    const char* order[] = {"Ball0", "Beside", "Ball1", "Ball2", "Ball3", "Ball4", "Wall"};
    for (int i = 0; i < n; ++i) EXPECT_EQ(hits[static_cast<std::size_t>(i)].object->Name(), order[i]) << i;
    EXPECT_FLOAT_EQ(hits[0].distance, 1.5f);
    // The hit point keeps the ray's own height of 7 instead of dropping to the ball's.
    EXPECT_EQ(hits[0].point, Vector3(1.5f, 7, 0));
    EXPECT_FLOAT_EQ(hits[6].distance, 13.75f);

    // A short buffer caps the count and must hold the nearest hits, at 1.5, 2.9 and 3.5, not just
    // the first three found.
    EXPECT_EQ(world.Raycast({0, 0, 0}, {1, 0, 0}, 100, std::span<RayHit>(hits).first(3)), 3);
    EXPECT_EQ(hits[2].object->Name(), "Ball1");
    EXPECT_EQ(world.Raycast({0, 0, 0}, {1, 0, 0}, 5.0f, hits), 3);  // Ball2 starts at 5.5
    EXPECT_EQ(world.Raycast({0, 0, 0}, {1, 0, 0}, 100, hits, "Untagged"), 7);
    EXPECT_EQ(world.Raycast({0, 0, 0}, {1, 0, 0}, 100, hits, "Boss"), 0);
    t.scene().Find("Ball3")->SetTag("Boss");
    // The new tag counts at once, without a step in between.
    ASSERT_EQ(world.Raycast({0, 0, 0}, {1, 0, 0}, 100, hits, "Boss"), 1);
    EXPECT_EQ(hits[0].object->Name(), "Ball3");

    // A ray that starts inside a collider (the beam's own ball) does not report it.
    ASSERT_EQ(world.Raycast({2, 0, 0}, {1, 0, 0}, 3, hits), 2);
    EXPECT_EQ(hits[0].object->Name(), "Beside");
    // Turned box, hit on its long side.
    t.Box("Turned", {0, 0, -5}, {4, 1, 0.5f}, 90);
    ASSERT_EQ(world.Raycast({-3, 0, -5}, {1, 0, 0}, 100, hits), 1);
    // Turned by 90 degrees, the thin side of 0.5 lies along x, so the face is at -0.25 and the ray
    // from -3 travels 2.75.
    EXPECT_FLOAT_EQ(hits[0].distance, 2.75f);

    t.engine.log.Clear();
    EXPECT_EQ(world.Raycast({0, 0, 0}, {0, 1, 0}, 100, hits), 0);  // straight up: no playfield direction
    EXPECT_TRUE(t.engine.log.Contains("raycast"));
}

TEST(TriggerWorld, OverlapCircleFindsEachTouchedObjectOnceNearestFirst) {
    PhysicsScene t;
    t.Ball("Far", {2.2f, 0, 0});
    GameObject& near = t.Ball("Near", {0.8f, 0, 0});
    // A second circle centred at x = 1.3 also lies within the query, yet the object may fill only
    // one slot of the result.
    near.AddComponent<CircleCollider>(0.5f, Vector3{0.5f, 0, 0});
    t.Ball("Out", {3.0f, 0, 0});
    t.Ball("Off", {1.0f, 0, 0}).SetActive(false);
    std::array<GameObject*, 8> found{};
    const int n = t.engine.physics.OverlapCircle({0, 0, 0}, 2.0f, found);
    // Far's centre is outside the radius of 2 but its edge at 1.7 is inside, so it counts. Out
    // begins at 2.5, and Off is inactive.
    ASSERT_EQ(n, 2);
    EXPECT_EQ(found[0]->Name(), "Near");
    EXPECT_EQ(found[1]->Name(), "Far");
    EXPECT_EQ(t.engine.physics.OverlapCircle({0, 0, 0}, 2.0f, std::span<GameObject*>(found).first(1)), 1);
    EXPECT_EQ(t.engine.physics.OverlapCircle({0, 0, 0}, -1.0f, found), 0);
}

TEST(TriggerWorld, BadSizesAndPositionsAreLoggedAndTouchNothing) {
    PhysicsScene t;
    // The log is emptied before any object is made, because the total at the end counts both the
    // radius message and the position message.
    t.engine.log.Clear();
    t.Ball("A", {0, 0, 0});
    t.Ball("Negative", {0.6f, 0, 0}, -1.0f);  // taken as radius 0: just outside A
    EXPECT_TRUE(t.engine.log.Contains("circle collider on Negative"));
    GameObject& lost = t.Ball("Lost", {0, 0, 0});
    lost.transform().SetPosition({std::nanf(""), 0, 0});
    EXPECT_EQ(t.Frame(), Journal{});
    // The bad position is still there in this second step; running it shows that the message is
    // not repeated every frame.
    EXPECT_EQ(t.Frame(), Journal{});
    EXPECT_EQ(t.engine.log.Count(), 2u);  // the bad position is said once
    EXPECT_TRUE(t.engine.log.Contains("Lost has a non-finite position"));
}

TEST(TriggerWorld, AHandlerThatUnloadsTheSceneEndsTheStepSafely) {
    PhysicsScene t;
    GameObject& a = t.Ball("A", {0, 0, 0});
    // The load happens in the middle of delivery, while B has yet to hear of this contact and the
    // pair of A and C is still waiting.
    a.AddComponent<ContactRecorder>(t.journal, [&](GameObject&, GameObject&) { t.engine.scenes.LoadNow(2); });
    t.Ball("B", {0.5f, 0, 0});
    t.Ball("C", {-0.5f, 0, 0});
    // Both entries come from A's own two recorders. After the load neither B nor the pair with C
    // is served; the journal itself belongs to the test and outlives the old scene's objects.
    EXPECT_EQ(t.Frame(), (Journal{"A>B", "A>B"}));
    EXPECT_EQ(t.engine.ActiveScene()->BuildIndex(), 2);
    EXPECT_EQ(t.engine.physics.ColliderCount(), 0);
    // A further step has to run normally on the new scene, with no contact left over from the old
    // one.
    EXPECT_EQ(t.Frame(), Journal{});
}

}  // namespace
}  // namespace vortex
