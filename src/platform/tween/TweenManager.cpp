/*
 * Holds the tweens in reusable slots and advances them once per Step. Create checks the arguments
 * and fills a slot; the start value of a transform tween is read only when its delay is over. Each
 * step then turns elapsed time into loop ends and an eased progress, which Apply writes to the
 * object or hands to a setter. Ending a tween only marks it, and ReleaseEnded frees the marked
 * slots later, outside the loop over running_, because callbacks may start or kill tweens while
 * that loop runs.
 */
#include "platform/tween/TweenManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vortex {
namespace {

// Frame steps summed in floating point land a hair short of round durations (50 steps of 1/50 s
// make 0.99999998 s); a loop this close to its end counts as ended, so it never takes an extra frame.
constexpr double kTimeTolerance = 1e-6;

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A negative, infinite or NaN step counts as no time. The step still runs, so tweens of no length
// complete even then.
float SanitiseStep(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

// The eased value of a or b, landing on either exactly at the ends; in between (and beyond, for
// overshooting eases) the straight line through them.
Vector3 Interpolate(Vector3 a, Vector3 b, float e) {
    if (e == 0.0f) return a;
    if (e == 1.0f) return b;
    return a + (b - a) * e;
}

// The shorter arc from a to b; outside [0, 1] the arc is followed further so Back and Elastic
// eases overshoot a rotation as they do a position.
Quaternion Interpolate(Quaternion a, Quaternion b, float e) {
    if (e == 0.0f) return a;
    if (e == 1.0f) return b;
    if (e > 0.0f && e < 1.0f) return Quaternion::Slerp(a, b, e);
    // The turn that leads from a to b, seen in a's own frame, which is why it is multiplied onto
    // the right of a below.
    Quaternion d = (a.Inverse() * b).Normalized();
    // q and -q are the same rotation; the one with w not negative describes the shorter arc.
    if (d.w < 0.0f) d = {-d.x, -d.y, -d.z, -d.w};
    const float sinHalf = std::sqrt(std::max(0.0f, 1.0f - d.w * d.w));
    // With almost no turn between a and b the axis would come from a division by nearly zero, so a
    // stands for the whole arc.
    if (sinHalf < 1e-6f) return a;
    const float angle = 2.0f * std::acos(Clamp(d.w, -1.0f, 1.0f)) * kRad2Deg;
    const Vector3 axis(d.x / sinHalf, d.y / sinHalf, d.z / sinHalf);
    // An e of 1.1 on a 90 degree arc turns 99 degrees from a, 9 past b.
    return (a * Quaternion::AngleAxis(angle * e, axis)).Normalized();
}

}  // namespace

TweenHandle TweenManager::Move(GameObject& object, Vector3 target, float seconds) {
    return Create(Kind::Move, &object, target, seconds, "Move");
}

TweenHandle TweenManager::MoveLocal(GameObject& object, Vector3 target, float seconds) {
    return Create(Kind::MoveLocal, &object, target, seconds, "MoveLocal");
}

TweenHandle TweenManager::Scale(GameObject& object, Vector3 target, float seconds) {
    return Create(Kind::Scale, &object, target, seconds, "Scale");
}

TweenHandle TweenManager::ScaleX(GameObject& object, float target, float seconds) {
    return Create(Kind::ScaleX, &object, Vector3(target, 0.0f, 0.0f), seconds, "ScaleX");
}

TweenHandle TweenManager::Rotate(GameObject& object, Vector3 targetDegrees, float seconds, RotateMode mode) {
    TweenHandle handle = Create(Kind::Rotate, &object, targetDegrees, seconds, "Rotate");
    // Setting the mode after Create is early enough, as it is first read when a step takes the
    // start value. If Create refused the tween, the handle is empty and Find gives null.
    if (Record* record = Find(handle)) record->rotateMode = mode;
    return handle;
}

TweenHandle TweenManager::RotateLocal(GameObject& object, Vector3 targetDegrees, float seconds, RotateMode mode) {
    TweenHandle handle = Create(Kind::RotateLocal, &object, targetDegrees, seconds, "RotateLocal");
    if (Record* record = Find(handle)) record->rotateMode = mode;
    return handle;
}

TweenHandle TweenManager::Number(float from, float to, float seconds, std::function<void(float)> setter,
                                 GameObject* owner) {
    if (!setter) {
        Warn("Number needs a setter; not started");
        return {};
    }
    if (!std::isfinite(from)) {
        Warn("Number start " + std::to_string(from) + " is not a number; not started");
        return {};
    }
    TweenHandle handle = Create(Kind::Number, owner, Vector3(to, 0.0f, 0.0f), seconds, "Number");
    if (Record* record = Find(handle)) {
        // The start is given here rather than read from an object; TakeStartValue leaves it alone
        // even when the tween has an owner.
        record->from = Vector3(from, 0.0f, 0.0f);
        record->setNumber = std::move(setter);
    }
    return handle;
}

TweenHandle TweenManager::Vector(Vector3 from, Vector3 to, float seconds, std::function<void(Vector3)> setter,
                                 GameObject* owner) {
    if (!setter) {
        Warn("Vector needs a setter; not started");
        return {};
    }
    if (!IsFinite(from)) {
        Warn("Vector start is not a point; not started");
        return {};
    }
    TweenHandle handle = Create(Kind::Vector, owner, to, seconds, "Vector");
    if (Record* record = Find(handle)) {
        record->from = from;
        record->setVector = std::move(setter);
    }
    return handle;
}

// Shared by all the starting methods. A destroyed target or a target value that is not finite
// yields an empty handle, while a bad duration only becomes 0. Nothing is applied to the object
// here; the first value is written by a step.
TweenHandle TweenManager::Create(Kind kind, GameObject* target, Vector3 to, float seconds, std::string_view what) {
    if (target && target->IsDestroyed()) {
        Warn("" + std::string(what) + " on destroyed object '" + target->Name() + "'; not started");
        return {};
    }
    if (!IsFinite(to)) {
        Warn("" + std::string(what) + " target is not a number; not started");
        return {};
    }
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Warn("" + std::string(what) + " duration " + std::to_string(seconds) +
             " is not a time; it completes at the next step");
        seconds = 0.0f;
    }
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    }
    // A reused slot was reset to defaults by ReleaseEnded, so only the fields that differ are set.
    // Its generation is kept, since that is what tells the new handle from older ones.
    Record& record = records_[slot];
    record.alive = true;
    record.kind = kind;
    record.ease = defaultEase_;
    record.duration = seconds;
    record.target = target;
    record.targetGeneration = target ? target->Generation() : 0;
    record.to = to;
    running_.push_back(slot);
    ++activeCount_;
    return TweenHandle(this, slot, record.generation);
}

