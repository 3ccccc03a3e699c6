/*
 * Decides which reward of the cycle is due from two saved integers, the day number of the last
 * collection and its place in the cycle. Initialise must run first, because Collect pays by the
 * due flag and day it leaves behind. Collect writes both integers back for the next start.
 */
#include "platform/services/DailyRewardsCalendar.h"

#include "platform/save/SaveFile.h"

namespace vortex {

const std::array<DailyReward, DailyRewardsCalendar::kDays>& DailyRewardsCalendar::Rewards() {
    static const std::array<DailyReward, kDays> rewards{{
        {5, "GemIcon"},
        {2, "bombChrome"},
        {2, "freezeChrome"},
        {2, "lighteningChrome"},
        {2, "PaintChrome"},
        {3, "ReverseChrome"},
        {20, "GemIcon"},
    }};
    return rewards;
}

void DailyRewardsCalendar::Initialise(const SaveFile& save, int today) {
    today_ = today;
    if (!save.HasKey(kLastDayKey)) {
        due_ = true;
        currentDay_ = 1;
        return;
    }
    const int lastDay = save.LoadInt(kLastDayKey);
    int lastCycleDay = save.LoadInt(kCycleDayKey, 1);
    // A saved day outside 1 to 7 is read as 1, which keeps the table index in Collect within
    // bounds.
    if (lastCycleDay < 1 || lastCycleDay > kDays) lastCycleDay = 1;
    if (today <= lastDay) {
        // Collected today already, or the clock went back: nothing until the next new day.
        due_ = false;
        currentDay_ = lastCycleDay;
    } else if (today == lastDay + 1) {
        due_ = true;
        // After day 3 this gives 3 % 7 + 1 = 4; after day 7 it gives 0 + 1 = 1, so the cycle
        // wraps.
        currentDay_ = lastCycleDay % kDays + 1;
    } else {
        due_ = true;
        currentDay_ = 1;
    }
}

bool DailyRewardsCalendar::Collect(SaveFile& save) {
    if (!due_) return false;
    // Cleared before the handler runs, so a handler that calls Collect again gets false and no
    // second reward.
    due_ = false;
    save.SaveInt(kLastDayKey, today_);
    save.SaveInt(kCycleDayKey, currentDay_);
    const DailyReward& reward = Rewards()[static_cast<std::size_t>(currentDay_ - 1)];
    if (clickHandler_) clickHandler_(currentDay_, reward.value, reward.picture);
    return true;
}

void DailyRewardsCalendar::ClearView(const DailyRewardsView* view) {
    if (view_ == view) view_ = nullptr;
}

bool DailyRewardsCalendar::Show() {
    if (!view_) return false;
    view_->ShowCalendar();
    return true;
}

}  // namespace vortex
