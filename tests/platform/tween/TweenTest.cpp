/*
 * Checks the ease curves as plain functions, then runs tweens in a test scene whose frames are
 * 1/60 s long, so each expected value follows from a frame count. A test creates objects, starts
 * tweens through the engine's manager, advances frames and reads back the transforms, the callback
 * counts and the handles. The later tests cover lifetime: killing, reused slots, respawned or
 * destroyed targets, and callbacks that change the set of tweens while it is being stepped.
 * Setters are chained before the first frame, because a new tween does nothing until the next
 * step.
 */
#include "support/TestScene.h"

#include "platform/pool/Prefab.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortex {
namespace {

// Length of one frame. A loop of this duration ends once per frame.
constexpr float kStep = test::TestScene::kStep;

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    // The cast relies on the Ease values running from 0 to kEaseCount - 1 without gaps.
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease ease = static_cast<Ease>(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
        // Time is clamped, not the result: without it Linear would return -0.5 here.
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);  // clamped
        EXPECT_EQ(EvaluateEase(ease, 2.0f), 1.0f);
        // Continuous at the ends: no jump just after the start or just before the end.
        EXPECT_NEAR(EvaluateEase(ease, 1e-4f), 0.0f, 0.02f);
        EXPECT_NEAR(EvaluateEase(ease, 1.0f - 1e-4f), 1.0f, 0.02f);
    }
}

TEST(Ease, MidpointsAndOvershoot) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Worked from the usual formulas: InOutQuad at 0.25 is 2 x 0.25 x 0.25 = 0.125, OutCubic at
    // 0.5 is 1 - 0.125 = 0.875, and InExpo at 0.5 is 2 to the power -5 = 0.03125.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},   {Ease::InOutSine, 0.5f, 0.5f},   {Ease::OutSine, 0.5f, 0.70710677f},
        {Ease::InExpo, 0.5f, 0.03125f},   {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
    }
    // Back and Elastic leave the range 0 to 1 between their ends, so code that uses an ease must
    // not assume a result within it.
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(EvaluateEase(Ease::OutElastic, 0.1f), 1.0f);
}

TEST(Tween, MoveFollowsTheEaseAndLandsExactlyOnTheTarget) {
    test::TestScene t;
    GameObject& box = t.scene().CreateObject("Box");
    box.transform().SetPosition({1.0f, 0.0f, 1.0f});
    const Vector3 target(5.0f, 0.0f, -3.0f);
    bool done = false;
    TweenHandle move = t.engine.tweens.Move(box, target, 1.0f).OnComplete([&] { done = true; });

    t.Frames(30);  // half way in time; the default OutQuad is three quarters of the way
    // OutQuad at 0.5 is 1 - 0.25 = 0.75, so x has gone from 1 to 4 and z from 1 to -2.
    EXPECT_NEAR(box.transform().Position().x, 1.0f + 4.0f * 0.75f, 1e-3f);
    EXPECT_NEAR(box.transform().Position().z, 1.0f - 4.0f * 0.75f, 1e-3f);
    EXPECT_TRUE(move.IsActive());
    EXPECT_FALSE(done);

    t.Frames(30);  // 60 steps of 1/60 s finish a one-second tween
    // Exact, not near: the last step has to write the target itself, as interpolation could leave
    // a rounding error behind.
    EXPECT_TRUE(box.transform().Position().IsExactly(target));
    EXPECT_TRUE(done);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(t.engine.tweens.ActiveCount(), 0);
}