TweenManager::Record* TweenManager::Find(TweenHandle handle) {
    return const_cast<Record*>(static_cast<const TweenManager*>(this)->Find(handle));
}

const TweenManager::Record* TweenManager::Find(TweenHandle handle) const {
    // The manager is compared first, as a slot number means something only in the manager that
    // gave it out. The generation then rejects a handle whose slot has since been freed, even if a
    // new tween lives there.
    if (handle.manager_ != this || handle.slot_ >= records_.size()) return nullptr;
    const Record& record = records_[handle.slot_];
    return record.alive && record.generation == handle.generation_ ? &record : nullptr;
}

bool TweenManager::IsTargetAlive(const Record& record) const {
    // A tween without an object has nothing to outlive. For the others the generation must match
    // too, because a pool can hand out the same object again at the same address.
    return !record.target ||
           (!record.target->IsDestroyed() && record.target->Generation() == record.targetGeneration);
}

void TweenManager::Step(float scaledSeconds, float realSeconds) {
    scaledSeconds = SanitiseStep(scaledSeconds);
    realSeconds = SanitiseStep(realSeconds);
    stepping_ = true;
    // Tweens started by callbacks are appended behind count and first move in the next step;
    // ended ones stay in place (marked) until the loop is over, so the indices hold.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& record = records_[running_[i]];
        // A callback earlier in this same step may have ended this tween, so alive is checked here
        // for each one.
        if (record.alive) Advance(record, record.unscaled ? realSeconds : scaledSeconds);
    }
    stepping_ = false;
    ReleaseEnded();
}

