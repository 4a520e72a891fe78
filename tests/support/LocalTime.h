#pragma once

#include <chrono>

namespace testsupport {

// The moment of that date and time on this machine's local clock, so that tests of local-time texts
// pass in every time zone.
std::chrono::system_clock::time_point localMoment(int year, int month, int day, int hour, int minute,
                                                  int second);

}  // namespace testsupport
