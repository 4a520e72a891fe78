#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "coreLib/utils/DateUtils.h"

using corelib::DateUtils;

namespace {

// The moment of that local date and time.
DateUtils::Moment localMoment(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

}  // namespace

TEST(DateUtils, GivesTwoDigitLocalParts) {
    const struct {
        int month, day, hour, minute, second;
        const char* parts;  // month day hours minutes seconds
    } cases[] = {
        {1, 2, 3, 4, 5, "01 02 03 04 05"},      {9, 9, 9, 9, 9, "09 09 09 09 09"},
        {10, 10, 10, 10, 10, "10 10 10 10 10"}, {11, 30, 0, 0, 0, "11 30 00 00 00"},
        {12, 31, 23, 59, 59, "12 31 23 59 59"},
    };
    for (const auto& c : cases) {
        const auto moment = localMoment(2023, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(DateUtils::getMonth(moment) + " " + DateUtils::getDay(moment) + " " +
                      DateUtils::getHours(moment) + " " + DateUtils::getMinutes(moment) + " " +
                      DateUtils::getSeconds(moment),
                  c.parts);
    }
    // A fraction of a second does not carry into the next second.
    const auto late = localMoment(2023, 12, 31, 23, 59, 59) + std::chrono::milliseconds(999);
    EXPECT_EQ(DateUtils::getSeconds(late), "59");
    EXPECT_EQ(DateUtils::getMonth().size(), 2u);
}
