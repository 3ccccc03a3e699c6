#include "level/TimeKeeper.h"

#include "platform/core/Engine.h"
#include "wiring/EventName.h"

namespace vortex {

thread_local TimeKeeper* TimeKeeper::instance = nullptr;

namespace {
constexpr std::string_view kHoursInGameKey = "hoursInGame";
constexpr float kSecondsPerHour = 3600.0f;
}  // namespace

TimeKeeper::~TimeKeeper() {
    if (instance == this) instance = nullptr;
}

void TimeKeeper::Awake() {
    instance = this;
    EventBus& events = engine().events;
    events.Subscribe(EventName::GameStarted, [this] { OnGameStarted(); });
    events.Subscribe(EventName::GamePaused, [this] { OnGameStopped(); });
    events.Subscribe(EventName::LevelWon, [this] { OnGameStopped(); });
    events.Subscribe(EventName::LevelLost, [this] { OnGameStopped(); });
}

void TimeKeeper::OnGameStarted() {
    stopTimeTicker = false;
    // A ticker held by a pause is still alive and simply goes on when the routines resume, so the
    // second under way when the pause began is counted once, after it.
    if (!engine().routines.IsRunning(ticker_)) ticker_ = StartRoutine(TimeTicker());
}

void TimeKeeper::OnGameStopped() { stopTimeTicker = true; }

Routine TimeKeeper::TimeTicker() {
    while (!stopTimeTicker) {
        co_await WaitSeconds{timeToWaitForTimeTicker};
        ++timeSpentOnLevelInSeconds;
    }
}

void TimeKeeper::OnDisable() {
    const int unsaved = timeSpentOnLevelInSeconds - secondsSaved_;
    if (unsaved <= 0) return;
    SaveFile& save = engine().Save();
    const float hours = static_cast<float>(unsaved) / kSecondsPerHour;
    save.SaveFloat(kHoursInGameKey, save.LoadFloat(kHoursInGameKey, 0.0f) + hours);
    secondsSaved_ = timeSpentOnLevelInSeconds;
}

}  // namespace vortex
