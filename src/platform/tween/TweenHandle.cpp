/*
 * Forwards each call on a handle to the tween it names. Every setter looks the record up again
 * through the manager's Find, so an empty or stale handle changes nothing, and it returns a copy
 * of the handle so that calls can be chained. The record is written directly, so a new value
 * counts from the next time the manager reads it.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/tween/TweenManager.h"

#include <cmath>
#include <string>

namespace vortex {

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (auto* record = manager_ ? manager_->Find(*this) : nullptr) record->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
    auto* record = manager_ ? manager_->Find(*this) : nullptr;
    if (!record) return *this;
    // Both 0 and anything below -1 become a single play, since the manager treats every negative
    // count as endless.
    if (count == 0 || count < -1) {
        manager_->Warn("tween: loop count " + std::to_string(count) + " is neither positive nor -1; playing once");
        count = 1;
    }
    record->loops = count;
    record->loopType = type;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    auto* record = manager_ ? manager_->Find(*this) : nullptr;
    if (!record) return *this;
    // Once started, the tween has taken its start value and the manager no longer looks at
    // delayLeft.
    if (record->started) {
        manager_->Warn("tween: a delay was set after the tween started; ignored");
        return *this;
    }
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        manager_->Warn("tween: delay " + std::to_string(seconds) + " is not a time; no delay");
        seconds = 0.0f;
    }
    record->delayLeft = seconds;
    return *this;
}

TweenHandle TweenHandle::SetUnscaled(bool unscaled) const {
    if (auto* record = manager_ ? manager_->Find(*this) : nullptr) record->unscaled = unscaled;
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (auto* record = manager_ ? manager_->Find(*this) : nullptr) record->onComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnStepComplete(std::function<void()> callback) const {
    if (auto* record = manager_ ? manager_->Find(*this) : nullptr) record->onStepComplete = std::move(callback);
    return *this;
}

void TweenHandle::Kill() const {
    if (manager_) manager_->Kill(*this);
}

bool TweenHandle::IsActive() const {
    const auto* record = manager_ ? static_cast<const TweenManager*>(manager_)->Find(*this) : nullptr;
    // The target is checked as well, because the record of a destroyed or respawned object stays
    // alive until a step reaches it.
    return record && manager_->IsTargetAlive(*record);
}

}  // namespace vortex
