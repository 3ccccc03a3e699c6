/*
 * Keeps the state of one press, from which views learn drag distance, release speed and whole
 * wheel steps. FollowPointer calls Begin itself, but relies on the view's moved handler to call
 * Move and its finished handler to call End.
 */
#include "platform/ui/ScrollGesture.h"

#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

namespace vortex {

void ScrollGesture::FollowPointer(const Input& input, double now, const PointerHandlers& view) {
    const Vector2 at = input.PointerPosition();
    // A tap's lift and the next tap can share a frame: the earlier gesture ends first.
    const bool releaseFirst = input.PointerWentUp() && input.ReleaseCameFirst();
    // The finished handler must clear tracking_ here, or the new press below would be ignored.
    if (releaseFirst && tracking_) {
        view.moved(input.ReleasePosition());
        view.finished();
    }
    if (input.PointerWentDownAnywhere() && !tracking_ && view.takes(at)) {
        Begin(at.x, now);
        view.began();
    }
    if (!tracking_) return;
    // A pointer no longer held also ends the gesture, even without a lift reported this frame.
    const bool ends = (input.PointerWentUp() && !releaseFirst) || !input.PointerHeld();
    view.moved(ends ? input.ReleasePosition() : at);
    if (ends) view.finished();
}

void ScrollGesture::Begin(float x, double now) {
    tracking_ = true;
    dragging_ = false;
    startX_ = lastX_ = x;
    sampleCount_ = 0;
    nextSample_ = 0;
    samples_[nextSample_] = {now, x};
    nextSample_ = (nextSample_ + 1) % kSamples;
    sampleCount_ = 1;
}

bool ScrollGesture::Move(float x, double now, float threshold) {
    if (!tracking_) return false;
    lastX_ = x;
    samples_[nextSample_] = {now, x};
    nextSample_ = (nextSample_ + 1) % kSamples;
    sampleCount_ = std::min(sampleCount_ + 1, kSamples);
    if (dragging_ || std::fabs(Delta()) <= threshold) return false;
    dragging_ = true;
    return true;
}

// Averages from the newest sample back to the first one at least 0.1 s older: 400 to 340 pixels in
// 0.1 s gives -600. At 240 frames per second the 16 samples span only 0.0625 s.
float ScrollGesture::Velocity() const {
    if (sampleCount_ < 2) return 0.0f;
    const Sample& newest = samples_[(nextSample_ + kSamples - 1) % kSamples];
    // The oldest sample still inside the window (or the one just before it, so that a slow frame
    // rate still has two samples to measure between).
    const Sample* oldest = nullptr;
    for (std::size_t k = 2; k <= sampleCount_; ++k) {
        const Sample& s = samples_[(nextSample_ + kSamples - k) % kSamples];
        oldest = &s;
        if (newest.time - s.time >= kVelocityWindow) break;
    }
    const double span = newest.time - oldest->time;
    if (span <= 1e-6) return 0.0f;
    return static_cast<float>((newest.x - oldest->x) / span);
}

// For a range of 0 to 1000 and a limit of 320, raw 1300 gives 1100 and raw 3000 gives 1320.
float ScrollGesture::RubberBand(float raw, float low, float high, float limit) {
    if (high < low) high = low;
    if (raw < low) return low - std::min((low - raw) / 3.0f, limit);
    if (raw > high) return high + std::min((raw - high) / 3.0f, limit);
    return raw;
}

float ScrollGesture::EaseOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}

// Truncates toward zero and keeps the signed remainder: three turns of 0.4 return 0, 0 and 1,
// leaving 0.2.
int ScrollGesture::WheelSteps(float notches) {
    wheelNotches_ += notches;
    const int steps = static_cast<int>(wheelNotches_);
    wheelNotches_ -= static_cast<float>(steps);
    return steps;
}

}  // namespace vortex
