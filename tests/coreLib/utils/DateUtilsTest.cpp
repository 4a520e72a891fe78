/*
 * Checks that local date parts and the whole time stamp come out as zero-padded text, from moments
 * that localMoment builds out of the same local parts.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "coreLib/utils/DateUtils.h"
#include "tests/support/LocalTime.h"

using corelib::DateUtils;
using testsupport::localMoment;

TEST(DateUtils, GivesTwoDigitLocalParts) {
    // The values sit on both sides of the padding limit: 9 needs a leading zero, 10 does not, and
    // 0 has to become "00".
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
    // Called without a moment, the result is not fixed by the test, so its width alone is checked.
    EXPECT_EQ(DateUtils::getMonth().size(), 2u);
}

TEST(DateUtils, JoinsTheWholeLocalTimeStamp) {
    EXPECT_EQ(DateUtils::getDateTime(localMoment(2014, 3, 7, 9, 5, 0)), "2014-03-07 09:05:00");
    EXPECT_EQ(DateUtils::getDateTime(localMoment(2023, 12, 31, 23, 59, 59)), "2023-12-31 23:59:59");
}