TEST(Tween, LocalMoveAndAxisScaleLeaveTheRestAlone) {
    test::TestScene t;
    GameObject& panel = t.scene().CreateObject("Panel");
    GameObject& text = t.scene().CreateObject("Text", "Untagged", &panel.transform());
    // The parent's offset tells local from world space: a local target of (0, -30, 0) must appear
    // at (100, -30, 0) in the world.
    panel.transform().SetPosition({100.0f, 0.0f, 0.0f});
    text.transform().SetLocalScale({1.0f, 2.0f, 3.0f});
    t.engine.tweens.MoveLocal(text, {0.0f, -30.0f, 0.0f}, 2.0f).SetUnscaled();
    t.engine.tweens.ScaleX(text, 0.5f, 0.2f).SetEase(Ease::Linear);
    t.Frames(6);  // 0.1 s: the bar is half way
    // Half of the way from 1 to 0.5 is 0.75.
    EXPECT_NEAR(text.transform().LocalScale().x, 0.75f, 1e-4f);
    // 126 frames in all, or 2.1 s, which takes the two-second move past its end.
    t.Frames(120);
    EXPECT_TRUE(text.transform().LocalPosition().IsExactly({0.0f, -30.0f, 0.0f}));
    EXPECT_EQ(text.transform().Position(), Vector3(100.0f, -30.0f, 0.0f));
    // y and z keep their 2 and 3, so ScaleX must write a single axis and not the whole vector.
    EXPECT_TRUE(text.transform().LocalScale().IsExactly({0.5f, 2.0f, 3.0f}));
}

