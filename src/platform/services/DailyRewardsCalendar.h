// The daily-rewards calendar: a cycle of seven days, each with a reward (a value and a picture).
// One reward is due per local calendar day; coming back the next day moves on to the next card,
// missing a day starts the cycle again at day 1, and a clock set backwards pays nothing until the
// day of the last collection has passed. What was collected when is kept in the save file. The
// calendar is drawn by a panel the platform provides (the desktop build: DailyRewardsPanel); the
// game hears of a collection through the click handler it registers.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace vortex {

class SaveFile;

struct DailyReward {
    int value = 0;
    std::string_view picture;
};

/// Whatever shows the calendar on this platform.
class DailyRewardsView {
public:
    virtual ~DailyRewardsView() = default;
    virtual void ShowCalendar() = 0;
};

class DailyRewardsCalendar {
public:
    using ClickHandler = std::function<void(int day, int value, std::string_view picture)>;

    static constexpr int kDays = 7;
    /// The local day number of the last collection.
    static constexpr std::string_view kLastDayKey = "dailyRewardLastDay";
    /// The cycle's day (1 to 7) collected last.
    static constexpr std::string_view kCycleDayKey = "dailyRewardCycleDay";

    static const std::array<DailyReward, kDays>& Rewards();

    /// Works out, for the local day number today, whether a reward is due and which day it is.
    void Initialise(const SaveFile& save, int today);
    bool IsDue() const { return due_; }
    /// The cycle's day (1 to 7) that is due, or that was collected last when none is due.
    int CurrentDay() const { return currentDay_; }
    /// Days of the cycle already collected before the current one (ticked on the cards).
    int DaysCollected() const { return due_ ? currentDay_ - 1 : currentDay_; }

    /// Collects the due reward: saves it and calls the click handler. False when none is due.
    bool Collect(SaveFile& save);

    void SetClickHandler(ClickHandler handler) { clickHandler_ = std::move(handler); }
    void SetView(DailyRewardsView* view) { view_ = view; }
    void ClearView(const DailyRewardsView* view);
    /// Shows the calendar through the view; false without one.
    bool Show();

private:
    ClickHandler clickHandler_;
    DailyRewardsView* view_ = nullptr;
    int today_ = 0;
    int currentDay_ = 1;
    bool due_ = false;
};

}  // namespace vortex
