// The sideways drag of a scroll view (the world carousel, the level pages): where the press began,
// whether it has moved far enough to be a drag rather than a tap on a card, and how fast the finger
// was going over the last tenth of a second when it let go, which decides a flick. Also the small
// shared motions of scroll views: the rubber band past the ends and the ease onto a resting place.
#pragma once

#include "platform/math/Vector2.h"

#include <array>
#include <cstddef>
#include <functional>

namespace vortex {

class Input;

class ScrollGesture {
public:
    /// Seconds of pointer history the release velocity is measured over.
    static constexpr double kVelocityWindow = 0.1;

    /// A press at x (reference pixels) at now (real seconds) starts tracking.
    void Begin(float x, double now);
    /// The pointer is at x; returns true in the call in which the press became a drag (moved more
    /// than threshold pixels sideways from where it began).
    bool Move(float x, double now, float threshold);
    /// Stops tracking (release, or a scroll view taking over).
    void End() { tracking_ = dragging_ = false; }

    /// What a scroll view does when the pointer acts on its gesture.
    struct PointerHandlers {
        /// Whether a press at this point (reference pixels) is the view's to track.
        std::function<bool(Vector2)> takes;
        /// A gesture began (Begin has run).
        std::function<void()> began;
        /// The tracked pointer is at this point: move the gesture (Move) and the view.
        std::function<void(Vector2)> moved;
        /// The pointer lifted: end the gesture (End) and let the view settle.
        std::function<void()> finished;
    };
    /// This frame's pointer, the same for every scroll view: a lift that came before this frame's
    /// press ends the earlier gesture first, a press the view takes begins a gesture, and a tracked
    /// gesture follows the pointer and ends on its lift. now is real seconds.
    void FollowPointer(const Input& input, double now, const PointerHandlers& view);

    bool Tracking() const { return tracking_; }
    bool Dragging() const { return dragging_; }
    /// Pixels the pointer moved sideways since the press (positive: right).
    float Delta() const { return lastX_ - startX_; }
    /// Pointer speed over the last kVelocityWindow seconds, pixels per second (positive: right);
    /// 0 when there is not enough history.
    float Velocity() const;

    /// Whole steps (cards, pages) for a wheel turn of notches; touchpads send fractions of a notch,
    /// which add up across calls.
    int WheelSteps(float notches);

    /// Offset shown for a raw offset: inside [low, high] unchanged, beyond it a third of the
    /// excess, never more than limit past the end.
    static float RubberBand(float raw, float low, float high, float limit);
    /// Ease-out cubic, t from 0 to 1.
    static float EaseOut(float t);

private:
    struct Sample {
        double time;
        float x;
    };
    static constexpr std::size_t kSamples = 16;

    std::array<Sample, kSamples> samples_{};
    std::size_t sampleCount_ = 0;
    std::size_t nextSample_ = 0;
    bool tracking_ = false;
    bool dragging_ = false;
    float startX_ = 0.0f;
    float lastX_ = 0.0f;
    float wheelNotches_ = 0.0f;
};

}  // namespace vortex