TEST(Tween, ScaledTweenHoldsAtTimeScaleZeroWhileUnscaledGoesOn) {
    test::TestScene t;
    GameObject& enemy = t.scene().CreateObject("Enemy");
    GameObject& star = t.scene().CreateObject("Star");
    t.engine.tweens.Move(enemy, {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    t.engine.tweens.Move(star, {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).SetUnscaled();
    t.Frames(15);
    t.engine.time.SetTimeScale(0.0f);
    t.Frames(30);
    // Both moves had run 0.25 s, reaching 2.5, when time stopped. The 30 frames at scale zero then
    // add 0.5 s to the unscaled one alone: 2.5 + 5 = 7.5.
    EXPECT_NEAR(enemy.transform().Position().x, 2.5f, 1e-3f);
    EXPECT_NEAR(star.transform().Position().x, 7.5f, 1e-3f);
    t.engine.time.SetTimeScale(1.0f);
    // The remaining 0.75 s of the scaled move, which carries on from where it was held.
    t.Frames(45);
    EXPECT_NEAR(enemy.transform().Position().x, 10.0f, 1e-6f);
}

TEST(Tween, LoopsRestartFromTheStartOrGoBackAndForth) {
    struct Case {
        LoopType type;
        float midSecondLoop;  // x scale half way through the second loop
        float atEnd;          // after three loops
    };
    // Both types pass 2 half way through the second loop, one going from 1 to 3 and the other from
    // 3 to 1, and both finish three loops at 3. The values recorded at each step end tell them
    // apart.
    const Case cases[] = {{LoopType::Restart, 2.0f, 3.0f}, {LoopType::Yoyo, 2.0f, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        test::TestScene t;
        GameObject& bomb = t.scene().CreateObject("Bomb");
        int steps = 0;
        int completions = 0;
        std::vector<float> scaleAtStepEnd;
        t.engine.tweens.Scale(bomb, 3.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(3, c.type)
            .OnStepComplete([&] {
                ++steps;
                // The callback must see the loop's end value, before a restart puts the start
                // value back.
                scaleAtStepEnd.push_back(bomb.transform().LocalScale().x);
            })
            .OnComplete([&] { ++completions; });
        // 1.5 s, the middle of the second one-second loop.
        t.Frames(90);
        EXPECT_NEAR(bomb.transform().LocalScale().x, c.midSecondLoop, 1e-3f);
        t.Frames(90);
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(bomb.transform().LocalScale().x, c.atEnd);
        // A Yoyo's second loop ends back at the start value of 1; a Restart reaches 3 each time.
        const std::vector<float> ends = c.type == LoopType::Restart ? std::vector<float>{3.0f, 3.0f, 3.0f}
                                                                      : std::vector<float>{3.0f, 1.0f, 3.0f};
        EXPECT_EQ(scaleAtStepEnd, ends);
    }
}

TEST(Tween, RestartLoopShowsTheStartRightAfterTheLoopEnds) {
    test::TestScene t;
    GameObject& bomb = t.scene().CreateObject("Bomb");
    t.engine.tweens.ScaleX(bomb, 13.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1);
    t.Frames(30);  // exactly one loop: back at its scene value
    EXPECT_NEAR(bomb.transform().LocalScale().x, 1.0f, 1e-4f);
    t.Frames(15);
    // A quarter of a second into a loop of 0.5 s: 1 + 12 x 0.5 = 7.
    EXPECT_NEAR(bomb.transform().LocalScale().x, 7.0f, 1e-3f);
    t.engine.RunFrame(10.0f);  // a long stall skips whole loops rather than spinning through them
    // Ten seconds is twenty whole loops of 0.5 s, so the position within the loop, and with it the
    // value 7, is unchanged.
    EXPECT_NEAR(bomb.transform().LocalScale().x, 7.0f, 1e-2f);
}

TEST(Tween, Beyond360SpinMakesAFullTurnAndRestarts) {
    test::TestScene t;
    GameObject& body = t.scene().CreateObject("Body");
    body.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    int completions = 0;
    t.engine.tweens.Rotate(body, {90.0f, 360.0f, 0.0f}, 3.0f, RotateMode::Beyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart)
        .OnComplete([&] { ++completions; });

    t.Frames(90);  // half way: facing the other way about y
    // The spin makes 120 degrees per second, so 1.5 s gives 180 and 2.25 s gives 270. At 4.5 s the
    // first turn is over and the second is at 180 again.
    EXPECT_EQ(body.transform().Rotation(), Quaternion::Euler(90.0f, 180.0f, 0.0f));
    t.Frames(45);
    EXPECT_EQ(body.transform().Rotation(), Quaternion::Euler(90.0f, 270.0f, 0.0f));
    t.Frames(135);  // 4.5 s: half way through the second turn
    EXPECT_EQ(body.transform().Rotation(), Quaternion::Euler(90.0f, 180.0f, 0.0f));
    EXPECT_EQ(completions, 0);  // endless loops never complete

    // The shortest way to the same target is no turn at all.
    GameObject& other = t.scene().CreateObject("Other");
    other.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    // Without Beyond360 the target is just an orientation, and y = 360 is the same one as y = 0,
    // so the object must hold still.
    t.engine.tweens.Rotate(other, {90.0f, 360.0f, 0.0f}, 3.0f).SetEase(Ease::Linear);
    t.Frames(90);
    EXPECT_EQ(other.transform().Rotation(), Quaternion::Euler(90.0f, 0.0f, 0.0f));
}

TEST(Tween, FastRotationTakesTheShorterWay) {
    test::TestScene t;
    GameObject& gem = t.scene().CreateObject("Gem");
    t.engine.tweens.RotateLocal(gem, {0.0f, 270.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    t.Frames(30);
    // 270 degrees is reached the short way as -90, so half time shows -45; the long way would show
    // 135.
    EXPECT_EQ(gem.transform().LocalRotation(), Quaternion::Euler(0.0f, -45.0f, 0.0f));
    t.Frames(30);
    EXPECT_EQ(gem.transform().LocalRotation(), Quaternion::Euler(0.0f, 270.0f, 0.0f));
}

TEST(Tween, NumberCallsItsSetterEveryStepAndEndsOnTheTarget) {
    test::TestScene t;
    std::vector<float> seen;
    bool endedAfterLastValue = false;
    // 0.05 s is three steps of 1/60 s, so the values are 1/3, 2/3 and 1. The completion callback
    // must run after the setter has received the last one.
    t.engine.tweens.Number(0.0f, 1.0f, 0.05f, [&](float v) { seen.push_back(v); })
        .SetEase(Ease::Linear)
        .OnComplete([&] { endedAfterLastValue = !seen.empty() && seen.back() == 1.0f; });
    t.Frames(5);
    // Five frames ran but three values arrived, so the setter is not called again once the tween
    // has ended. The assertion stops the test before the indexing below.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 1.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(seen[1], 2.0f / 3.0f, 1e-4f);
    EXPECT_EQ(seen[2], 1.0f);
    EXPECT_TRUE(endedAfterLastValue);
}

TEST(Tween, DelayZeroDurationAndBadArguments) {
    test::TestScene t;
    // Lets the manager report the bad arguments used further down to the log that is read at the
    // end.
    t.engine.tweens.SetLog(&t.engine.log);
    GameObject& box = t.scene().CreateObject("Box");
    int completions = 0;
    // Even with no duration the tween waits for a step, which leaves time to attach OnComplete to
    // the returned handle.
    t.engine.tweens.Move(box, {1.0f, 0.0f, 0.0f}, 0.0f).OnComplete([&] { ++completions; });
    EXPECT_EQ(completions, 0);  // not before the next step
    t.Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(box.transform().Position().IsExactly({1.0f, 0.0f, 0.0f}));

    // The start value is taken when the delay is over, not when the tween is made.
    t.engine.tweens.Move(box, {2.0f, 0.0f, 0.0f}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    t.Frames(15);
    // Moved in the middle of the delay, which lasts 30 frames. Half way through the tween the box
    // is then at 1, from 0 to 2; a start value taken at creation would have been 1 and given 1.5.
    box.transform().SetPosition({0.0f, 0.0f, 0.0f});
    t.Frames(15);
    EXPECT_NEAR(box.transform().Position().x, 0.0f, 1e-3f);
    t.Frames(15);
    EXPECT_NEAR(box.transform().Position().x, 1.0f, 1e-3f);

    // A missing setter still returns a handle, one that is not active, so callers can chain on it
    // without a check.
    EXPECT_FALSE(t.engine.tweens.Number(0.0f, 1.0f, 1.0f, nullptr).IsActive());
    // A negative duration and a loop count of zero are both logged, yet the tween still runs and
    // lands on its target in the next step.
    t.engine.tweens.Scale(box, 2.0f, -1.0f).SetLoops(0);
    t.Frames(1);
    EXPECT_EQ(box.transform().LocalScale(), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_TRUE(t.engine.log.Contains("needs a setter"));
    EXPECT_TRUE(t.engine.log.Contains("duration -1"));
    EXPECT_TRUE(t.engine.log.Contains("loop count 0"));
}

TEST(Tween, KilledTweensCallNothingAndStaleHandlesTouchNothing) {
    test::TestScene t;
    GameObject& box = t.scene().CreateObject("Box");
    GameObject& bar = t.scene().CreateObject("Bar");
    int calls = 0;
    // Two tweens share the box, so killing this handle must leave the box's other tween running,
    // whereas KillTweensOf below goes by object.
    TweenHandle first = t.engine.tweens.Move(box, {1.0f, 0.0f, 0.0f}, 0.5f).OnComplete([&] { ++calls; });
    t.engine.tweens.ScaleX(box, 0.0f, 0.5f).OnComplete([&] { ++calls; });
    t.engine.tweens.ScaleX(bar, 0.0f, 0.5f).OnComplete([&] { ++calls; });
    t.Frames(5);
    first.Kill();
    EXPECT_EQ(t.engine.tweens.KillTweensOf(bar), 1);
    t.Frames(60);
    EXPECT_EQ(calls, 1);  // only the box's scale ran to its end
    EXPECT_FALSE(first.IsActive());

    // The freed slots now serve new tweens; the old handle must reach none of them.
    std::vector<TweenHandle> fresh;
    for (int i = 0; i < 3; ++i) {
        fresh.push_back(t.engine.tweens.Number(0.0f, 1.0f, 1.0f, [](float) {}).OnComplete([&] { ++calls; }));
    }
    // Each setter on a stale handle returns a handle, so the chain is legal. Had the delay, the
    // endless loop or the kill reached a fresh tween, that tween would not complete in the 60
    // frames below.
    first.SetDelay(5.0f).SetLoops(-1).Kill();
    for (const TweenHandle& h : fresh) EXPECT_TRUE(h.IsActive());
    t.Frames(60);
    // One completion from before plus one for each of the three fresh tweens.
    EXPECT_EQ(calls, 4);

    t.engine.tweens.Move(box, {0.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++calls; });
    t.engine.tweens.KillAll();
    t.Frames(60);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(t.engine.tweens.ActiveCount(), 0);
}

TEST(Tween, RespawnedOrDestroyedTargetEndsItsTweenSilently) {
    test::TestScene t;
    Prefab starPrefab("Star", "Untagged", {});
    ObjectPool& pool = t.engine.pools.GetOrCreate(t.scene(), "SFX");
    // Room for a single copy, so the second Spawn has to hand out the object that was just
    // despawned.
    pool.AddTemplate(starPrefab, 1);
    GameObject& star = pool.Spawn(starPrefab, {}, {});
    GameObject& doomed = t.scene().CreateObject("Doomed");
    int calls = 0;
    TweenHandle flight = t.engine.tweens.Move(star, {5.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++calls; });
    // The last argument ties the tween to an object its setter does not touch, so destroying that
    // object must end it.
    t.engine.tweens.Number(0.0f, 1.0f, 1.0f, [](float) {}, &doomed).OnComplete([&] { ++calls; });

    pool.Despawn(star);  // switched off: its tween keeps going
    t.Frames(10);
    EXPECT_TRUE(flight.IsActive());
    EXPECT_GT(star.transform().Position().x, 0.0f);

    GameObject& again = pool.Spawn(starPrefab, {-1.0f, 0.0f, 0.0f}, {});
    ASSERT_EQ(&again, &star);  // the same object, handed out again
    // Checked before another frame runs: the respawn itself ends the old tween, or the next step
    // would drag the reused object along the old path.
    EXPECT_FALSE(flight.IsActive());
    t.scene().Destroy(doomed);
    // With the 10 frames before, more than the full second, so a tween that had survived would
    // have completed and been counted.
    t.Frames(70);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(star.transform().Position().IsExactly({-1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(t.engine.tweens.ActiveCount(), 0);
}

TEST(Tween, CallbacksStartAndKillTweensSafely) {
    test::TestScene t;
    GameObject& star = t.scene().CreateObject("Star");
    std::vector<std::string> journal;
    // Grow, then shrink back from the callback: the new tween first moves in the next step.
    t.engine.tweens.Scale(star, 4.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        journal.push_back("grown");
        // Started from inside the manager's step. Its start value is the 4 that the finished tween
        // has just written.
        t.engine.tweens.Scale(star, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { journal.push_back("back"); });
    });
    t.Frames(60);
    // Exactly 4 shows that the tween started in this same step has not been advanced yet.
    EXPECT_EQ(star.transform().LocalScale().x, 4.0f);
    t.Frames(1);
    // One step of the way from 4 back to 1: 3/60, or 0.05, less.
    EXPECT_NEAR(star.transform().LocalScale().x, 4.0f - 3.0f / 60.0f, 1e-4f);
    t.Frames(59);
    EXPECT_EQ(journal, (std::vector<std::string>{"grown", "back"}));
    EXPECT_EQ(star.transform().LocalScale().x, 1.0f);

    // An endless tween that, at the end of its first loop, kills a later tween (not yet stepped)
    // and starts many more (the running record must not move under the step), and kills itself at
    // the end of its second.
    int loops = 0;
    // Both handles are declared before the callback because it captures them by reference; they
    // are assigned before the first frame runs it.
    TweenHandle later;
    TweenHandle self;
    self = t.engine.tweens.Number(0.0f, 1.0f, kStep, [](float) {}).SetLoops(-1).OnStepComplete([&] {
        if (++loops == 1) {
            later.Kill();
            // Enough new tweens to make the manager's storage grow while the callback's own tween
            // is still being stepped. At 5 s each, they outlast the test.
            for (int i = 0; i < 100; ++i) t.engine.tweens.Number(0.0f, 1.0f, 5.0f, [](float) {});
        }
        // The callback ends the tween it is running for, so the step must cope with its own tween
        // being dead when the callback returns.
        if (loops == 2) self.Kill();
    });
    bool laterMoved = false;
    // Created after the endless tween and stepped after it, so the kill in the first frame comes
    // before its setter has been called.
    later = t.engine.tweens.Number(0.0f, 1.0f, 1.0f, [&](float) { laterMoved = true; });
    t.Frames(1);
    EXPECT_FALSE(laterMoved);
    EXPECT_FALSE(later.IsActive());
    t.Frames(5);
    // Six frames have run, and without the kill each would have ended a loop.
    EXPECT_EQ(loops, 2);
    EXPECT_FALSE(self.IsActive());
}

}  // namespace
}  // namespace vortex
