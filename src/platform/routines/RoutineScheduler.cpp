/*
 * Keeps each started coroutine in its own heap entry and drives it from Start and Step, which both
 * go through Resume. Resume either records the new wait or, when the routine has finished, thrown
 * or been killed, has Finish destroy the coroutine. Dead entries stay in the list until Compact
 * can remove them outside a step, so the indices Step is using remain valid.
 */
#include "platform/routines/RoutineScheduler.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <string>

namespace vortex {

namespace {
// Fixed steps of 1/60 s do not add up exactly; a wait of 0.1 s must still end after six frames.
constexpr double kTimeSlack = 1e-5;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) {
        if (e->handle) e->handle.destroy();
    }
}

RoutineId RoutineScheduler::Start(Routine routine, RoutineGroup group, const void* owner) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->handle = handle;
    entry->group = group;
    entry->owner = owner;
    // The entry is listed before its first step, so routines started inside that step get later
    // ids and positions. This reference survives the vector growing, because the vector holds only
    // pointers.
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    const RoutineId id{e.id};
    Resume(e);
    return id;
}

void RoutineScheduler::Resume(Entry& entry) {
    ++entry.running;
    entry.handle.resume();
    --entry.running;
    // The promise is still readable here: a finished coroutine stays suspended at its end, and a
    // kill during execution only sets the flag.
    auto& promise = entry.handle.promise();
    if (promise.failure) {
        try {
            std::rethrow_exception(promise.failure);
        } catch (const std::exception& ex) {
            log_->Write(LogSeverity::Error, "RoutineScheduler",
                        std::string("routine ") + std::to_string(entry.id) + " failed: " + ex.what());
        } catch (...) {
            log_->Write(LogSeverity::Error, "RoutineScheduler", "routine " + std::to_string(entry.id) + " failed");
        }
        promise.failure = nullptr;
        entry.killed = true;
    }
    if (entry.handle.done()) entry.killed = true;
    if (entry.killed) {
        if (entry.running == 0) Finish(entry);
        return;
    }
    // Timed waits are measured from the moment of suspension, not from the previous deadline, so a
    // loop of waits gathers each frame's overshoot.
    entry.frameSuspended = time_->FrameCount();
    switch (promise.waitKind) {
        case WaitKind::ScaledTime: entry.until = time_->GameTime() + promise.waitSeconds; break;
        case WaitKind::RealTime: entry.until = time_->RealTime() + promise.waitSeconds; break;
        default: break;
    }
}

void RoutineScheduler::Finish(Entry& entry) {
    if (entry.handle) {
        entry.handle.destroy();
        entry.handle = {};
    }
    entry.killed = true;
}

bool RoutineScheduler::IsWaitOver(const Entry& entry) const {
    // Even a wait of zero seconds, or for a routine that has already ended, lasts until a later
    // frame.
    if (time_->FrameCount() <= entry.frameSuspended) return false;
    const auto& promise = entry.handle.promise();
    switch (promise.waitKind) {
        case WaitKind::None:
        case WaitKind::Frame: return true;
        case WaitKind::ScaledTime: return time_->GameTime() + kTimeSlack >= entry.until;
        case WaitKind::RealTime: return time_->RealTime() + kTimeSlack >= entry.until;
        // Compacted entries and id 0 are not found and count as ended, so waiting for them cannot
        // hang.
        case WaitKind::Routine: return !IsRunning(promise.waitFor);
    }
    return true;
}

void RoutineScheduler::Step() {
    ++stepping_;
    // Index loop: routines started during the step are appended and wait for their own frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        // A routine still executing must not be resumed again, which could otherwise happen if it
        // called Step itself.
        if (e.killed || e.running > 0) continue;
        // Deadlines are not moved by a pause: a real-time wait that runs out meanwhile ends in the
        // first step after ResumeAll.
        if (paused_ && e.group == RoutineGroup::Game) continue;
        if (IsWaitOver(e)) Resume(e);
    }
    --stepping_;
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    const Entry* e = Find(id.value);
    return e && !e->killed;
}

void RoutineScheduler::Kill(RoutineId id) {
    Entry* e = Find(id.value);
    if (!e || e->killed) return;
    // Set before the coroutine is destroyed, so a local's destructor that kills the same id again
    // returns early.
    e->killed = true;
    // A routine that is executing right now (it killed itself, or a handler it ran did) is
    // destroyed once it suspends.
    if (e->running == 0) Finish(*e);
}

void RoutineScheduler::KillAll() {
    for (auto& e : entries_) {
        if (e->group == RoutineGroup::Persistent || e->killed) continue;
        e->killed = true;
        if (e->running == 0) Finish(*e);
    }
    Compact();
}

void RoutineScheduler::KillOwnedBy(const void* owner) {
    // Routines started without an owner hold null, so a null argument would otherwise end all of
    // them.
    if (!owner) return;
    for (auto& e : entries_) {
        if (e->owner != owner || e->killed) continue;
        e->killed = true;
        if (e->running == 0) Finish(*e);
    }
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const auto& e) { return !e->killed; }));
}

std::size_t RoutineScheduler::Count(RoutineGroup group) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [group](const auto& e) { return !e->killed && e->group == group; }));
}

RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) {
    return const_cast<Entry*>(static_cast<const RoutineScheduler*>(this)->Find(id));
}

const RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) const {
    // Binary search relies on ids only growing, on Start appending, and on Compact keeping the
    // order of what remains.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const std::unique_ptr<Entry>& e, std::uint64_t v) { return e->id < v; });
    return it != entries_.end() && (*it)->id == id ? it->get() : nullptr;
}

void RoutineScheduler::Compact() {
    if (stepping_ > 0) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::unique_ptr<Entry>& e) { return e->killed && e->running == 0; }),
                   entries_.end());
}

}  // namespace vortex