// Moves one tween by one step: waits out the delay, closes every loop the time reaches, then
// applies the position inside the current loop. The record stays in place throughout, even when
// callbacks start other tweens.
void TweenManager::Advance(Record& record, float seconds) {
    if (!IsTargetAlive(record)) {
        End(record);
        return;
    }
    if (!record.started) {
        if (record.delayLeft > 0.0f) {
            record.delayLeft -= seconds;
            if (record.delayLeft > kTimeTolerance) return;
            // With 0.01 s of delay left and a step of 0.016 s, the tween starts in this step and
            // plays 0.006 s.
            seconds = std::max(0.0f, -record.delayLeft);  // the part of the step beyond the delay plays
            record.delayLeft = 0.0f;
        }
        // Read after the delay, so a move begins where the object is by then, not where it was
        // when the tween was created.
        TakeStartValue(record);
        record.started = true;
    }
    record.elapsed += seconds;

    for (;;) {
        const bool instant = record.duration <= 0.0f;
        if (!instant) {
            const double duration = record.duration;
            if (record.elapsed < duration - kTimeTolerance) break;
            // A long step over many short loops: without a per-loop callback to call, skip to the
            // last loop the step reaches (keeping a yoyo's direction right).
            if (!record.onStepComplete && record.elapsed >= 2.0 * duration) {
                // With 0.5 s loops and 1.7 s elapsed, skip is 2: two loops are counted unseen, 0.7
                // s remain, the third loop ends below and 0.2 s go into the fourth. A limited
                // count caps the skip so that the last loop still ends below.
                int skip = static_cast<int>(record.elapsed / duration) - 1;
                if (record.loops >= 0) skip = std::min(skip, record.loops - record.loopsDone - 1);
                if (skip > 0) {
                    record.loopsDone += skip;
                    record.elapsed -= skip * duration;
                }
            }
        }

        // This loop ends: its last value first, then the callbacks.
        const bool backwards = record.loopType == LoopType::Yoyo && record.loopsDone % 2 == 1;
        Apply(record, backwards ? 0.0f : 1.0f);
        ++record.loopsDone;
        const bool last = record.loops >= 0 && record.loopsDone >= record.loops;
        // Ended before the callbacks run, so inside them IsActive() is false and the tween's own
        // handle is already stale. A Kill from the last step callback therefore does not hold back
        // onComplete.
        if (last) End(record);
        if (record.onStepComplete) {
            // Moved out while it runs: it may replace itself through the handle.
            std::function<void()> callback = std::move(record.onStepComplete);
            record.onStepComplete = nullptr;
            callback();
            // Put back for the next loop, unless the callback set a new one through the handle;
            // then the new one stays.
            if (!record.onStepComplete) record.onStepComplete = std::move(callback);
        }
        if (last) {
            if (record.onComplete) {
                std::function<void()> callback = std::move(record.onComplete);
                record.onComplete = nullptr;
                callback();
            }
            return;
        }
        if (!record.alive) return;  // killed by its own callback
        // The callback may have destroyed the object or returned it to its pool, and another loop
        // would write to it.
        if (!IsTargetAlive(record)) {
            End(record);
            return;
        }
        if (instant) {
            // An endless loop of no length plays one loop a step and rests on its end value.
            record.elapsed = 0.0;
            // A limited count goes round again at once, so a tween of no length with three loops
            // plays all three in one step, each with its step callback.
            if (record.loops < 0) return;
            continue;
        }
        // The time beyond the loop's end carries into the next one, which keeps long runs on time.
        // A loop closed within the tolerance would leave a tiny negative rest, hence the floor of
        // 0.
        record.elapsed = std::max(0.0, record.elapsed - record.duration);
    }

    // A tween of no length leaves the loop above only by returning, so the duration divided by
    // here is above 0.
    const float progress = static_cast<float>(record.elapsed / record.duration);
    const bool backwards = record.loopType == LoopType::Yoyo && record.loopsDone % 2 == 1;
    // The way back runs the same curve in reverse: a quarter into a backward loop, the ease is
    // evaluated at 0.75.
    Apply(record, EvaluateEase(record.ease, backwards ? 1.0f - progress : progress));
}

void TweenManager::TakeStartValue(Record& record) {
    if (!record.target) return;  // numbers and vectors were given their start
    Transform& transform = record.target->transform();
    switch (record.kind) {
        case Kind::Move: record.from = transform.Position(); break;
        case Kind::MoveLocal: record.from = transform.LocalPosition(); break;
        case Kind::Scale:
        case Kind::ScaleX: record.from = transform.LocalScale(); break;
        case Kind::Rotate:
        case Kind::RotateLocal: {
            const bool world = record.kind == Kind::Rotate;
            if (record.rotateMode == RotateMode::Fast) {
                record.fromRotation = world ? transform.Rotation() : transform.LocalRotation();
                // Fast needs both ends as quaternions. Beyond360 keeps the angles instead, since 0
                // and 360 degrees would be the same quaternion and no turn would be left.
                record.toRotation = Quaternion::Euler(record.to);
            } else {
                record.from = world ? transform.EulerAngles() : transform.LocalEulerAngles();
            }
            break;
        }
        case Kind::Number:
        case Kind::Vector: break;
    }
}

