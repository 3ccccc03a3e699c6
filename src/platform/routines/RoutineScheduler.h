// Runs the game's routines. Starting a routine runs its first step at once, before the starter goes
// on; afterwards each routine is resumed in the frame's routine step once its wait is over, and never
// in the frame in which it began waiting.
//
// Groups: Game routines pause with the game and die on every scene change; a component's Own
// routines are not paused and die with their object or scene; Persistent routines survive scene
// loads (the leaderboard's requests).
#pragma once

#include "platform/routines/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vortex {

class Log;
class Time;

enum class RoutineGroup : std::uint8_t { Game, Own, Persistent };

class RoutineScheduler {
public:
    RoutineScheduler(const Time& time, Log& log) : time_(&time), log_(&log) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Takes the routine, runs its first step now, and returns its id (which is already ended when
    /// the routine finished in its first step). owner lets KillOwnedBy end it with its object.
    RoutineId Start(Routine routine, RoutineGroup group = RoutineGroup::Game, const void* owner = nullptr);

    /// True while the routine has neither finished nor been killed.
    bool IsRunning(RoutineId id) const;

    /// Ends one routine (its locals are destroyed; it never resumes).
    void Kill(RoutineId id);
    /// Ends every routine but the Persistent ones.
    void KillAll();
    /// Ends every routine started with that owner.
    void KillOwnedBy(const void* owner);

    /// Game routines stop being resumed until ResumeAll.
    void PauseAll() { paused_ = true; }
    void ResumeAll() { paused_ = false; }
    bool IsPaused() const { return paused_; }

    /// The frame's routine step: resumes every routine whose wait is over.
    void Step();

    /// Number of live routines (for tests and the debug overlay).
    std::size_t Count() const;
    /// Number of live routines of one group.
    std::size_t Count(RoutineGroup group) const;

private:
    struct Entry {
        std::uint64_t id = 0;
        Routine::Handle handle;
        RoutineGroup group = RoutineGroup::Game;
        const void* owner = nullptr;
        bool killed = false;
        int running = 0;                 // nesting depth of resumes in progress
        std::int64_t frameSuspended = 0;  // frame in which the current wait began
        double until = 0.0;              // end of a timed wait, in that clock's seconds
    };

    void Resume(Entry& entry);
    void Finish(Entry& entry);
    bool IsWaitOver(const Entry& entry) const;
    Entry* Find(std::uint64_t id);
    const Entry* Find(std::uint64_t id) const;
    void Compact();

    const Time* time_;
    Log* log_;
    std::vector<std::unique_ptr<Entry>> entries_;  // ordered by id
    std::uint64_t nextId_ = 1;
    bool paused_ = false;
    int stepping_ = 0;
};

}  // namespace vortex
