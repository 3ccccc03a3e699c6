// The window's game clock: the wall-clock time of each display pass is banked and paid out in whole
// simulation steps of the headless runner's size, so a run in the window plays exactly as the same
// run headless. A pass may run no step (a fast display), one, or a few to catch up; past a few, the
// rest of a stall is dropped, so the game slows down for a moment instead of jumping ahead. What is
// left in the bank says how far the picture is between the last two steps.
#pragma once

namespace vortex::app {

/// Seconds of one simulation step, in the window and headless alike.
inline constexpr float kSimulationStep = 1.0f / 60.0f;

class FixedStepClock {
public:
    /// Most steps one pass runs (a twentieth of a second); a longer stall loses the rest.
    static constexpr int kMaxStepsPerPass = 3;

    struct Pass {
        int steps = 0;         ///< simulation steps to run now
        float blend = 0.0f;    ///< where the picture is from the step before the last (0) to the last (1)
        double dropped = 0.0;  ///< seconds of a stall given up
    };

    /// The display's frame period (seconds; 0 when unknown). Pass times within a few percent of a
    /// whole number of periods count as exactly that, so the jitter of vsync does not turn a
    /// steady one step per pass into an uneven none-then-two.
    void SetDisplayPeriod(double seconds) { displayPeriod_ = seconds > 0.0 ? seconds : 0.0; }

    /// Banks a pass that took wallSeconds and says how many steps to run. At most `limit` steps
    /// are paid out (a run that stops after a number of frames); time beyond them stays banked.
    Pass Advance(double wallSeconds, int limit = kMaxStepsPerPass);

    /// Seconds banked and not yet stepped.
    double Banked() const { return banked_; }

private:
    double Snapped(double seconds) const;

    double displayPeriod_ = 0.0;
    double banked_ = 0.0;
};

}  // namespace vortex::app
