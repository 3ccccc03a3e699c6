// Objects kept across scene loads: they move to the persistent scene when the active scene unloads,
// without hearing OnDisable or starting again, keep their Update and their persistent routines, and
// take their children along; what they create later lives there too. Only root objects of the
// scene itself can be kept.
#include "support/TestScene.h"

#include "platform/core/Component.h"
#include "platform/pool/ObjectPool.h"
#include "platform/pool/Prefab.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortex {
namespace {

// Lives in the test, outside the objects that write to it, so the numbers can still be read after
// those objects are gone.
struct Counts {
    int starts = 0;
    int updates = 0;
    int disables = 0;
    int persistentTicks = 0;
    int gameTicks = 0;
};

// Asks to be kept from its own Start, so the mark exists only once a frame has run. The two
// routines it starts differ in their group, which shows what a load ends and what it leaves
// running.
class Keeper : public Component {
public:
    explicit Keeper(Counts& counts) : counts_(&counts) {}
    void Start() override {
        ++counts_->starts;
        engine().scenes.KeepAcrossLoads(gameObject());
        // The Persistent group is what carries this routine over a load; the one below, from
        // StartRoutine, runs the same body and ends with the scene.
        engine().routines.Start(Tick(&Counts::persistentTicks), RoutineGroup::Persistent, this);
        StartRoutine(Tick(&Counts::gameTicks));
    }
    void Update() override { ++counts_->updates; }
    void OnDisable() override { ++counts_->disables; }

private:
    // Takes a pointer to a member of Counts, so one coroutine body can count into persistentTicks
    // or gameTicks.
    Routine Tick(int Counts::*counter) {
        for (;;) {
            co_await WaitFrame{};
            ++(counts_->*counter);
        }
    }
    Counts* counts_;
};

class Counter : public Component {
public:
    explicit Counter(int& updates) : updates_(&updates) {}
    void Update() override { ++*updates_; }

private:
    int* updates_;
};

TEST(PersistentScene, AKeptObjectAndItsChildrenRunOnAfterLoadsWithoutHearingTheUnload) {
    Counts counts;
    int childUpdates = 0;
    {
        // The block ends the engine's life while counts is still in scope, so the OnDisable of the
        // shutdown can be counted afterwards.
        test::TestScene t;
        GameObject& keeper = t.scene().CreateObject("Keeper");
        keeper.AddComponent<Keeper>(counts);
        // The child is not marked itself: it has to follow because its parent is kept.
        t.scene().CreateObject("Child", "Untagged", &keeper.transform()).AddComponent<Counter>(childUpdates);
        t.scene().CreateObject("Plain");
        t.Frames(2);
        ASSERT_EQ(counts.updates, 2);

        // The first load moves the keeper out of its scene; the second shows that an object
        // already in the persistent scene stays there.
        for (int buildIndex : {2, 3}) {
            SCOPED_TRACE(buildIndex);
            t.engine.scenes.LoadScene(buildIndex);
            // LoadScene is only a request, which this frame carries out at its end.
            t.Frames(1);
            EXPECT_EQ(t.scene().BuildIndex(), buildIndex);
            EXPECT_EQ(t.scene().FindIncludingInactive("Keeper"), nullptr);
            EXPECT_EQ(t.scene().FindIncludingInactive("Plain"), nullptr);
        }
        Scene& kept = t.engine.scenes.Persistent();
        // Addresses are compared, not names, so a copy made in the persistent scene would fail
        // here.
        EXPECT_EQ(&keeper.scene(), &kept);
        EXPECT_EQ(kept.Find("Keeper"), &keeper);
        ASSERT_NE(kept.Find("Child"), nullptr);
        EXPECT_EQ(kept.Find("Child")->transform().Parent(), &keeper.transform());
        EXPECT_EQ(kept.BuildIndex(), SceneManager::kPersistentBuildIndex);

        // Taken after both loads, so the differences below come from the next three frames alone.
        const Counts before = counts;
        const int childBefore = childUpdates;
        t.Frames(3);
        EXPECT_EQ(counts.starts, 1);
        EXPECT_EQ(counts.disables, 0);
        EXPECT_EQ(counts.updates, before.updates + 3);
        EXPECT_EQ(childUpdates, childBefore + 3);
        EXPECT_EQ(counts.persistentTicks, before.persistentTicks + 3);
        // The full clear of a load still ends its game routines, as for everyone.
        EXPECT_EQ(counts.gameTicks, before.gameTicks);
    }
    // Shutdown switches it off once.
    EXPECT_EQ(counts.disables, 1);
}

TEST(PersistentScene, ObjectsMadeByAKeptObjectStayAndADestroyedOneLeavesTheFrame) {
    int madeUpdates = 0;
    Counts counts;
    test::TestScene t;
    GameObject& keeper = t.scene().CreateObject("Keeper");
    keeper.AddComponent<Keeper>(counts);
    t.Frames(1);
    t.engine.scenes.LoadScene(2);
    t.Frames(1);

    // keeper.scene() is the persistent scene by now, so the new object lands there; t.scene()
    // would put it in the active scene.
    GameObject& made = keeper.scene().CreateObject("Made");
    made.AddComponent<Counter>(madeUpdates);
    t.engine.scenes.LoadScene(3);
    t.Frames(2);
    // The first frame updates the object and then loads scene 3, the second updates it again: 2 in
    // all, with no frame lost to the load.
    EXPECT_EQ(madeUpdates, 2);
    EXPECT_EQ(t.engine.scenes.Persistent().Find("Made"), &made);

    made.scene().Destroy(made);
    t.Frames(2);
    // Still 2 after two more frames, so no Update runs once Destroy has been called, not even in
    // the next frame. The reference made must not be used from here on.
    EXPECT_EQ(madeUpdates, 2);
    EXPECT_EQ(t.engine.scenes.Persistent().Find("Made"), nullptr);
}

TEST(PersistentScene, OnlyALiveRootObjectOfTheSceneItselfCanBeKept) {
    test::TestScene t;
    GameObject& root = t.scene().CreateObject("Root");
    GameObject& child = t.scene().CreateObject("Child", "Untagged", &root.transform());
    Prefab shot("Shot", "Djule", {});
    ObjectPool& pool = t.engine.pools.GetOrCreate(t.scene(), "Djule");
    pool.AddTemplate(shot, 1);
    GameObject& pooled = pool.Spawn(shot, {}, {});
    GameObject& doomed = t.scene().CreateObject("Doomed");

    struct Case {
        GameObject* object;
        const char* says;
    };
    const Case refused[] = {{&child, "Child cannot be kept"}, {&pooled, "cannot be kept"}, {&doomed, "Doomed cannot be kept"}};
    // No frame runs between this and the loop, so the object is refused while its removal is still
    // pending.
    t.scene().Destroy(doomed);
    for (const Case& c : refused) {
        SCOPED_TRACE(c.says);
        // Cleared for every row, because "cannot be kept" also occurs in the other messages and an
        // earlier line would satisfy the pooled row.
        t.engine.log.Clear();
        t.engine.scenes.KeepAcrossLoads(*c.object);
        EXPECT_TRUE(t.engine.log.Contains(c.says));
    }
    // Marked, then destroyed before the load: it goes with its scene.
    GameObject& late = t.scene().CreateObject("Late");
    t.engine.scenes.KeepAcrossLoads(late);
    t.scene().Destroy(late);
    t.engine.scenes.LoadScene(2);
    t.Frames(1);
    // Empty also means that none of the refused objects slipped through in the load.
    EXPECT_TRUE(t.engine.scenes.Persistent().Objects().empty());
}

}  // namespace
}  // namespace vortex
