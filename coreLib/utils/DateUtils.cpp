#include "coreLib/utils/DateUtils.h"

#include <ctime>

namespace corelib {

std::string DateUtils::getMonth(Moment moment) {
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

std::tm DateUtils::localTime(Moment moment) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    // localtime's buffer is shared; the copy is taken at once on the one thread.
    const std::tm* local = std::localtime(&seconds);
    return local ? *local : std::tm{};
}

std::string DateUtils::twoDigits(int value) {
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

}  // namespace corelib