void TweenManager::Apply(Record& record, float eased) {
    switch (record.kind) {
        case Kind::Number:
            record.setNumber(eased == 1.0f ? record.to.x : Interpolate(record.from, record.to, eased).x);
            return;
        case Kind::Vector: record.setVector(Interpolate(record.from, record.to, eased)); return;
        default: break;
    }
    // The remaining kinds are created from an object reference, so target is not null, and Advance
    // has checked that it is still the same spawn.
    Transform& transform = record.target->transform();
    switch (record.kind) {
        case Kind::Move: transform.SetPosition(Interpolate(record.from, record.to, eased)); break;
        case Kind::MoveLocal: transform.SetLocalPosition(Interpolate(record.from, record.to, eased)); break;
        case Kind::Scale: transform.SetLocalScale(Interpolate(record.from, record.to, eased)); break;
        case Kind::ScaleX: {
            // The current scale is read each time and only x replaced, so y and z keep whatever
            // else changed them meanwhile.
            Vector3 scale = transform.LocalScale();
            scale.x = Interpolate(record.from, record.to, eased).x;
            transform.SetLocalScale(scale);
            break;
        }
        case Kind::Rotate:
        case Kind::RotateLocal: {
            const Quaternion rotation = record.rotateMode == RotateMode::Fast
                                            ? Interpolate(record.fromRotation, record.toRotation, eased)
                                            : Quaternion::Euler(Interpolate(record.from, record.to, eased));
            if (record.kind == Kind::Rotate) {
                transform.SetRotation(rotation);
            } else {
                transform.SetLocalRotation(rotation);
            }
            break;
        }
        case Kind::Number:
        case Kind::Vector: break;
    }
}

void TweenManager::End(Record& record) {
    // Ending twice has no effect, which keeps activeCount_ right when a callback kills a tween
    // that has already ended.
    if (!record.alive) return;
    record.alive = false;
    --activeCount_;
    hasEnded_ = true;
    // During a step the function being run may belong to this very record, and clearing it would
    // destroy its captures under it. ReleaseEnded drops them after the step.
    if (!stepping_) {
        // No tween callback can be running outside a step, so the captures can go now.
        record.onComplete = nullptr;
        record.onStepComplete = nullptr;
        record.setNumber = nullptr;
        record.setVector = nullptr;
    }
}

// Closes the gaps in running_ while keeping its order: with slots 4, 7, 2 and 7 ended, the list
// becomes 4, 2 and slot 7 joins the free list.
void TweenManager::ReleaseEnded() {
    if (!hasEnded_) return;
    hasEnded_ = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < running_.size(); ++i) {
        const std::uint32_t slot = running_[i];
        Record& record = records_[slot];
        if (record.alive) {
            running_[kept++] = slot;
            continue;
        }
        // The generation outlives the reset and grows by one, so handles to the ended tween no
        // longer match once the slot is reused.
        const std::uint32_t generation = record.generation + 1;
        record = Record{};
        record.generation = generation;
        freeSlots_.push_back(slot);
    }
    running_.resize(kept);
}

void TweenManager::Kill(TweenHandle handle) {
    if (Record* record = Find(handle)) End(*record);
}

int TweenManager::KillTweensOf(const GameObject& object) {
    int killed = 0;
    for (std::size_t i = 0; i < running_.size(); ++i) {
        Record& record = records_[running_[i]];
        // Only the address is compared, so a tween left from an earlier spawn of the same object
        // is ended and counted too. The slots are freed at the end of the next step, or of the one
        // now running.
        if (record.alive && record.target == &object) {
            End(record);
            ++killed;
        }
    }
    return killed;
}

void TweenManager::KillAll() {
    for (std::size_t i = 0; i < running_.size(); ++i) End(records_[running_[i]]);
    // Within a step the slots must wait, as Step is still walking running_ by index; it releases
    // them itself when it is done.
    if (!stepping_) ReleaseEnded();
}

void TweenManager::Warn(std::string_view what) const {
    if (log_) log_->Write(LogSeverity::Warning, "tween", what);
}

}  // namespace vortex
