/*
 * Runs whole engine frames and compares what happened with an expected order, then checks the
 * clocks, what a scene load clears, and the random numbers. Input, component, routine and renderer
 * callbacks append words to one shared vector, so the order inside a frame can be read as a list.
 * A despawn or LoadScene asked for between frames is carried out during the next RunFrame, so the
 * tests run a frame before they look at the result.
 */
#include "support/TestScene.h"

#include "platform/core/Component.h"
#include "platform/pool/Prefab.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortex {
namespace {

class Journal : public Component {
public:
    explicit Journal(std::vector<std::string>& out) : out_(&out) {}
    void Start() override {
        out_->push_back("start");
        // Tick runs up to its first WaitFrame and writes nothing yet, so "routine" is missing from
        // the first frame and appears in the second.
        StartRoutine(Tick());
    }
    void Update() override { out_->push_back("update"); }

private:
    Routine Tick() {
        for (;;) {
            co_await WaitFrame{};
            out_->push_back("routine");
        }
    }
    std::vector<std::string>* out_;
};

TEST(FrameOrder, InputStartUpdateRoutinesDespawnsRenderThenLoad) {
    // Declared before the scene so that it outlives the Journal component, which keeps a pointer
    // to it.
    std::vector<std::string> order;
    test::TestScene t;
    Prefab shotPrefab("Shot", "Djule", {});
    ObjectPool& pool = t.engine.pools.GetOrCreate(t.scene(), "Djule");
    pool.AddTemplate(shotPrefab, 1);
    GameObject& shot = pool.Spawn(shotPrefab, {}, {});

    t.scene().CreateObject("J").AddComponent<Journal>(order);
    t.engine.SetInputSource([&] { order.push_back("input"); });
    t.engine.SetRenderer([&] {
        // The pool is asked at render time, so the word recorded tells whether the despawn had
        // been carried out by then.
        order.push_back(pool.CountSpawned() == 0 ? "render (despawned)" : "render");
    });
    t.engine.RunFrame(1.0f / 60);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "start", "update", "render"}));

    order.clear();
    pool.Despawn(shot);
    t.engine.scenes.LoadScene(2);
    t.engine.RunFrame(1.0f / 60);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "update", "routine", "render (despawned)"}));
    EXPECT_EQ(t.engine.scenes.ActiveBuildIndex(), 2);  // the load waited for the end of the frame
}

TEST(FrameOrder, TimeScaleScalesOnlyTheGameClock) {
    test::TestScene t;
    t.engine.time.SetTimeScale(0.5f);
    t.Frames(10, 0.1f);
    // Ten frames of 0.1 s at scale 0.5 give 10 * 0.1 * 0.5 = 0.5 s of game time against 1.0 s of
    // real time.
    EXPECT_NEAR(t.engine.time.SceneGameTime(), 0.5, 1e-6);
    EXPECT_NEAR(t.engine.time.SceneRealTime(), 1.0, 1e-6);
    EXPECT_FLOAT_EQ(t.engine.time.DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(t.engine.time.UnscaledDeltaTime(), 0.1f);
    // A load puts the scale back to 1 and restarts the frame count, so a slowed scene does not
    // slow the next one.
    t.engine.scenes.LoadNow(1);
    EXPECT_FLOAT_EQ(t.engine.time.TimeScale(), 1.0f);
    EXPECT_EQ(t.engine.time.SceneFrameCount(), 0);
}

TEST(FrameOrder, SceneLoadClearsSubscriptionsPayloadsAndRoutines) {
    test::TestScene t;
    int heard = 0;
    t.engine.events.Subscribe("RestartLevel", [&] { ++heard; });
    t.engine.events.SetValue("HoleClosed", 2);
    int ticks = 0;
    // The counter is passed as a parameter, not captured: the coroutine keeps its parameters, but
    // captures would live in the temporary lambda, which is gone after this statement.
    t.engine.routines.Start([](int& n) -> Routine {
        for (;;) {
            co_await WaitFrame{};
            ++n;
        }
    }(ticks));
    // 0.05 s is longer than the one frame of 1/60 s before the load, so this routine is still
    // waiting when the scene changes.
    t.engine.routines.Start([]() -> Routine { co_await WaitSeconds{0.05f}; }(), RoutineGroup::Persistent);
    t.engine.scenes.LoadScene(1);
    t.engine.events.Emit("RestartLevel");  // still the old scene until the frame ends
    t.engine.RunFrame(1.0f / 60);
    EXPECT_EQ(t.engine.routines.Count(), 1u);  // only the persistent routine survives the load
    t.engine.events.Emit("RestartLevel");
    t.Frames(2);
    // The emit before the frame was heard and the one after the load was not; the game routine
    // likewise got one tick, in the frame that ended with the load.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(t.engine.events.FindPayload("HoleClosed"), nullptr);
    EXPECT_EQ(t.engine.routines.Count(), 0u);  // the persistent one finished on its own
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const int va = a.RangeInt(0, 6);
        EXPECT_EQ(va, b.RangeInt(0, 6));
        differs |= va != c.RangeInt(0, 6);
        EXPECT_GE(va, 0);
        EXPECT_LT(va, 6);
        const float f = a.RangeFloat(-1.0f, 1.0f);
        // b and c make the same draws as a, so the three sequences stay in step for the next
        // comparison.
        b.RangeFloat(-1.0f, 1.0f);
        c.RangeFloat(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_TRUE(differs);
    // An empty or reversed range gives the lower bound.
    EXPECT_EQ(a.RangeInt(5, 5), 5);
    EXPECT_EQ(a.RangeInt(5, 3), 5);
}

TEST(Random, WholeNumbersCoverTheRangeEvenly) {
    Random r(7);
    int counts[4] = {};
    for (int i = 0; i < 40000; ++i) ++counts[r.RangeInt(0, 4)];
    // 40000 draws over four values average 10000 for each. The spread to expect is about 87, so
    // 400 leaves wide room, and the fixed seed makes the result repeatable.
    for (int c : counts) EXPECT_NEAR(c, 10000, 400);
}

}  // namespace
}  // namespace vortex
