/*
 * Exercises pooled game objects through the engine's pools: a Prefab supplies a name, a tag and a
 * build callback, a pool fetched by name holds the instances, and Spawn and Despawn switch them on
 * and off. Each test builds its own TestScene, so pools and log lines do not carry over. Together
 * the tests follow an instance from inactive preload, through a spawn at a world place and an
 * immediate switch-off, to reuse once a frame has passed. Despawning into the wrong pool is tried
 * both as a fatal check and in log-and-continue mode.
 */
#include "support/TestScene.h"

#include "platform/pool/Prefab.h"

#include "platform/core/Check.h"

#include <gtest/gtest.h>

namespace vortex {
namespace {

// Tells an instance that was merely built (one Awake, no OnEnable) from one that has been spawned.
struct EnableCounter : Component {
    int enables = 0, disables = 0, awakes = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

TEST(ObjectPool, PreloadsSwitchedOffAndSpawnsAtThePlace) {
    test::TestScene t;
    Prefab ball("Ball", "KuglaNaStazi1", [](GameObject& o) { o.AddComponent<EnableCounter>(); });
    ObjectPool& pool = t.engine.pools.GetOrCreate(t.scene(), "KuglaNaStazi1");
    pool.AddTemplate(ball, 3);
    EXPECT_EQ(pool.CountInstances(), 3);
    EXPECT_EQ(pool.CountSpawned(), 0);
    GameObject* first = t.scene().FindIncludingInactive("Ball");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->GetComponent<EnableCounter>()->awakes, 1);
    EXPECT_EQ(first->GetComponent<EnableCounter>()->enables, 0);

    GameObject& spawned = pool.Spawn(ball, {3, 0, 4}, Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(spawned.ActiveInHierarchy());
    EXPECT_EQ(spawned.transform().Position(), Vector3(3, 0, 4));
    EXPECT_EQ(spawned.Tag(), "KuglaNaStazi1");
    EXPECT_EQ(spawned.GetComponent<EnableCounter>()->enables, 1);
    EXPECT_EQ(pool.CountSpawned(), 1);
}

TEST(ObjectPool, DespawnIsImmediateButReuseWaitsForTheDespawnPoint) {
    test::TestScene t;
    Prefab shot("Shot", "Djule", {});
    ObjectPool& pool = t.engine.pools.GetOrCreate(t.scene(), "Djule");
    pool.AddTemplate(shot, 1);
    GameObject& a = pool.Spawn(shot, {}, {});
    ObjectRef ref(&a);
    pool.Despawn(a);
    EXPECT_FALSE(a.ActiveSelf());
    // The reference dies with the despawn itself, not at reuse, while the object stays in memory:
    // the lines below still use a.
    EXPECT_FALSE(ref.IsValid());
    pool.Despawn(a);  // a second despawn changes nothing
    EXPECT_EQ(pool.CountSpawned(), 0);

    // Emptied so that the count of 1 below covers both spawns that outgrow the single preloaded
    // instance.
    t.engine.log.Clear();
    GameObject& b = pool.Spawn(shot, {}, {});  // same frame: a is not free yet, so the pool grows
    EXPECT_NE(&a, &b);
    EXPECT_TRUE(t.engine.log.Contains("pool Djule grew"));
    pool.Spawn(shot, {}, {});
    EXPECT_EQ(t.engine.log.Count(), 1u);  // said once per template

    t.Frames(1);
    // The two later instances are still out, so a is the only free one.
    GameObject& c = pool.Spawn(shot, {}, {});
    EXPECT_EQ(&c, &a);  // reused after the frame's despawn point
    EXPECT_FALSE(ref.IsValid());  // a new spawn is a new generation
    EXPECT_TRUE(ObjectRef(&c).IsValid());
}

TEST(ObjectPool, RefusesObjectsOfAnotherPool) {
    test::TestScene t;
    Prefab fx("Pop", "Untagged", {});
    ObjectPool& sfx = t.engine.pools.GetOrCreate(t.scene(), "SFX");
    ObjectPool& djule = t.engine.pools.GetOrCreate(t.scene(), "Djule");
    // No AddTemplate came first: Spawn also accepts a prefab the pool has not seen.
    GameObject& pop = sfx.Spawn(fx, {}, {});
    // Despawning into the wrong pool is a mistake in our code: tests stop at it...
    EXPECT_DEATH(djule.Despawn(pop), "check failed: object.pool_ == this");
    // EXPECT_DEATH runs its statement in a child process, so pop is still spawned in this one for
    // the checks that follow.
    EXPECT_DEATH(t.engine.pools.Despawn("NoSuchPool", pop), "check failed: pool != nullptr");
    // ...and a release build leaves the object where it is.
    SetCheckLogSink([](std::string_view) {});
    {
        const ScopedCheckMode release(CheckMode::LogAndContinue);
        djule.Despawn(pop);
        EXPECT_TRUE(pop.ActiveSelf());
        t.engine.pools.Despawn("NoSuchPool", pop);
        EXPECT_TRUE(pop.ActiveSelf());
    }
    // Unlike the scoped mode, the silent sink outlasts the block and has to be taken off by hand.
    SetCheckLogSink({});
}

TEST(ObjectPool, SpawnUnderAParentKeepsTheWorldPlace) {
    test::TestScene t;
    Prefab text("ScoreText", "Untagged", {});
    GameObject& canvas = t.scene().CreateObject("Canvas");
    canvas.transform().SetPosition({100, 0, 50});
    ObjectPool& pool = t.engine.pools.GetOrCreate(t.scene(), "gameScorePop");
    // The place is in world space: under a canvas at (100, 0, 50) it amounts to a local offset of
    // (10, 0, 10). Taken as local, it would end up at (210, 0, 110).
    GameObject& spawned = pool.Spawn(text, {110, 0, 60}, {}, &canvas.transform());
    EXPECT_EQ(spawned.transform().Parent(), &canvas.transform());
    EXPECT_EQ(spawned.transform().Position(), Vector3(110, 0, 60));
    pool.Despawn(spawned);
    t.Frames(1);
    EXPECT_EQ(spawned.transform().Parent(), nullptr);
}

}  // namespace
}  // namespace vortex
