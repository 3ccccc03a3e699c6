// Runs the scene's tweens: star and gem flights, spinning enemies and holes, health bars shrinking,
// panels sliding in, numbers such as a boss's fade counting up. Each tween moves one value of a
// scene object (or a number handed to a setter) from where it is to a target over a duration, bent
// by an ease, optionally delayed and looped, on scaled or real time. The engine steps every tween
// once per frame (after routines) and kills them all when the scene unloads.
//
// Lifetimes: a tween holds its object together with the object's spawn generation. When the object
// is destroyed or handed out again by its pool, the tween ends silently; a switched-off object keeps
// its tweens. Callbacks may start and kill tweens, their own included: a tween started during a step
// first moves in the next step, and killed tweens leave the list only after the step.
#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

namespace vortex {

class GameObject;
class Log;

class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Where bad arguments are reported; without a log they are corrected silently.
    void SetLog(Log* log) { log_ = log; }

    /// Ease of every tween that does not set its own; OutQuad unless changed.
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    Ease DefaultEase() const { return defaultEase_; }

    /// Moves the object's world position to target over seconds.
    TweenHandle Move(GameObject& object, Vector3 target, float seconds);
    /// Moves the object's position relative to its parent to target over seconds.
    TweenHandle MoveLocal(GameObject& object, Vector3 target, float seconds);
    /// Scales the object's local scale to target over seconds.
    TweenHandle Scale(GameObject& object, Vector3 target, float seconds);
    /// Scales the object's local scale to the same factor on every axis.
    TweenHandle Scale(GameObject& object, float target, float seconds) {
        return Scale(object, Vector3(target, target, target), seconds);
    }
    /// Scales only the x of the local scale (health and fuse bars); y and z are left alone.
    TweenHandle ScaleX(GameObject& object, float target, float seconds);
    /// Turns the object's world rotation to Euler angles in degrees.
    TweenHandle Rotate(GameObject& object, Vector3 targetDegrees, float seconds, RotateMode mode = RotateMode::Fast);
    /// Turns the object's rotation relative to its parent to Euler angles in degrees.
    TweenHandle RotateLocal(GameObject& object, Vector3 targetDegrees, float seconds,
                            RotateMode mode = RotateMode::Fast);
    /// Runs a number from from to to, handing each step's value to setter. With an owner the tween
    /// ends with that object (destroyed or respawned) and is found by KillTweensOf.
    TweenHandle Number(float from, float to, float seconds, std::function<void(float)> setter,
                       GameObject* owner = nullptr);
    /// The same for a vector value (an interface element's anchored position, say).
    TweenHandle Vector(Vector3 from, Vector3 to, float seconds, std::function<void(Vector3)> setter,
                       GameObject* owner = nullptr);

    /// The frame's tween step: scaled and real frame time in seconds (usually 1/60).
    void Step(float scaledSeconds, float realSeconds);

    /// Ends one tween without callbacks (a stale handle is ignored).
    void Kill(TweenHandle handle);
    /// Ends every tween of the object (its transform tweens and the numbers it owns), without
    /// callbacks. Returns how many ended.
    int KillTweensOf(const GameObject& object);
    /// Ends every tween without callbacks (the scene is being unloaded).
    void KillAll();

    /// Tweens running or waiting out their delay.
    int ActiveCount() const { return activeCount_; }

private:
    friend class TweenHandle;

    enum class Kind : std::uint8_t { Move, MoveLocal, Scale, ScaleX, Rotate, RotateLocal, Number, Vector };

    struct Record {
        std::uint32_t generation = 0;  // bumped each time the slot is freed
        bool alive = false;
        bool started = false;          // start value taken (the delay is over)
        bool unscaled = false;
        Kind kind = Kind::Move;
        RotateMode rotateMode = RotateMode::Fast;
        LoopType loopType = LoopType::Restart;
        Ease ease = Ease::OutQuad;
        int loops = 1;                 // -1 for ever
        int loopsDone = 0;
        float duration = 0.0f;         // seconds per loop
        float delayLeft = 0.0f;        // seconds
        double elapsed = 0.0;          // seconds into the current loop
        GameObject* target = nullptr;
        std::uint32_t targetGeneration = 0;
        Vector3 from;
        Vector3 to;
        Quaternion fromRotation;
        Quaternion toRotation;
        std::function<void(float)> setNumber;
        std::function<void(Vector3)> setVector;
        std::function<void()> onComplete;
        std::function<void()> onStepComplete;
    };

    TweenHandle Create(Kind kind, GameObject* target, Vector3 to, float seconds, std::string_view what);
    Record* Find(TweenHandle handle);
    const Record* Find(TweenHandle handle) const;
    bool IsTargetAlive(const Record& record) const;
    void Advance(Record& record, float seconds);
    void TakeStartValue(Record& record);
    void Apply(Record& record, float easedProgress);
    void End(Record& record);
    // Frees the slots of ended tweens for reuse; only outside a step.
    void ReleaseEnded();
    void Warn(std::string_view what) const;

    // Records live in a deque so a callback that starts tweens never moves the record whose
    // callback is running; slots are reused through the free list.
    std::deque<Record> records_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> running_;  // slots in start order; ended ones are dropped after a step
    int activeCount_ = 0;
    bool stepping_ = false;
    bool hasEnded_ = false;  // some slot in running_ ended and waits to be released
    Ease defaultEase_ = Ease::OutQuad;
    Log* log_ = nullptr;
};

}  // namespace vortex
