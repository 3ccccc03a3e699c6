/*
 * Checks how coroutines run under the engine's frame loop: Start runs a routine up to its first
 * wait, and t.Frames(n) steps the engine so that waiting routines can resume. Several tests let
 * their routines append to a Steps list and read the order of events from it. The others watch a
 * flag, a frame number or the scheduler's own count. Covered are waits for a frame, scaled time,
 * real time and another routine, and the ways a routine is held or cut short: pause, kill,
 * destruction of its object and an exception.
 */
#include "support/TestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortex {
namespace {

using Steps = std::vector<std::string>;

// Suspends once per frame asked for; with 0 it never suspends, and both entries are made inside
// Start. The list is held by reference and must outlive the routine, while label is a copy kept in
// the coroutine frame, so it stays good across waits.
Routine Note(Steps& steps, std::string label, int frames) {
    steps.push_back(label + " begins");
    for (int i = 0; i < frames; ++i) co_await WaitFrame{};
    steps.push_back(label + " ends");
}

TEST(RoutineScheduler, FirstStepRunsBeforeTheStarterContinues) {
    test::TestScene t;
    Steps steps;
    t.engine.routines.Start(Note(steps, "r", 1));
    steps.push_back("starter continues");
    EXPECT_EQ(steps, (Steps{"r begins", "starter continues"}));
    t.Frames(1);
    EXPECT_EQ(steps.back(), "r ends");
}

TEST(RoutineScheduler, RoutineThatNeverWaitsIsOverAtOnce) {
    test::TestScene t;
    Steps steps;
    RoutineId id = t.engine.routines.Start(Note(steps, "r", 0));
    EXPECT_FALSE(t.engine.routines.IsRunning(id));
    EXPECT_EQ(steps, (Steps{"r begins", "r ends"}));
}

TEST(RoutineScheduler, ScaledWaitCountsWholeFramesOfGameTime) {
    test::TestScene t;
    int resumedAt = -1;
    auto wait = [](test::TestScene& scene, int& frame) -> Routine {
        co_await WaitSeconds{0.1f};
        frame = static_cast<int>(scene.engine.time.SceneFrameCount());
    };
    t.engine.routines.Start(wait(t, resumedAt));
    // Five steps make about 0.083 s, so the wait is still open. The sixth must complete it even if
    // the summed floats fall a hair short of 0.1.
    t.Frames(5);
    EXPECT_EQ(resumedAt, -1);
    t.Frames(1);
    EXPECT_EQ(resumedAt, 6);  // 0.1 s at 1/60 s a frame, despite rounding of the steps
}

TEST(RoutineScheduler, TimeScaleZeroHoldsScaledWaitsButNotRealWaits) {
    test::TestScene t;
    bool scaledDone = false, realDone = false;
    // The lambda is a temporary, gone by the time its routine resumes. A capture would dangle, so
    // the flag comes in as a parameter, which the coroutine frame keeps.
    t.engine.routines.Start([](bool& d) -> Routine { co_await WaitSeconds{0.05f}; d = true; }(scaledDone));
    t.engine.routines.Start([](bool& d) -> Routine { co_await WaitRealSeconds{0.05f}; d = true; }(realDone));
    t.engine.time.SetTimeScale(0.0f);
    t.Frames(10);
    EXPECT_FALSE(scaledDone);
    EXPECT_TRUE(realDone);
    t.engine.time.SetTimeScale(1.0f);
    // Scaled time stood still for the ten frames, so the whole 0.05 s, three steps of 1/60 s, is
    // still to be waited.
    t.Frames(3);
    EXPECT_TRUE(scaledDone);
}

TEST(RoutineScheduler, PauseHoldsGameRoutinesOnly) {
    test::TestScene t;
    Steps steps;
    // Started without a group, so it lands in the one that PauseAll holds.
    t.engine.routines.Start(Note(steps, "game", 1));
    t.engine.routines.Start(Note(steps, "own", 1), RoutineGroup::Own);
    t.engine.routines.Start(Note(steps, "persistent", 1), RoutineGroup::Persistent);
    t.engine.routines.PauseAll();
    t.Frames(3);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "game ends"), 0);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "own ends"), 1);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "persistent ends"), 1);
    t.engine.routines.ResumeAll();
    t.Frames(1);
    EXPECT_EQ(steps.back(), "game ends");
}

TEST(RoutineScheduler, WaitForAnotherRoutineAndKillWakesTheWaiter) {
    test::TestScene t;
    Steps steps;
    // A hundred frames outlast the test, so only Kill can end this routine.
    RoutineId inner = t.engine.routines.Start(Note(steps, "inner", 100));
    t.engine.routines.Start([](Steps& s, RoutineId waitFor) -> Routine {
        co_await WaitRoutine{waitFor};
        s.push_back("outer resumes");
    }(steps, inner));
    t.Frames(3);
    EXPECT_EQ(steps.back(), "inner begins");
    t.engine.routines.Kill(inner);
    t.Frames(1);
    EXPECT_EQ(steps.back(), "outer resumes");
}

TEST(RoutineScheduler, KillAllFromInsideARoutineIsSafe) {
    test::TestScene t;
    Steps steps;
    RoutineScheduler& routines = t.engine.routines;
    routines.Start(Note(steps, "other", 5));
    routines.Start([](RoutineScheduler& r, Steps& s) -> Routine {
        co_await WaitFrame{};
        // The calling routine is killed too, yet runs on to its next co_await and never returns
        // from it. Destroying its frame right here, while it is executing, would be undefined
        // behaviour.
        r.KillAll();  // as a handler does when the level restarts during a routine
        s.push_back("after kill all");
        co_await WaitFrame{};
        s.push_back("never");
    }(routines, steps));
    t.Frames(3);
    EXPECT_EQ(steps, (Steps{"other begins", "after kill all"}));
    EXPECT_EQ(routines.Count(), 0u);
}

TEST(RoutineScheduler, DestroyingAnObjectEndsTheRoutinesOfItsComponents) {
    test::TestScene t;
    struct Looper : Component {
        int ticks = 0;
        // Started through the component rather than the scheduler, which ties the routine's life
        // to the object.
        void Start() override { StartRoutine(Loop()); }
        Routine Loop() {
            for (;;) {
                co_await WaitFrame{};
                ++ticks;
            }
        }
    };
    GameObject& object = t.scene().CreateObject("L");
    Looper& looper = object.AddComponent<Looper>();
    t.Frames(3);
    // The first frame runs Start, which takes the loop to its first wait; the other two frames add
    // one tick each.
    EXPECT_EQ(looper.ticks, 2);
    t.scene().Destroy(object);
    t.Frames(3);
    EXPECT_EQ(looper.ticks, 2);
    EXPECT_EQ(t.engine.routines.Count(), 0u);
}

TEST(RoutineScheduler, ExceptionEndsOnlyThatRoutineWithALogLine) {
    test::TestScene t;
    RoutineId id = t.engine.routines.Start([]() -> Routine {
        // The wait puts the throw into a later resume by the scheduler, outside the call to Start.
        co_await WaitFrame{};
        throw std::runtime_error("bad data");
    }());
    t.Frames(2);
    EXPECT_FALSE(t.engine.routines.IsRunning(id));
    EXPECT_TRUE(t.engine.log.Contains("bad data"));
}

}  // namespace
}  // namespace vortex
