/*
 * Moves a row of cards by a single offset, which Place turns into card positions and, with
 * occlusion on, active states. A press puts the motion to Rest and drags the offset directly; its
 * release either starts Coasting, which decays into Snapping, or goes straight to Snapping, which
 * ends at Rest on a card. Wheel and focus input start a snap through ScrollTo, and like the
 * animation they wait until no press is tracked.
 */
#include "platform/ui/SnapCarousel.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"

#include <algorithm>
#include <cmath>

namespace vortex {

void SnapCarousel::AddItem(GameObject& item) {
    item.transform().SetParent(&transform(), false);
    items_.push_back(&item);
    Place();
}

GameObject* SnapCarousel::Item(int index) const {
    return index >= 0 && index < ItemCount() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

float SnapCarousel::MaxOffset() const {
    return items_.empty() ? 0.0f : static_cast<float>(ItemCount() - 1) * std::max(0.0f, itemSpacing);
}

float SnapCarousel::ClampedOffsetOf(int index) const {
    return items_.empty() ? 0.0f : static_cast<float>(std::clamp(index, 0, ItemCount() - 1)) * itemSpacing;
}

namespace {

int NearestIndex(float offset, float spacing, int count) {
    if (count <= 0 || spacing <= 0.0f) return 0;
    return std::clamp(static_cast<int>(std::lround(offset / spacing)), 0, count - 1);
}

}  // namespace

int SnapCarousel::CurrentIndex() const { return NearestIndex(offset_, itemSpacing, ItemCount()); }

int SnapCarousel::TargetIndex() const {
    switch (motion_) {
        case Motion::Snapping: return NearestIndex(snapTarget_, itemSpacing, ItemCount());
        // Exponential decay leaves velocity divided by decay still to travel: 1680 pixels per
        // second at decay 4 covers 420 more, one card at the default spacing. The 0.01 floor must
        // match the one in Animate, or the prediction drifts from the motion.
        case Motion::Coasting: return NearestIndex(offset_ + velocity_ / std::max(flickDecay, 0.01f), itemSpacing, ItemCount());
        case Motion::Rest: break;
    }
    return CurrentIndex();
}

// Drops the press, the speed and any slide together; whichever survived would move the row off the
// chosen card in a later Update.
void SnapCarousel::SnapTo(int index) {
    gesture_.End();
    motion_ = Motion::Rest;
    velocity_ = 0.0f;
    offset_ = ClampedOffsetOf(index);
    Place();
}

void SnapCarousel::ScrollTo(int index) {
    gesture_.End();
    StartSnap(ClampedOffsetOf(index));
}

// Only sets up the slide, which Animate carries out, unless the distance is negligible or
// snapSeconds is not positive; then the row lands at once.
void SnapCarousel::StartSnap(float target) {
    velocity_ = 0.0f;
    snapTarget_ = target;
    if (std::fabs(target - offset_) < 0.01f || snapSeconds <= 0.0f) {
        offset_ = target;
        motion_ = Motion::Rest;
        Place();
        return;
    }
    snapFrom_ = offset_;
    snapElapsed_ = 0.0f;
    motion_ = Motion::Snapping;
}

void SnapCarousel::SetOcclusion(bool on) {
    occlusion_ = on;
    // Place leaves active states alone once occlusion is off, so hidden cards have to be switched
    // back on here.
    if (!on) {
        for (GameObject* item : items_) item->SetActive(true);
    }
    Place();
}

bool SnapCarousel::ViewportContains(Vector2 screen) const {
    const Vector3 centre = transform().Position();
    const Vector3 scale = transform().LossyScale();
    return std::fabs(screen.x - centre.x) <= viewportWidth * std::fabs(scale.x) * 0.5f &&
           std::fabs(screen.y - centre.y) <= viewportHeight * std::fabs(scale.y) * 0.5f;
}

// Climbs from the object through its parents and stops at the carousel itself, so a button nested
// deep in a card still finds that card.
int SnapCarousel::IndexOfItemHolding(const GameObject& object) const {
    for (const Transform* t = &object.transform(); t != nullptr && t != &transform(); t = t->Parent()) {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (&items_[i]->transform() == t) return static_cast<int>(i);
        }
    }
    return -1;
}

void SnapCarousel::Update() {
    FollowPointer();
    if (!gesture_.Tracking()) {
        FollowWheel();
        FollowFocus();
        Animate(engine().time.UnscaledDeltaTime());
    }
    Place();
}

void SnapCarousel::FollowPointer() {
    UIEventSystem& ui = engine().ui;
    gesture_.FollowPointer(engine().input, engine().time.RealTime(),
                           {[&](Vector2 at) { return ViewportContains(at) && ui.ReachesView(*this, at); },
                            [&] {
                                // A finger on a coasting row stops it; that touch is not also a tap on a card.
                                if (motion_ == Motion::Coasting) ui.CancelPress();
                                // The motion is checked for coasting above before it is reset
                                // here. A press during a snap also stops the row, but keeps its
                                // tap.
                                offsetAtPress_ = offset_;
                                motion_ = Motion::Rest;
                                velocity_ = 0.0f;
                            },
                            [&](Vector2 at) { TrackPointer(at); }, [&] { FinishGesture(); }});
}

void SnapCarousel::TrackPointer(Vector2 at) {
    if (gesture_.Move(at.x, engine().time.RealTime(), engine().ui.dragThreshold)) engine().ui.CancelPress();
    if (gesture_.Dragging()) {
        offset_ = ScrollGesture::RubberBand(offsetAtPress_ - gesture_.Delta(), 0.0f, MaxOffset(), viewportWidth * 0.25f);
    }
}

void SnapCarousel::FinishGesture() {
    const bool dragged = gesture_.Dragging();
    // The sign flips because the offset grows as the finger moves left: a finger at -900 gives the
    // row +900. A release at snapSpeed or slower, or a tap, settles on the nearest card instead.
    const float speed = std::clamp(-gesture_.Velocity(), -maxFlickSpeed, maxFlickSpeed);
    gesture_.End();
    if (dragged && std::fabs(speed) > snapSpeed) {
        velocity_ = speed;
        motion_ = Motion::Coasting;
    } else {
        StartSnap(ClampedOffsetOf(CurrentIndex()));
    }
}

void SnapCarousel::FollowWheel() {
    Input& input = engine().input;
    const float notches = input.WheelDelta();
    const Vector2 at = input.PointerPosition();
    if (notches == 0.0f || !ViewportContains(at) || !engine().ui.ReachesView(*this, at)) return;
    // A card per whole notch.
    const int steps = gesture_.WheelSteps(notches);
    if (steps != 0) ScrollTo(TargetIndex() - steps);
}

void SnapCarousel::FollowFocus() {
    const UIButton* focus = engine().ui.Focused();
    if (focus == lastFocus_) return;
    lastFocus_ = focus;
    if (focus == nullptr) return;
    const int index = IndexOfItemHolding(focus->gameObject());
    // While coasting, the row snaps even if it was already heading for this card, so focus cuts
    // the inertia short.
    if (index >= 0 && (index != TargetIndex() || motion_ == Motion::Coasting)) ScrollTo(index);
}

void SnapCarousel::Animate(float dt) {
    if (motion_ == Motion::Coasting) {
        offset_ += velocity_ * dt;
        // The exponential makes the slowdown depend on elapsed time, not on frame count; at decay
        // 4 a frame of 1/60 s keeps about 94% of the speed.
        velocity_ *= std::exp(-std::max(flickDecay, 0.01f) * dt);
        if (offset_ < 0.0f || offset_ > MaxOffset()) {
            // Past an end the row gives a little and comes back inside.
            offset_ = ScrollGesture::RubberBand(offset_, 0.0f, MaxOffset(), viewportWidth * 0.25f);
            // CurrentIndex clamps to the row, so this picks the end card that was overshot.
            StartSnap(ClampedOffsetOf(CurrentIndex()));
        } else if (std::fabs(velocity_) < snapSpeed) {
            // TargetIndex adds the distance still to coast: at offset 180 and speed 240 with decay
            // 4, it looks at 240 and picks card 1, although card 0 is nearer. It is evaluated
            // before StartSnap clears the velocity it needs.
            StartSnap(ClampedOffsetOf(TargetIndex()));
        }
        return;
    }
    if (motion_ == Motion::Snapping) {
        snapElapsed_ += dt;
        const float t = snapSeconds > 0.0f ? snapElapsed_ / snapSeconds : 1.0f;
        offset_ = snapFrom_ + (snapTarget_ - snapFrom_) * ScrollGesture::EaseOut(t);
        if (t >= 1.0f) {
            offset_ = snapTarget_;
            motion_ = Motion::Rest;
        }
    }
}

void SnapCarousel::Place() {
    const float half = (itemWidth > 0.0f ? itemWidth : itemSpacing) * 0.5f;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        GameObject& item = *items_[i];
        Vector3 local = item.transform().LocalPosition();
        local.x = static_cast<float>(i) * itemSpacing - offset_;
        item.transform().SetLocalPosition(local);
        if (!occlusion_) continue;
        // A card stays on while any part of it is inside the widened viewport. With default sizes
        // at offset 0, card 2 has its near edge at 630, under 640, and stays on; card 3 at 1050
        // goes off.
        const bool near = std::fabs(local.x) - half < viewportWidth * 0.5f + occlusionMargin;
        if (item.ActiveSelf() != near) item.SetActive(near);
    }
}

}  // namespace vortex
