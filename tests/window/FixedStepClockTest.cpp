// The window's game clock on its own: how many fixed steps each display pass runs at the common
// refresh rates, with vsync's jitter, and through stalls.
#include "FixedStepClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortex::app {
namespace {

// Each pass hands its elapsed seconds to Advance, which returns the whole steps to run, the
// fraction left towards the next step and the seconds given up. Time neither paid out nor dropped
// stays banked in the clock, so a result depends on the passes before it. The table checks totals
// over many passes, and the later tests follow single passes.
struct ClockCase {
    std::string name;
    double displayPeriod;         // 0: unknown
    std::vector<double> passes;   // seconds each pass took, repeated `repeat` times
    int repeat;
    int expectedSteps;            // in all
    int mostStepsInOnePass;
    double expectedDropped;       // seconds given up in all
};

TEST(FixedStepClock, PaysOutWholeStepsAtEveryDisplayRateAndDropsOnlyStalls) {
    const double hz60 = 1.0 / 60.0, hz120 = 1.0 / 120.0, hz144 = 1.0 / 144.0;
    // Steps are the time played times 60: 1440 passes of 1/144 s make 10 s, or 600 steps. The four
    // jitter offsets sum to zero, so they too come to 600. A 0.1 s pass is worth six steps but
    // runs three, dropping 0.05 s, or 0.5 s over ten passes.
    const std::vector<ClockCase> cases = {
        {"60 Hz: one step a pass", hz60, {hz60}, 600, 600, 1, 0.0},
        {"60 Hz with vsync jitter: still one a pass", hz60, {hz60 - 0.0006, hz60 + 0.0007, hz60 + 0.0002, hz60 - 0.0003}, 150, 600, 1, 0.0},
        {"120 Hz: a step every other pass", hz120, {hz120}, 1200, 600, 1, 0.0},
        {"144 Hz: 60 steps a second, never two in a pass", hz144, {hz144}, 1440, 600, 1, 0.0},
        {"144 Hz measured without a known period", 0.0, {hz144}, 1440, 600, 1, 0.0},
        {"30 Hz: two steps a pass", 1.0 / 30.0, {1.0 / 30.0}, 300, 600, 2, 0.0},
        {"a missed vsync catches up in the next pass", hz60, {hz60, 2 * hz60}, 200, 600, 2, 0.0},
        {"a half-second stall runs three steps and drops the rest", hz60, {0.5}, 1, 3, 3, 0.5 - 3 * hz60},
        {"a slow machine at 10 passes a second plays in slow motion", 0.0, {0.1}, 10, 30, 3, 10 * (0.1 - 3 * hz60)},
        {"nothing (or a clock going back) runs nothing", hz60, {0.0, -0.5}, 10, 0, 0, 0.0},
    };
    for (const ClockCase& c : cases) {
        // A fresh clock for each case keeps banked time from leaking into the next.
        FixedStepClock clock;
        clock.SetDisplayPeriod(c.displayPeriod);
        int steps = 0, most = 0;
        double dropped = 0.0;
        for (int r = 0; r < c.repeat; ++r) {
            for (double seconds : c.passes) {
                const FixedStepClock::Pass pass = clock.Advance(seconds);
                steps += pass.steps;
                most = std::max(most, pass.steps);
                dropped += pass.dropped;
                EXPECT_GE(pass.blend, 0.0f) << c.name;
                // The blend stays below 1 because a full step's worth of time would have been paid
                // out as a step.
                EXPECT_LT(pass.blend, 1.0f) << c.name;
            }
        }
        EXPECT_EQ(steps, c.expectedSteps) << c.name;
        EXPECT_EQ(most, c.mostStepsInOnePass) << c.name;
        EXPECT_NEAR(dropped, c.expectedDropped, 1e-9) << c.name;
    }
}

TEST(FixedStepClock, TheBlendWalksFromTheLastStepTowardsTheNext) {
    // 144 Hz: 2.4 passes a step, so the picture sits at 0.417 and 0.833 of the way, then a step.
    FixedStepClock clock;
    clock.SetDisplayPeriod(1.0 / 144.0);
    std::vector<int> steps;
    std::vector<float> blends;
    for (int i = 0; i < 5; ++i) {
        const FixedStepClock::Pass pass = clock.Advance(1.0 / 144.0);
        steps.push_back(pass.steps);
        blends.push_back(pass.blend);
    }
    // The third pass reaches 1.25 steps, so one runs and 0.25 remains; the fourth reaches 0.667
    // and the fifth 1.083, which runs the second step.
    EXPECT_EQ(steps, (std::vector<int>{0, 0, 1, 0, 1}));
    EXPECT_NEAR(blends[0], 60.0 / 144.0, 1e-5);
    EXPECT_NEAR(blends[1], 120.0 / 144.0, 1e-5);
    EXPECT_NEAR(blends[2], 36.0 / 144.0, 1e-5);
}

TEST(FixedStepClock, AFrameLimitKeepsTheRestBankedForLater) {
    FixedStepClock clock;
    // Three steps are due but the limit allows one. The other two are held back, not dropped: a
    // limit of 0 leaves them banked, and the last call pays out both though no new time has
    // passed.
    EXPECT_EQ(clock.Advance(3.0 / 60.0, 1).steps, 1);
    EXPECT_NEAR(clock.Banked(), 2.0 / 60.0, 1e-9);
    EXPECT_EQ(clock.Advance(0.0, 0).steps, 0);
    EXPECT_EQ(clock.Advance(0.0).steps, 2);
}

}  // namespace
}  // namespace vortex::app
