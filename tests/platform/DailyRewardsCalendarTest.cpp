// The calendar pays once a local day, walks the seven cards on consecutive days, starts again
// after a missed day, and never pays twice for a clock set backwards.
#include "platform/save/MemorySaveFile.h"
#include "platform/services/DailyRewardsCalendar.h"
#include "platform/services/WallClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace vortex {
namespace {

struct Visit {
    int day;           // local day number of the visit
    bool due;          // a reward is due
    int cycleDay;      // the card due (or last collected)
};

void Walk(const std::vector<Visit>& visits) {
    MemorySaveFile save;
    DailyRewardsCalendar calendar;
    std::vector<int> paidDays;
    calendar.SetClickHandler([&](int day, int, std::string_view) { paidDays.push_back(day); });
    for (const Visit& visit : visits) {
        SCOPED_TRACE(visit.day);
        calendar.Initialise(save, visit.day);
        EXPECT_EQ(calendar.IsDue(), visit.due);
        EXPECT_EQ(calendar.CurrentDay(), visit.cycleDay);
        const std::size_t paidBefore = paidDays.size();
        EXPECT_EQ(calendar.Collect(save), visit.due);
        EXPECT_FALSE(calendar.Collect(save));
        EXPECT_EQ(paidDays.size(), paidBefore + (visit.due ? 1 : 0));
    }
}

TEST(DailyRewardsCalendar, WalksTheCycleOnConsecutiveDaysAndWrapsAfterSeven) {
    std::vector<Visit> visits;
    for (int i = 0; i < 9; ++i) visits.push_back({500 + i, true, i % 7 + 1});
    Walk(visits);
}

TEST(DailyRewardsCalendar, PaysOnceADayRestartsAfterAMissedDayAndIgnoresAClockGoingBack) {
    Walk({{500, true, 1},
          {500, false, 1},   // the same day again
          {501, true, 2},
          {502, true, 3},
          {499, false, 3},   // the clock went back: nothing
          {502, false, 3},   // back to the collected day: still nothing
          {503, true, 4},
          {505, true, 1}});  // a day missed
}

TEST(DailyRewardsCalendar, TheDayChangesAtLocalMidnight) {
    const auto lateEvening = WallClock::LocalTime(2026, 3, 1, 23, 59, 0);
    const auto nextMorning = WallClock::LocalTime(2026, 3, 2, 0, 1, 0);
    EXPECT_EQ(WallClock::LocalDayNumber(nextMorning), WallClock::LocalDayNumber(lateEvening) + 1);
    EXPECT_EQ(WallClock::LocalDateText(lateEvening), "03.01.26");
}

TEST(DailyRewardsCalendar, HandsTheDaysValueAndPictureToTheClickHandler) {
    MemorySaveFile save;
    DailyRewardsCalendar calendar;
    int paidValue = 0;
    std::string paidPicture;
    calendar.SetClickHandler([&](int, int value, std::string_view picture) {
        paidValue = value;
        paidPicture = picture;
    });
    calendar.Initialise(save, 10);
    calendar.Collect(save);
    EXPECT_EQ(paidValue, DailyRewardsCalendar::Rewards()[0].value);
    EXPECT_EQ(paidPicture, DailyRewardsCalendar::Rewards()[0].picture);
}

}  // namespace
}  // namespace vortex
