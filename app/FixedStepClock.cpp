#include "FixedStepClock.h"

#include <algorithm>
#include <cmath>

namespace vortex::app {

namespace {
// The bank counts in exact sixtieths; the engine is handed the float step, as headless runs are.
constexpr double kStep = 1.0 / 60.0;
// Rounding slack: a bank a hair short of a step after adding up thirds of it still pays the step.
constexpr double kSlack = 1e-9;
// How far a pass may stray from a whole number of display periods and still count as one.
constexpr double kVsyncTolerance = 0.05;
}  // namespace

double FixedStepClock::Snapped(double seconds) const {
    if (displayPeriod_ <= 0.0) return seconds;
    const double periods = std::round(seconds / displayPeriod_);
    if (periods < 1.0) return seconds;
    const double whole = periods * displayPeriod_;
    return std::fabs(seconds - whole) <= kVsyncTolerance * displayPeriod_ ? whole : seconds;
}

FixedStepClock::Pass FixedStepClock::Advance(double wallSeconds, int limit) {
    Pass pass;
    if (wallSeconds > 0.0 && std::isfinite(wallSeconds)) banked_ += Snapped(wallSeconds);
    const double most = kMaxStepsPerPass * kStep;
    if (banked_ > most + kSlack) {
        pass.dropped = banked_ - most;
        banked_ = most;
    }
    const int allowed = std::clamp(limit, 0, kMaxStepsPerPass);
    while (pass.steps < allowed && banked_ + kSlack >= kStep) {
        banked_ = std::max(0.0, banked_ - kStep);
        ++pass.steps;
    }
    pass.blend = static_cast<float>(std::clamp(banked_ / kStep, 0.0, 1.0));
    return pass;
}

}  // namespace vortex::app
