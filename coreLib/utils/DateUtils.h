#pragma once

#include <chrono>
#include <ctime>
#include <string>

namespace corelib {

// Two-digit parts of a moment read in local time ("01" to "12" for the month, and so on), and the
// whole time stamp of the device store and of device bombing records.
class DateUtils {
public:
    using Moment = std::chrono::system_clock::time_point;

    DateUtils() = delete;

    static std::string getMonth(Moment moment = std::chrono::system_clock::now());
    static std::string getDay(Moment moment = std::chrono::system_clock::now());
    static std::string getHours(Moment moment = std::chrono::system_clock::now());
    static std::string getMinutes(Moment moment = std::chrono::system_clock::now());
    static std::string getSeconds(Moment moment = std::chrono::system_clock::now());
    // "YYYY-MM-DD HH:MM:SS" in local time: the four-digit year, then the two-digit parts above.
    static std::string getDateTime(Moment moment = std::chrono::system_clock::now());

private:
    static std::tm localTime(Moment moment);
    static std::string twoDigits(int value);
};

}  // namespace corelib
