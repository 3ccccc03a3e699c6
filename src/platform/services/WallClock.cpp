/*
 * Converts clock moments to local calendar values and back. The three readers split a moment into
 * local fields through LocalParts, so their results follow the process's time zone, and LocalTime
 * takes the opposite way through mktime. All of them are static and leave the fixed clock alone.
 */
#include "platform/services/WallClock.h"

#include <cstdio>
#include <ctime>

namespace vortex {
namespace {

std::tm LocalParts(WallClock::DateTime when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    return parts;
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian calendar).
int DaysFromCivil(int year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    // The year is counted from March, so the leap day falls at its end and needs no special case:
    // 1 January 1970 becomes month 10 of 1969, day 306 of that year, and the whole sum comes to 0.
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

}  // namespace

int WallClock::LocalDayNumber(DateTime when) {
    const std::tm parts = LocalParts(when);
    return DaysFromCivil(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
}

std::string WallClock::LocalDateText(DateTime when) {
    const std::tm parts = LocalParts(when);
    char text[48];  // room for any int the format could print, so the compiler sees nothing cut
    std::snprintf(text, sizeof text, "%02d.%02d.%02d", parts.tm_mon + 1, parts.tm_mday, parts.tm_year % 100);
    return text;
}

std::string WallClock::LocalTimeText(DateTime when) {
    const std::tm parts = LocalParts(when);
    char text[80];  // room for any int the format could print
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

WallClock::DateTime WallClock::LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // A negative value makes mktime work out itself whether daylight saving applies on that date;
    // 0 would force standard time and shift summer moments.
    parts.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&parts));
}

}  // namespace vortex
