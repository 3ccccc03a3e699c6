// The level clock: counts the whole seconds the level is played (paused, won and lost stretches
// not counted) for the finish-time bonus and analytics, and adds them to the player's total hours
// in the save file when the level is left. Time never ends a level. The scene's one instance is
// reached through TimeKeeper::instance.
#pragma once

#include "platform/core/Component.h"
#include "platform/routines/Routine.h"

namespace vortex {

class TimeKeeper : public Component {
public:
    /// The time keeper of the current scene; set when it wakes, cleared when it goes.
    static thread_local TimeKeeper* instance;

    TimeKeeper() = default;
    ~TimeKeeper() override;

    /// Length of one tick in seconds of game time; 1 by default.
    float timeToWaitForTimeTicker = 1.0f;
    /// Whole ticks counted in this level.
    int timeSpentOnLevelInSeconds = 0;
    /// Set while the level is paused, won or lost; cleared when the game (re)starts.
    bool stopTimeTicker = false;

    /// Subscribes at once, before any Start, so it hears the first "GameStarted".
    void Awake() override;
    /// The scene is left: the counted time goes into the save file's "hoursInGame".
    void OnDisable() override;

    /// Counted time in minutes.
    float MinutesInThisLevel() const { return static_cast<float>(timeSpentOnLevelInSeconds) / 60.0f; }
    int ReturnTimeSpentOnLevelInSeconds() const { return timeSpentOnLevelInSeconds; }

    void OnGameStarted();
    void OnGameStopped();

private:
    Routine TimeTicker();

    RoutineId ticker_;
    // Seconds already added to "hoursInGame", so a component switched off twice never adds twice.
    int secondsSaved_ = 0;
};

}  // namespace vortex
