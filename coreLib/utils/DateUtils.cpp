/*
 * Formats a moment as local-time text. The getters take their calendar fields from localTime() and
 * their padding from twoDigits(), so the time zone in force for the process decides the result.
 */
#include "coreLib/utils/DateUtils.h"

#include <ctime>

namespace corelib {

std::string DateUtils::getMonth(Moment moment) {
    // tm_mon counts from 0: January is 0 and comes out as "01".
    return twoDigits(localTime(moment).tm_mon + 1);
}
std::string DateUtils::getDay(Moment moment) {
    return twoDigits(localTime(moment).tm_mday);
}
std::string DateUtils::getHours(Moment moment) {
    return twoDigits(localTime(moment).tm_hour);
}
std::string DateUtils::getMinutes(Moment moment) {
    return twoDigits(localTime(moment).tm_min);
}
std::string DateUtils::getSeconds(Moment moment) {
    return twoDigits(localTime(moment).tm_sec);
}

std::string DateUtils::getDateTime(Moment moment) {
    // One conversion serves all the parts, so they belong to the same moment. Separate getter
    // calls with default arguments could fall on two sides of a midnight.
    const std::tm local = localTime(moment);
    // tm_year counts from 1900, so 124 is printed as 2024.
    return std::to_string(local.tm_year + 1900) + "-" + twoDigits(local.tm_mon + 1) + "-" +
           twoDigits(local.tm_mday) + " " + twoDigits(local.tm_hour) + ":" + twoDigits(local.tm_min) + ":" +
           twoDigits(local.tm_sec);
}

std::tm DateUtils::localTime(Moment moment) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    // localtime's buffer is shared; the copy is taken at once on the one thread.
    const std::tm* local = std::localtime(&seconds);
    // A moment that localtime cannot convert gives zeroed fields, which getDateTime() prints as
    // "1900-01-00 00:00:00".
    return local ? *local : std::tm{};
}

std::string DateUtils::twoDigits(int value) {
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

}  // namespace corelib
